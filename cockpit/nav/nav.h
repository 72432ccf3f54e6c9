#pragma once
// Navigation and radios: readouts formatted from host values, and the key
// events the knobs and switches send. Radio frequencies and the transponder
// code are binary-coded decimal, two digits a byte, in the low half of the
// token cell.
#include "cockpit/shared/host.h"

namespace cockpit::nav {

// The course knob of cockpit_main sets the course of the selected receiver;
// that of cockpit_aux steps it.
inline constexpr uint32 kCourseSetNav1 = 0x100B4, kCourseSetNav2 = 0x100B5;
inline constexpr uint32 kCourseDownNav1 = 0x1007E, kCourseUpNav1 = 0x1007F;
inline constexpr uint32 kCourseDownNav2 = 0x10080, kCourseUpNav2 = 0x10081;
inline constexpr uint32 kGpsWindow = 225;

// Readout texts, never longer than `length` characters whatever the value.
// The codes are taken as unsigned, so a value that is not decimal shows as
// hexadecimal digits instead of a sign-extended run.
void radio_text(char* buffer, uint32 length, int32 code);        // "1%02x.%02x"
void transponder_text(char* buffer, uint32 length, int32 code);  // "%02x%02x"
void adf_text(char* buffer, uint32 length, int32 whole, int32 tenths);  // "%x.%d"
// "%3.2f NM %3.0f KT"; with no station (distance below 0) both read 0.
void dme_text(char* buffer, uint32 length, double distance, double speed);

// The course the knob of cockpit_main commands: the whole degree below or
// above, round through 0 and 359. Down is held to 0..359 and up to 0..360
// whatever the course token holds.
int32 course_down(double course);
int32 course_up(double course);

// Element callbacks, shared by both modules' records.
double HOSTCALL radio_readout(ElementHeader* element);
double HOSTCALL transponder_readout(ElementHeader* element);
double HOSTCALL adf_readout(ElementHeader* element);
double HOSTCALL angle_readout(ElementHeader* element);
double HOSTCALL dme_readout(ElementHeader* element);
double HOSTCALL dme_source_image(ElementHeader*);

double HOSTCALL card_angle(ElementHeader* element);
double HOSTCALL course_arrow(ElementHeader* element);  // heading: own token
double HOSTCALL course_knob(ElementHeader* element);
double HOSTCALL glideslope(ElementHeader*);
double HOSTCALL glideslope_flag(ElementHeader*);
double HOSTCALL nav_flag(ElementHeader*);
double HOSTCALL to_from(ElementHeader*);
double HOSTCALL bearing(ElementHeader*);
double HOSTCALL nav_source_image(ElementHeader*);
double HOSTCALL deviation(ElementHeader*);
double HOSTCALL deviation_angle(ElementHeader* element);
double HOSTCALL gps_lamp(ElementHeader* element);
double HOSTCALL course_units(ElementHeader*);
double HOSTCALL course_tens(ElementHeader*);
double HOSTCALL course_hundreds(ElementHeader*);

// Mouse callbacks.
int32 HOSTCALL course_down_click(uint32, uint32);  // cockpit_main: set the course
int32 HOSTCALL course_up_click(uint32, uint32);
int32 HOSTCALL course_step_down_click(uint32, uint32);  // cockpit_aux: step it
int32 HOSTCALL course_step_up_click(uint32, uint32);
int32 HOSTCALL nav_source_click(uint32, uint32);
int32 HOSTCALL dme_source_click(uint32, uint32);
int32 HOSTCALL gps_window_click(uint32, uint32);

}  // namespace cockpit::nav
