// A module whose records break the host contract in known ways, one per
// gauge, for the checker's tests.
#include <cstring>

#include "frame/builders.h"

using namespace frame;

FRAME_DECLARE_MODULE_RECORDS(3)

namespace {
extern GaugeHeader800 overrun_header, mouse_header, chain_header, crasher_header;

// A text callback that writes past its buffer.
double HOSTCALL overrun(ElementHeader* e) {
  auto* t = reinterpret_cast<TextString*>(e);
  std::memset(t->text, 'x', t->length + 4);
  return 0;
}
constinit TextString text = text_string({.gauge = &overrun_header, .length = 4, .callback = overrun});
constinit ElementHeader* text_next[] = {&text.head, nullptr};
constinit StaticImage overrun_root = static_image({.bitmap = 256, .gauge = &overrun_header, .next = text_next});
constinit ElementHeader* overrun_list[] = {&overrun_root.head};

// A clickable area with both a key event and a callback, and one outside
// its region.
int32 HOSTCALL clicked(uint32, uint32) { return 0; }
constinit MouseArea mouse[] = {
    region(0, 0, 0, 0),
    region(10, 10, 20, 20),
    click({.x = 0, .y = 0, .width = 5, .height = 5, .key_event = 0x100, .callback = clicked}),
    click({.x = 18, .y = 0, .width = 5, .height = 5, .key_event = 0x101}),
    end_region(),
    end_region(),
};
constinit StaticImage mouse_root = static_image({.bitmap = 256, .gauge = &mouse_header});
constinit ElementHeader* mouse_list[] = {&mouse_root.head};

// A root that is no StaticImage, and a needle table out of order.
constinit NonlinearityEntry table[] = {point(0, 0, 10), point(1, 1, 5)};
constinit Needle needle_root = needle({.bitmap = 256, .gauge = &chain_header, .table = table, .entries = 2});
constinit ElementHeader* chain_list[] = {&needle_root.head};

// Records as they should be, and a gauge callback that writes through a null
// pointer on its first update: the checker must name where it happened.
void HOSTCALL crash_on_update(GaugeHeader*, int32 message, uint32) {
  if (message != PreUpdate) return;
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}
constinit StaticImage crasher_root = static_image({.bitmap = 256, .gauge = &crasher_header});
constinit ElementHeader* crasher_list[] = {&crasher_root.head};

constinit GaugeHeader800 crasher_header =
    gauge_header({.name = "crasher", .elements = crasher_list, .callback = crash_on_update});
constinit GaugeHeader800 overrun_header = gauge_header({.name = "overrun", .elements = overrun_list});
constinit GaugeHeader800 mouse_header = gauge_header({.name = "mouse", .elements = mouse_list, .mouse = mouse});
constinit GaugeHeader800 chain_header = gauge_header({.name = "chain", .elements = chain_list});
}  // namespace

// The record checks come first and stop the checker before it drives
// gauges, so the text overrun is a module of its own.
extern "C" {
#if defined(BROKEN_TEXT_ONLY)
FRAME_EXPORT constinit LinkageRecord<3> Linkage = {linkage_head(0x900), {&overrun_header, nullptr}};
#elif defined(CRASHING_ONLY)
FRAME_EXPORT constinit LinkageRecord<3> Linkage = {linkage_head(0x900), {&crasher_header, nullptr}};
#else
FRAME_EXPORT constinit LinkageRecord<3> Linkage = {
    linkage_head(0x901), {&mouse_header, &chain_header, nullptr}};
#endif
FRAME_EXPORT constinit ImportTableRecord ImportTable = import_table();
}
