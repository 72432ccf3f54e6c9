// The stand-in host's side of the contract: message order, parameter text,
// token refresh, text buffers, nested mouse lists, key events and unload.
#include "bench/host.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "frame/builders.h"

namespace {

using namespace frame;

// The callbacks below are plain functions without a context argument, so what they observe goes
// into these globals; the fixture clears them before each test.
std::vector<std::string> log;
uint32 last_key = 0;

// The records refer to each other in a circle: linkage to header, header to elements, elements
// back to header, and the routines to linkage. Declaring linkage and header first breaks the
// circle, and constinit works because only addresses are needed.
extern LinkageRecord<1> linkage;
constinit ImportTableRecord imports = import_table();
using Routines = GenericRoutines<linkage, imports>;
extern GaugeHeader800 header;

// Writes ten characters into a buffer for fewer: with length 4, snprintf gets 5 and leaves "ABCD"
// plus the terminator. The cast relies on the common head being at the start of the record.
double HOSTCALL text_cb(ElementHeader* e) {
  auto* t = reinterpret_cast<TextString*>(e);
  std::snprintf(t->text, t->length + 1, "%s", "ABCDEFGHIJ");
  return 0;
}
// Reads the token value that the host has stored in the element beforehand; 1.25 comes back as
// 2.5.
double HOSTCALL needle_cb(ElementHeader* e) {
  return reinterpret_cast<Needle*>(e)->var.value.d * 2;
}
int32 HOSTCALL mouse_cb(uint32, uint32) {
  log.push_back("mouse");
  return 0;
}
uint32 HOSTCALL key_handler(uint32 event, uint32, uint32) {
  last_key = event;
  return 0;
}
// Logs each message with the parameter text in brackets, if there is one. With the text "send" it
// also raises a key event from inside PreUpdate, so the event starts in module code while a frame
// is running.
void HOSTCALL gauge_cb(GaugeHeader* g, int32 message, uint32) {
  log.push_back(bench::message_name(message) +
                (g->parameters ? "(" + std::string(g->parameters) + ")" : ""));
  if (message == PreUpdate && g->parameters && std::string(g->parameters) == "send")
    imports.services->trigger_key_event(0x10001, 7);
}
void HOSTCALL init() { log.push_back("init"); }
void HOSTCALL deinit() { log.push_back("deinit"); }

// The chain is written from its tail to its head, since each next list needs an element that is
// already defined. It runs root, icon, text, needle, which gives the indexes 0 to 3 that the tests
// use.
constinit Needle n3 = needle({.bitmap = 2, .gauge = &header, .token = 0x22, .callback = needle_cb});
constinit ElementHeader* n3_next[] = {&n3.head, nullptr};
constinit TextString t2 =
    text_string({.gauge = &header, .next = n3_next, .length = 4, .callback = text_cb});
constinit ElementHeader* t2_next[] = {&t2.head, nullptr};
constinit Icon i1 = icon({.bitmap = 3, .gauge = &header, .next = t2_next, .token = 0x33});
constinit ElementHeader* i1_next[] = {&i1.head, nullptr};
constinit StaticImage root = static_image({.bitmap = 1, .gauge = &header, .next = i1_next});
constinit ElementHeader* elements[] = {&root.head};

// Two regions, each with one area: the list ends only at the outer close.
constinit MouseArea mouse[] = {
    region(0, 0, 0, 0),
    region(10, 10, 20, 20),
    click({.x = 0, .y = 0, .width = 5, .height = 5, .callback = mouse_cb}),
    end_region(),
    region(50, 50, 20, 20),
    click({.x = 5, .y = 5, .width = 5, .height = 5, .key_event = 0x20002}),
    end_region(),
    end_region(),
};

constinit GaugeHeader800 header = gauge_header({.name = "g",
                                                .elements = elements,
                                                .routines = routines_of<Routines>(),
                                                .mouse = mouse,
                                                .callback = gauge_cb});
// The null after the header ends the gauge list.
constinit LinkageRecord<1> linkage = {linkage_head(0x900, init, deinit), {&header, nullptr}};

class HostTest : public ::testing::Test {
 protected:
  // The log must be cleared before loading, because loading already calls init and its entry is
  // the first one expected.
  void SetUp() override {
    log.clear();
    last_key = 0;
    module_ = host_.load_in_process("m", &linkage.head, &imports);
  }
  bench::Host host_;
  bench::Module* module_ = nullptr;
};

// The first frame installs and initialises the gauge before it updates and draws; the second goes
// straight to the update. Unloading kills the placed gauge first and calls deinit last, so the
// gauge's callback still runs in an initialised module.
TEST_F(HostTest, LoadingPlacingAndFramesFollowTheHostsOrder) {
  EXPECT_EQ(imports.services, host_.services());
  bench::Placement* p = host_.place("m", "g");
  ASSERT_NE(p, nullptr);
  host_.frame();
  host_.set_parameters(p, "x");
  host_.frame();
  host_.unload("m");
  const std::vector<std::string> expected = {
      "init",          "PreQuery",       "PostQuery",       "PreInstall",    "PostInstall",
      "PreInitialize", "PostInitialize", "ConnectToWindow", "PreUpdate",     "PostUpdate",
      "PreDraw",       "PostDraw",       "PreUpdate(x)",    "PostUpdate(x)", "PreDraw(x)",
      "PostDraw(x)",   "PreKill(x)",     "PostKill(x)",     "deinit"};
  EXPECT_EQ(log, expected);
}

TEST_F(HostTest, ElementsGetFreshTokensCallbacksAndBuffersOfTheirLength) {
  bench::Placement* p = host_.place("m", "g");
  host_.set_token(0x22, 1.25);
  host_.set_token_int(0x33, 2);
  host_.frame();
  EXPECT_EQ(n3.var.value.d, 1.25);
  // Index 3 is the needle at the end of the chain.
  EXPECT_EQ(p->values[3], 2.5);  // the callback's value replaces the token's
  EXPECT_EQ(i1.var.value.i[0], 2);
  EXPECT_STREQ(t2.text, "ABCD");
  EXPECT_TRUE(host_.problems().empty());
  // Hiding the icon must not cut the chain: the text behind it is still drawn.
  i1.head.image_flags |= HiddenBit;
  host_.frame();
  EXPECT_FALSE(p->drawn[1]);
  EXPECT_TRUE(p->drawn[2]);
  // The elements are static and shared by all tests of this fixture, so the flag has to be taken
  // back.
  i1.head.image_flags &= ~HiddenBit;
}

// A scenario that kills a gauge and places it again under the same alias
// must reach the new one, or its clicks and checks go to a dead gauge.
TEST_F(HostTest, AnAliasNamesTheNewestLivingPlacement) {
  bench::Placement* first = host_.place("m", "g", "dial");
  host_.kill(first);
  EXPECT_EQ(host_.placement("dial"), first) << "a killed gauge is still found by its alias";
  bench::Placement* second = host_.place("m", "g", "dial");
  EXPECT_EQ(host_.placement("dial"), second);
  bench::Placement* other = host_.place("m", "g", "other");
  // Living placements come in the order in which they were placed; the killed first one is left
  // out.
  const std::vector<bench::Placement*> living = {second, other};
  EXPECT_EQ(host_.living_placements(), living);
  host_.kill(second);
  EXPECT_EQ(host_.placement("dial"), second) << "the newest of the killed ones";
}

// An area's position counts from its region. 12, 12 lies in the first region at 10, 10 and hits
// its area at 0, 0; 57, 58 lies in the area that starts at 50 + 5. A walk that stopped at the
// first closing record would miss the second click.
TEST_F(HostTest, ClicksReachAreasInEveryRegionOfANestedList) {
  bench::Placement* p = host_.place("m", "g");
  host_.register_handler(key_handler, 0);
  EXPECT_TRUE(host_.click(p, 12, 12));
  EXPECT_EQ(log.back(), "mouse");
  EXPECT_TRUE(host_.click(p, 57, 58));  // second region, relative area at 5,5
  EXPECT_EQ(last_key, 0x20002u);
  // 30, 30 is just outside the first region, which covers 10 to 29. 52, 52 is inside the second
  // region but ahead of its area.
  EXPECT_FALSE(host_.click(p, 30, 30));
  EXPECT_FALSE(host_.click(p, 52, 52));
}

TEST_F(HostTest, ModuleKeyEventsAreLoggedAndDelivered) {
  bench::Placement* p = host_.place("m", "g", "", std::string("send"));
  host_.register_handler(key_handler, 0);
  host_.frame();
  // One frame brings one PreUpdate and therefore one event.
  ASSERT_EQ(host_.key_events().size(), 1u);
  EXPECT_TRUE(host_.key_events()[0].from_module);
  EXPECT_EQ(host_.key_events()[0].value, 7u);
  EXPECT_EQ(last_key, 0x10001u);
  host_.unregister_handler(key_handler, 0);
  (void)p;
}

// Handlers that change the host's list while an event is delivered: the
// event reaches exactly the handlers registered when it was raised, however
// many there are (the host copies a short list on the stack, a long one on
// the heap).
bench::Host* delivering = nullptr;
std::vector<uint32> reached;
constexpr uint32 kLateUser = 1000;
// The user value tells the registrations apart, as all of them share this one function.
uint32 HOSTCALL counting_handler(uint32, uint32, uint32 user) {
  reached.push_back(user);
  // The first handler leaves and brings a late one in.
  if (user == 0) {
    // This changes the host's list in the middle of a delivery. Walking the live list could skip
    // handler 1 or reach the late one too early.
    delivering->unregister_handler(counting_handler, 0);
    delivering->register_handler(counting_handler, kLateUser);
  }
  return 0;
}

class KeyDelivery : public testing::TestWithParam<uint32> {};

// With n = 3 the first event must reach 0, 1, 2 and the second 1, 2, 1000.
TEST_P(KeyDelivery, ReachesTheHandlersRegisteredWhenRaised) {
  const uint32 n = GetParam();
  bench::Host host;
  delivering = &host;
  reached.clear();
  for (uint32 user = 0; user < n; ++user) host.register_handler(counting_handler, user);
  host.host_key_event(0x10001, 3);
  std::vector<uint32> first(n);
  for (uint32 user = 0; user < n; ++user) first[user] = user;
  EXPECT_EQ(reached, first);
  // The next event: the first handler has gone, the late one is there last.
  reached.clear();
  host.host_key_event(0x10001, 4);
  std::vector<uint32> second(first.begin() + 1, first.end());
  second.push_back(kLateUser);
  EXPECT_EQ(reached, second);
  // Starts at 1 because handler 0 has already removed itself. The final count of 0 shows that no
  // registration was lost or doubled.
  for (uint32 user = 1; user < n; ++user) host.unregister_handler(counting_handler, user);
  host.unregister_handler(counting_handler, kLateUser);
  EXPECT_EQ(host.key_handler_count(), 0u);
}

// Covers short and long handler lists, with 16 and 17 as direct neighbours.
INSTANTIATE_TEST_SUITE_P(HostTest, KeyDelivery, testing::Values(3u, 16u, 17u, 40u));

// A module of two gauges whose routines read the first gauge-list entry: the
// host names the gauge it works on there, so each gauge's own chain runs.
extern LinkageRecord<2> pair_linkage;
// Both gauges share one set of routines, which knows only the linkage record and no gauge of its
// own.
constinit ImportTableRecord pair_imports = import_table();
using PairRoutines = GenericRoutines<pair_linkage, pair_imports>;
extern GaugeHeader800 first_header, second_header;
// Each callback counts its calls and returns the count, so the number shows up in the placement's
// values as well.
int first_calls = 0, second_calls = 0;
double HOSTCALL first_cb(ElementHeader*) { return ++first_calls; }
double HOSTCALL second_cb(ElementHeader*) { return ++second_calls; }
constinit Needle first_needle = needle({.gauge = &first_header, .callback = first_cb});
constinit ElementHeader* first_next[] = {&first_needle.head, nullptr};
constinit StaticImage first_root = static_image({.gauge = &first_header, .next = first_next});
constinit ElementHeader* first_elements[] = {&first_root.head};
constinit Needle second_needle = needle({.gauge = &second_header, .callback = second_cb});
constinit ElementHeader* second_next[] = {&second_needle.head, nullptr};
constinit StaticImage second_root = static_image({.gauge = &second_header, .next = second_next});
constinit ElementHeader* second_elements[] = {&second_root.head};
constinit GaugeHeader800 first_header = gauge_header(
    {.name = "first", .elements = first_elements, .routines = routines_of<PairRoutines>()});
constinit GaugeHeader800 second_header = gauge_header(
    {.name = "second", .elements = second_elements, .routines = routines_of<PairRoutines>()});
constinit LinkageRecord<2> pair_linkage = {linkage_head(0x900),
                                           {&first_header, &second_header, nullptr}};

TEST(HostGaugeList, EachGaugesRoutinesRunItsOwnChain) {
  bench::Host host;
  host.load_in_process("pair", &pair_linkage.head, &pair_imports);
  bench::Placement* second = host.place("pair", "second");
  host.frame();
  host.frame();
  // Only the second gauge is placed so far. Routines that simply used the first list entry as it
  // was built would have run first_cb instead.
  EXPECT_EQ(second_calls, 2);
  EXPECT_EQ(first_calls, 0);
  EXPECT_EQ(second->values[1], 2.0);
  bench::Placement* first = host.place("pair", "first");
  host.frame();
  EXPECT_EQ(first_calls, 1);
  // With both gauges placed, one frame calls each callback once: the second goes from 2 to 3, the
  // first from 0 to 1.
  EXPECT_EQ(second_calls, 3);
  EXPECT_EQ(first->values[1], 1.0);
  host.unload("pair");
  // The first list entry must be back to its original gauge once the host has finished with the
  // module.
  EXPECT_EQ(pair_linkage.gauges[0], &first_header);
}

// Id 0 means "not found", so real ids start above it. Registering a name twice gives the same id,
// and an id that names no variable reads as 0.0.
TEST(HostVariables, NamedVariablesFollowTheServicesContract) {
  bench::Host host;
  PanelServices* s = host.services();
  EXPECT_EQ(s->find_named_var("x"), 0);
  NamedVarId id = s->register_named_var("x");
  EXPECT_GT(id, 0);
  EXPECT_EQ(s->register_named_var("x"), id);
  EXPECT_EQ(s->find_named_var("x"), id);
  s->set_named_var(id, 4.5);
  EXPECT_EQ(s->get_named_var(id), 4.5);
  EXPECT_EQ(s->get_named_var(id + 100), 0.0);
  s->set_named_var(id + 100, 1.0);  // names no variable: nothing happens
  EXPECT_EQ(host.named_order().size(), 1u);
}

}  // namespace

namespace {

// Integer token cells are written as numbers; what no 32-bit cell holds is
// refused instead of converted with undefined results.
TEST(HostIntegerCell, TakesTheBitsOfWholeNumbersThatFit) {
  // The accepted range joins the signed and the unsigned one, from -2147483648 to 4294967295.
  // Values above the signed maximum keep their bit pattern: 4294967295 has all bits set and reads
  // as -1.
  struct Case {
    double value;
    bool fits;
    bench::int32 bits;
  } cases[] = {
      {0, true, 0},
      {-1, true, -1},
      {4294967295.0, true, -1},
      {2147483648.0, true, -2147483647 - 1},
      {-2147483648.0, true, -2147483647 - 1},
      {0x2345, true, 0x2345},
      {4294967296.0, false, 0},
      {-2147483649.0, false, 0},
      {1.5, false, 0},
      {std::numeric_limits<double>::quiet_NaN(), false, 0},
      {std::numeric_limits<double>::infinity(), false, 0},
  };
  for (const Case& c : cases) {
    // The starting value equals none of the expected results, so a call that reports success
    // without writing the cell is caught.
    bench::int32 bits = 12345;
    EXPECT_EQ(bench::Host::integer_cell(c.value, bits), c.fits) << c.value;
    if (c.fits) {
      EXPECT_EQ(bits, c.bits) << c.value;
    }
  }
}

}  // namespace
