/*
 * Formats host navigation values as text, turns them into angles, image numbers and deviations for
 * the gauge elements, and answers the mouse. The element callbacks take their input either from
 * the token records of the element passed in or from the file's own records. Two shared settings
 * steer the rest: HsiNavSource picks the receiver for course, flags and deviation, and DmeSource
 * picks the distance and speed pair. The source clicks change those settings, and the callbacks
 * look at them anew on each call. Course clicks send an event to the host and store no course
 * here.
 */
#include "cockpit/nav/nav.h"

#include "cockpit/shared/drum.h"
#include "cockpit/state/cockpit_state.h"
#include "common/format.h"

namespace cockpit::nav {
namespace {

// One token use of the Hsi, in its NAV 1 and NAV 2 forms: the record of the
// receiver HsiNavSource selects is the one read.
struct NavToken {
  TokenVar nav1;
  TokenVar nav2;
};
constexpr NavToken nav_token(uint32 nav1, uint32 nav2) {
  return {frame::token(nav1), frame::token(nav2)};
}
// Returns a reference to the stored record, not a copy. 0 means NAV 1 and any other value NAV 2;
// the course clicks make the same test, and the two must agree or a click would read one receiver
// and set the other.
TokenVar& selected(NavToken& t) { return state.HsiNavSource == 0 ? t.nav1 : t.nav2; }
// This overload hides cockpit::read from ordinary lookup in this namespace, hence the qualified
// calls for a plain TokenVar.
double read(NavToken& t) { return cockpit::read(selected(t)); }

// Converts radians to degrees: 1.5708 comes out as 90.0.
constexpr double kDegreesPerRadian = 57.2958;

constinit TokenVar dme1_distance = frame::token(0x1F);
constinit TokenVar dme1_speed = frame::token(0x20);
constinit TokenVar dme2_distance = frame::token(0x23);
constinit TokenVar dme2_speed = frame::token(0x24);

// The course pair has a record for each place that reads it, so no two callbacks share one.
constinit NavToken arrow_course = nav_token(0x2D, 0x36);
constinit NavToken knob_course = nav_token(0x2D, 0x36);
constinit NavToken bar_course = nav_token(0x2D, 0x36);
constinit NavToken units_course = nav_token(0x2D, 0x36);
constinit NavToken tens_course = nav_token(0x2D, 0x36);
constinit NavToken hundreds_course = nav_token(0x2D, 0x36);
constinit NavToken down_course = nav_token(0x2D, 0x36);
constinit NavToken up_course = nav_token(0x2D, 0x36);
constinit NavToken slider_flag = nav_token(0x2C, 0x35);
constinit NavToken slider_deviation = nav_token(0x29, 0x372);
constinit NavToken icon_flag = nav_token(0x2C, 0x35);
constinit NavToken flag_lamp = nav_token(0x31, 0x3A);
constinit NavToken to_from_token = nav_token(0x2B, 0x34);
constinit NavToken bearing_token = nav_token(0x3B, 0x226);
constinit NavToken deviation_token = nav_token(0x28, 0x32);

frame::TextString* text_of(ElementHeader* element) {
  // Valid only for the header of a TextString; nothing checks this at run time.
  return reinterpret_cast<frame::TextString*>(element);
}
// The integer in the low half of a string's own token record.
int32 own_int(ElementHeader* element, int record) {
  return text_of(element)->var[record].value.i[0];
}

}  // namespace

void radio_text(char* buffer, uint32 length, int32 code) {
  const uint32 v = static_cast<uint32>(code);
  // Printing the packed digits as hex gives them back unchanged: 0x1830 splits into 0x18 and 0x30
  // and reads "118.30". The upper part is not masked, so a code above 0xFFFF makes the text
  // longer.
  common::format_text<"1%02x.%02x">(buffer, length, v >> 8, v & 0xFFu);
}

void transponder_text(char* buffer, uint32 length, int32 code) {
  const uint32 v = static_cast<uint32>(code);
  common::format_text<"%02x%02x">(buffer, length, v >> 8, v & 0xFFu);
}

void adf_text(char* buffer, uint32 length, int32 whole, int32 tenths) {
  // The two parts are encoded differently: whole is packed digits, tenths a plain number, so 0x350
  // and 5 read "350.5".
  common::format_text<"%x.%d">(buffer, length, static_cast<uint32>(whole), tenths);
}

void dme_text(char* buffer, uint32 length, double distance, double speed) {
  if (distance < 0) distance = speed = 0;
  common::format_text<"%3.2f NM %3.0f KT">(buffer, length, distance, speed);
}

// Each half is held to what it commands from a course of 0 up to a full
// turn: up from just short of 360 gives 360, which is north, not a step back
// to 359. A hostile course token cannot command beyond that.
int32 course_down(double course) {
  // Only exactly 0 wraps; 0.5 goes to -0.5 and is held at 0.
  if (course == 0) return 359;
  return truncate_within(course - 1, 0, 359);
}

int32 course_up(double course) {
  if (course == 359) return 0;
  return truncate_within(course + 1, 0, 360);
}

// ---- readouts ---------------------------------------------------------------------
double HOSTCALL radio_readout(ElementHeader* element) {
  radio_text(text_of(element)->text, text_of(element)->length, own_int(element, 0));
  return 0;
}

double HOSTCALL transponder_readout(ElementHeader* element) {
  transponder_text(text_of(element)->text, text_of(element)->length, own_int(element, 0));
  return 0;
}

double HOSTCALL adf_readout(ElementHeader* element) {
  // The element needs two token records in this order: whole part, then tenths.
  adf_text(text_of(element)->text, text_of(element)->length, own_int(element, 0),
           own_int(element, 1));
  return 0;
}

double HOSTCALL angle_readout(ElementHeader* element) {
  common::format_text<"%2.1f">(text_of(element)->text, text_of(element)->length,
                               text_of(element)->var[0].value.d * kDegreesPerRadian);
  return 0;
}

double HOSTCALL dme_readout(ElementHeader* element) {
  // One choice serves both reads, so distance and speed come from the same receiver.
  const bool second = state.DmeSource != 0;
  const double distance = cockpit::read(second ? dme2_distance : dme1_distance);
  const double speed = cockpit::read(second ? dme2_speed : dme1_speed);
  dme_text(text_of(element)->text, text_of(element)->length, distance, speed);
  return 0;
}

double HOSTCALL dme_source_image(ElementHeader*) { return state.DmeSource; }

// ---- Hsi ----------------------------------------------------------------------------
// The card, the arrow and the knob carry the heading as their own token; the
// card turns against it.
double HOSTCALL card_angle(ElementHeader* element) { return -own<frame::Needle>(element); }

double HOSTCALL course_arrow(ElementHeader* element) {
  // Not wrapped: course 30 on heading 350 gives -320, which kDegreeScale covers because it runs
  // from -360 to 360.
  return read(arrow_course) - own<frame::Needle>(element);
}

double HOSTCALL course_knob(ElementHeader* element) {
  return read(knob_course) - own<frame::Needle>(element);
}

// The slider moves only while the glideslope is received (its flag is 1).
double HOSTCALL glideslope(ElementHeader*) {
  return read(slider_flag) == 1 ? read(slider_deviation) : 0;
}

// The flag value is itself the image number: 0 shows the flag, 1 the out-of-view image.
double HOSTCALL glideslope_flag(ElementHeader*) { return truncate(read(icon_flag)); }

double HOSTCALL nav_flag(ElementHeader*) { return read(flag_lamp) != 0 ? 1 : 0; }

double HOSTCALL to_from(ElementHeader*) {
  const int32 v = cockpit::read_int(selected(to_from_token));
  // Anything but 1 (TO) or 2 (FROM) becomes 0, the blank image, which keeps the number within the
  // icon's three images.
  return v == 1 || v == 2 ? v : 0;
}

double HOSTCALL bearing(ElementHeader*) { return read(bearing_token); }

double HOSTCALL nav_source_image(ElementHeader*) { return state.HsiNavSource; }

double HOSTCALL deviation(ElementHeader*) { return read(deviation_token); }

// The bar's angle token is the heading.
double HOSTCALL deviation_angle(ElementHeader* element) {
  // The same course minus heading as course_arrow, so bar and arrow turn together.
  return read(bar_course) - reinterpret_cast<frame::Sprite*>(element)->var_angle.value.d;
}

double HOSTCALL gps_lamp(ElementHeader* element) {
  return reinterpret_cast<frame::Icon*>(element)->var.value.i[0] == 1 ? 1 : 0;
}

// Each drum works from the full course; no digit is handed from one to the next.
double HOSTCALL course_units(ElementHeader*) { return units_digit(read(units_course)); }
double HOSTCALL course_tens(ElementHeader*) { return digit_at(read(tens_course), 10.0); }
double HOSTCALL course_hundreds(ElementHeader*) { return digit_at(read(hundreds_course), 100.0); }

// ---- clicks ---------------------------------------------------------------------------
int32 HOSTCALL course_down_click(uint32, uint32) {
  // Sends the finished course as the event's value, so a click at 0 sends 359.
  send(state.HsiNavSource == 0 ? kCourseSetNav1 : kCourseSetNav2, course_down(read(down_course)));
  return 0;
}

int32 HOSTCALL course_up_click(uint32, uint32) {
  send(state.HsiNavSource == 0 ? kCourseSetNav1 : kCourseSetNav2, course_up(read(up_course)));
  return 0;
}

int32 HOSTCALL course_step_down_click(uint32, uint32) {
  // The event itself says which way to step, so no course is read and the value sent is 0.
  send(state.HsiNavSource == 0 ? kCourseDownNav1 : kCourseDownNav2, 0);
  return 0;
}

int32 HOSTCALL course_step_up_click(uint32, uint32) {
  send(state.HsiNavSource == 0 ? kCourseUpNav1 : kCourseUpNav2, 0);
  return 0;
}

int32 HOSTCALL nav_source_click(uint32, uint32) {
  toggle(state.HsiNavSource);
  return 0;
}

int32 HOSTCALL dme_source_click(uint32, uint32) {
  toggle(state.DmeSource);
  return 0;
}

int32 HOSTCALL gps_window_click(uint32, uint32) {
  toggle_panel_window(kGpsWindow);
  return 0;
}

}  // namespace cockpit::nav
