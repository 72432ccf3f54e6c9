// The generic routines of a module read the first gauge-list entry at the
// time of each call and hand its root to the host operation of their slot.
#include <gtest/gtest.h>

#include <vector>

#include "frame/builders.h"

namespace {

using namespace frame;

// Each fake operation below appends one of these, so the order of the records is the order of the
// calls. `slot` is a tag the operation writes itself, and `arg` is 0 for operations that take only
// a root.
struct Call {
  int slot;
  ElementHeader* root;
  uint32 arg;
};
// Shared by the fake operations and emptied in SetUp, so indexes in a test count from that test's
// first call.
std::vector<Call> calls;

// The comma operator stores the record first and then yields the result. Results run from 10 to
// 17, one per operation, so a returned number shows which operation was reached and that its
// result was passed back.
int32 HOSTCALL op0(ElementHeader* r) { return calls.push_back({0x60, r, 0}), 10; }
int32 HOSTCALL op1(ElementHeader* r, uint32 a) { return calls.push_back({0x64, r, a}), 11; }
int32 HOSTCALL op2(ElementHeader* r) { return calls.push_back({0x68, r, 0}), 12; }
int32 HOSTCALL op3(ElementHeader* r) { return calls.push_back({0x6C, r, 0}), 13; }
int32 HOSTCALL op4(ElementHeader* r, uint32 a) { return calls.push_back({0x70, r, a}), 14; }
int32 HOSTCALL op5(ElementHeader* r) { return calls.push_back({0x74, r, 0}), 15; }
int32 HOSTCALL op6(ElementHeader* r) { return calls.push_back({0x78, r, 0}), 16; }
int32 HOSTCALL op7(ElementHeader* r) { return calls.push_back({0x7C, r, 0}), 17; }

// The gauges and their roots point at each other: root_a holds the address of gauge_a, and gauge_a
// reaches root_a through lists_a.list. Declaring the gauges first makes that cycle possible in
// static data.
extern GaugeHeader800 gauge_a, gauge_b;
constinit StaticImage root_a = static_image({.bitmap = 256, .gauge = &gauge_a, .flags = 0x83});
constinit StaticImage root_b = static_image({.bitmap = 256, .gauge = &gauge_b, .flags = 0x83});
// Element lists followed directly by other data: only the first entry counts.
struct {
  ElementHeader* list[1];
  // Non-zero words stand where a null end might be expected, so code that walked past list[0]
  // would take them for another element.
  uint32 other_data[2];
} constinit lists_a = {{&root_a.head}, {0xDEADBEEF, 0xFFFFFFFF}};
constinit ElementHeader* list_b[] = {&root_b.head};

// The routines take the linkage record as a template argument, so it must be declared before
// Routines, although its definition has to wait for the gauges it lists.
extern LinkageRecord<2> test_linkage;
constinit ImportTableRecord test_imports = import_table();
using Routines = GenericRoutines<test_linkage, test_imports>;

constinit GaugeHeader800 gauge_a = gauge_header(
    {.name = "a", .elements = lists_a.list, .routines = routines_of<Routines>()});
constinit GaugeHeader800 gauge_b = gauge_header(
    {.name = "b", .elements = list_b, .routines = routines_of<Routines>()});
// gauge_a is entry 0, the one the routines read, and the null closes the list.
constinit LinkageRecord<2> test_linkage = {linkage_head(0x900), {&gauge_a, &gauge_b, nullptr}};

class GenericRoutinesTest : public ::testing::Test {
 protected:
  // The fixture object is new for each test, so the import table must be pointed at its services_
  // again before any routine runs.
  void SetUp() override {
    services_ = PanelServices{};
    services_.element_list_query = op0;
    services_.element_list_install = op1;
    services_.element_list_initialize = op2;
    services_.element_list_update = op3;
    services_.element_list_generate = op4;
    services_.element_list_plot = op5;
    services_.element_list_erase = op6;
    services_.element_list_kill = op7;
    test_imports.services = &services_;
    calls.clear();
  }
  // One test replaces entry 0 with gauge_b. Putting gauge_a back keeps the tests independent of
  // the order they run in.
  void TearDown() override { test_linkage.gauges[0] = &gauge_a; }
  PanelServices services_{};
};

TEST_F(GenericRoutinesTest, EachSlotCallsItsHostOperationWithTheFirstGaugesRoot) {
  GaugeHeader& b = gauge_b;  // routines of the second gauge still use the first entry
  EXPECT_EQ(b.query(), 10);
  EXPECT_EQ(b.install(77), 11);
  EXPECT_EQ(b.initialize(), 12);
  EXPECT_EQ(b.update(), 13);
  EXPECT_EQ(b.generate(99), 14);
  EXPECT_EQ(b.draw(), 15);
  EXPECT_EQ(b.kill(), 17);
  // Tag 0x78, the erase operation, is absent because none of the calls above leads to it. draw()
  // ends in the plot operation, 0x74.
  const int slots[] = {0x60, 0x64, 0x68, 0x6C, 0x70, 0x74, 0x7C};
  // An assertion that stops the test, because the lines below index up to calls[4].
  ASSERT_EQ(calls.size(), 7u);
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].slot, slots[i]);
    EXPECT_EQ(calls[i].root, &root_a.head);
  }
  // Records 1 and 4 are install and generate, the two operations that carry an argument.
  EXPECT_EQ(calls[1].arg, 77u);
  EXPECT_EQ(calls[4].arg, 99u);
}

TEST_F(GenericRoutinesTest, TheFirstEntryIsReadAtTheTimeOfTheCall) {
  // The routine is called on gauge_a after the swap, so a root remembered from earlier, or taken
  // from the called gauge, would be root_a and fail the check.
  test_linkage.gauges[0] = &gauge_b;
  gauge_a.update();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].root, &root_b.head);
}

TEST(Builders, FillOnlyTheNamedFields) {
  // Static storage gives the table a constant address, which the constinit needle below needs for
  // its pointer.
  static constinit NonlinearityEntry table[] = {point(65, 41, -6000), point(10, 38, 0),
                                                point(65, 35, 6000)};
  static constinit Needle n = needle({.bitmap = 0x300, .x = 5, .y = 6, .pivot_x = 2, .pivot_y = 3,
                                      .flags = 0x3, .token = 0x28, .table = table, .entries = 3,
                                      .turn_limit = 180});
  EXPECT_EQ(n.head.kind, KindNeedle);
  EXPECT_EQ(n.head.bitmap, 0x300);
  EXPECT_EQ(n.var.id, 0x28u);
  EXPECT_EQ(n.var.value.d, 0.0);
  EXPECT_EQ(n.entries, 3u);
  EXPECT_EQ(n.turn_limit, 180u);
  EXPECT_EQ(n.callback, nullptr);
  EXPECT_EQ(n.table[2].value, 6000.0);
  static constinit TextString t = text_string({.x = 1, .tokens = {0x10, 0, 0}, .width = 40,
                                               .height = 12, .colour = 0x00FF00,
                                               .font = "Quartz", .weight = 800, .format = 0x25,
                                               .length = 8});
  // No bitmap was named, and the builder marks that with -1 rather than 0.
  EXPECT_EQ(t.head.bitmap, -1);
  EXPECT_STREQ(t.font_face, "Quartz");
  EXPECT_EQ(t.font_weight, 800u);
  EXPECT_EQ(t.char_set, 1u);
  EXPECT_EQ(t.length, 8u);
  EXPECT_EQ(t.text, nullptr);
  MouseArea m = click({.x = 1, .y = 2, .width = 3, .height = 4, .cursor = 2, .key_event = 0x1234});
  EXPECT_EQ(m.kind, MouseClickArea);
  // The mask was not named either: click() supplies it, while the callback stays null.
  EXPECT_EQ(m.event_mask, 0x20000000u);
  EXPECT_EQ(m.callback, nullptr);
  EXPECT_EQ(region(0, 0, 0, 0).cursor, -1);
}

}  // namespace
