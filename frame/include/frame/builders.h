/*
 * Builds host records as constant expressions from named field sets. Each record builder
 * value-initializes its record, so cells it does not assign start at zero, and then copies the
 * fields over. Element builders pass the common part through element_head and each variable slot
 * through token. Records refer to one another by address: next wraps an element's head in a list,
 * the list goes into the next field of the element before it, and the first list goes into the
 * gauge header.
 */
#pragma once
// constexpr builders, so that a gauge's header, element chain and mouse list
// read like the tables they come from:
//
//   constinit frame::StaticImage root = frame::static_image({
//       .bitmap = 256, .flags = 0x83, .gauge = &header});
//
// Every field not named stays 0, as the host expects of the shipped records.
#include <algorithm>

#include "frame/module.h"


namespace frame {

// Fields shared by every element kind. Each kind's field set repeats them (rather than
// inheriting them) so that designated initializers can name them.
#define FRAME_ELEMENT_FIELDS            \
  int32 bitmap = 0;                     \
  int32 x = 0;                          \
  int32 y = 0;                          \
  int32 pivot_x = 0;                    \
  int32 pivot_y = 0;                    \
  GaugeHeader* gauge = nullptr;         \
  ElementHeader** next = nullptr;       \
  FailureRecord* failures = nullptr;    \
  uint32 flags = 0;

// S can be any field set that expands FRAME_ELEMENT_FIELDS, since the members are found by name.
// The previous position and previous element cells are left at zero.
template <typename S>
constexpr ElementHeader element_head(uint32 kind, const S& s) {
  ElementHeader h{};
  h.kind = kind;
  h.bitmap = s.bitmap;
  h.x = s.x;
  h.y = s.y;
  h.pivot_x = s.pivot_x;
  h.pivot_y = s.pivot_y;
  h.gauge = s.gauge;
  h.next_list = s.next;
  h.failures = s.failures;
  h.image_flags = s.flags;
  return h;
}

// Sets the id alone; the value cell reads 0.0 until something fills it.
constexpr TokenVar token(uint32 id) {
  TokenVar t{};
  t.id = id;
  return t;
}

// The one-entry "next list" of an element: a null-terminated pointer array.
struct NextList {
  // The second entry is the terminator, so a list built by next holds exactly one element.
  ElementHeader* entries[2];
  constexpr ElementHeader** list() { return entries; }
};
// Takes the element by reference because its address is stored. The element and the returned
// NextList must both outlive every record that points at them, and list() must not be called on a
// temporary whose pointer is kept.
template <typename E>
constexpr NextList next(E& element) {
  return {{&element.head, nullptr}};
}

struct StaticImageFields {
  FRAME_ELEMENT_FIELDS
};
constexpr StaticImage static_image(const StaticImageFields& s) {
  StaticImage e{};
  e.head = element_head(KindStaticImage, s);
  return e;
}

struct NeedleFields {
  FRAME_ELEMENT_FIELDS
  uint32 token = 0;
  // The table is given by address and its length separately in entries. Nothing here compares the
  // two, so adding a point to a table means raising entries as well.
  NonlinearityEntry* table = nullptr;
  uint32 entries = 0;
  uint32 turn_limit = 0;
  ElementCallback callback = nullptr;
};
constexpr Needle needle(const NeedleFields& s) {
  Needle e{};
  e.head = element_head(KindNeedle, s);
  e.var = token(s.token);
  e.table = s.table;
  e.entries = s.entries;
  e.turn_limit = s.turn_limit;
  e.callback = s.callback;
  return e;
}

// The field set has no text buffer, so text_string leaves the record's text pointer null;
// write_text skips formatting while it stays so.
struct TextStringFields {
  FRAME_ELEMENT_FIELDS
  uint32 tokens[3] = {0, 0, 0};
  uint32 width = 0;
  uint32 height = 0;
  uint32 colour = 0;
  uint32 background = 0;
  uint32 highlight = 0;
  const char* font = "";
  uint32 weight = 400;
  uint32 char_set = 1;
  uint32 format = 0;
  uint32 length = 0;
  ElementCallback callback = nullptr;
};
constexpr TextString text_string(const TextStringFields& s) {
  TextString e{};
  e.head = element_head(KindTextString, s);
  // Comes after element_head so that it replaces any bitmap named in the field set.
  e.head.bitmap = -1;
  for (int i = 0; i < 3; ++i) e.var[i] = token(s.tokens[i]);
  e.box_width = s.width;
  e.box_height = s.height;
  e.text_colour = s.colour;
  e.background_colour = s.background;
  e.highlight_colour = s.highlight;
  // Copies at most 31 characters into the 32-byte cell. The last byte keeps the zero from
  // value-initialization, so a longer name is cut but still terminated. The font pointer must not
  // be null, because its characters are read directly.
  for (std::size_t i = 0; i + 1 < sizeof e.font_face && s.font[i] != '\0'; ++i)
    e.font_face[i] = s.font[i];
  e.font_weight = s.weight;
  e.char_set = s.char_set;
  e.format_flags = s.format;
  e.length = s.length;
  e.callback = s.callback;
  return e;
}

// The two axes are independent. An axis that is not named gets token 0, scale 0 and a null
// callback.
struct SliderFields {
  FRAME_ELEMENT_FIELDS
  uint32 token_x = 0;
  double scale_x = 0;
  uint32 token_y = 0;
  double scale_y = 0;
  ElementCallback callback_x = nullptr;
  ElementCallback callback_y = nullptr;
};
constexpr Slider slider(const SliderFields& s) {
  Slider e{};
  e.head = element_head(KindSlider, s);
  e.var_x = token(s.token_x);
  e.scale_x = s.scale_x;
  e.var_y = token(s.token_y);
  e.scale_y = s.scale_y;
  e.callback_x = s.callback_x;
  e.callback_y = s.callback_y;
  return e;
}

struct IconFields {
  FRAME_ELEMENT_FIELDS
  uint32 token = 0;
  uint32 switch_mode = 0;
  uint32 images = 2;
  ElementCallback callback = nullptr;
};
// IconType picks the record size: Icon by default, Icon136 for the shorter one. Both work because
// the assigned members have the same names in each.
template <typename IconType = Icon>
constexpr IconType icon(const IconFields& s) {
  IconType e{};
  e.head = element_head(KindIcon, s);
  e.var = token(s.token);
  e.switch_mode = s.switch_mode;
  e.images = s.images;
  e.callback = s.callback;
  return e;
}

// The limits are copied as given; min is not checked against max.
struct MovingImageFields {
  FRAME_ELEMENT_FIELDS
  uint32 token_x = 0;
  double min_x = 0;
  double max_x = 0;
  uint32 token_y = 0;
  double min_y = 0;
  double max_y = 0;
  ElementCallback callback_x = nullptr;
  ElementCallback callback_y = nullptr;
};
constexpr MovingImage moving_image(const MovingImageFields& s) {
  MovingImage e{};
  e.head = element_head(KindMovingImage, s);
  e.var_x = token(s.token_x);
  e.min_x = s.min_x;
  e.max_x = s.max_x;
  e.var_y = token(s.token_y);
  e.min_y = s.min_y;
  e.max_y = s.max_y;
  e.callback_x = s.callback_x;
  e.callback_y = s.callback_y;
  return e;
}

struct SpriteFields {
  FRAME_ELEMENT_FIELDS
  uint32 token_x = 0;
  double scale_x = 0;
  uint32 token_y = 0;
  double scale_y = 0;
  uint32 token_angle = 0;
  double scale_angle = 0;
  // Texture scales start at 1, unlike the token scales above, which are 0 unless named.
  float texture_scale_x = 1.0f;
  float texture_scale_y = 1.0f;
  ElementCallback callback_x = nullptr;
  ElementCallback callback_y = nullptr;
  ElementCallback callback_angle = nullptr;
};
constexpr Sprite sprite(const SpriteFields& s) {
  Sprite e{};
  e.head = element_head(KindSprite, s);
  e.var_x = token(s.token_x);
  e.scale_x = s.scale_x;
  e.var_y = token(s.token_y);
  e.scale_y = s.scale_y;
  e.var_angle = token(s.token_angle);
  e.scale_angle = s.scale_angle;
  e.texture_scale_x = s.texture_scale_x;
  e.texture_scale_y = s.texture_scale_y;
  e.callback_x = s.callback_x;
  e.callback_y = s.callback_y;
  e.callback_angle = s.callback_angle;
  return e;
}

// A needle point: the dial pixel at which the needle stands for a value.
constexpr NonlinearityEntry point(int32 x, int32 y, double value) { return {x, y, value, 0.0}; }

// ---- mouse lists -------------------------------------------------------------
constexpr MouseArea region(int32 x, int32 y, int32 w, int32 h, uint32 help_id = 0) {
  // Opens a bracket that a later end_region record closes. The pairing is up to whoever writes the
  // list, as neither builder knows about the other.
  MouseArea m{};
  m.kind = MouseRegionOpen;
  m.x = x;
  m.y = y;
  m.width = w;
  m.height = h;
  m.cursor = -1;
  m.help_id = help_id;
  return m;
}
constexpr MouseArea end_region() {
  MouseArea m{};
  m.kind = MouseRegionClose;
  m.cursor = -1;
  return m;
}
struct ClickFields {
  int32 x = 0;
  int32 y = 0;
  int32 width = 0;
  int32 height = 0;
  int32 cursor = 1;
  // Same value as kLeftSingleClick in the editor runtime.
  uint32 mask = 0x20000000u;
  uint32 key_event = 0;
  MouseCallback callback = nullptr;
};
constexpr MouseArea click(const ClickFields& s) {
  MouseArea m{};
  m.kind = MouseClickArea;
  m.x = s.x;
  m.y = s.y;
  m.width = s.width;
  m.height = s.height;
  m.cursor = s.cursor;
  m.event_mask = s.mask;
  // The key event and the callback are copied independently, so a record may carry either, both or
  // neither.
  m.key_event = s.key_event;
  m.callback = s.callback;
  return m;
}
// The kind-4 record: points at storage that is empty when the module loads.
constexpr MouseArea storage_area(void* storage) {
  MouseArea m{};
  m.kind = MouseStorage;
  m.cursor = -1;
  // storage occupies the same cell as callback, so this record must not be given a callback too.
  m.storage = storage;
  return m;
}

// ---- headers -------------------------------------------------------------------
struct HeaderFields {
  uint32 version = kHeaderVersion800;
  const char* name = nullptr;
  ElementHeader** elements = nullptr;
  RoutineSlots routines{};
  uint32 size_hint = 100;
  MouseArea* mouse = nullptr;
  GaugeCallback callback = nullptr;
};
// H sets the size of the record while version is an ordinary field, and neither follows from the
// other. A gauge built as the 120-byte GaugeHeader has to name version 700 itself, or it will
// state 800.
template <typename H = GaugeHeader800>
constexpr H gauge_header(const HeaderFields& s) {
  H h{};
  h.version = s.version;
  h.name = s.name;
  h.element_list = s.elements;
  // The seven slots stay null unless routines is named, usually with the result of routines_of.
  h.query = s.routines.query;
  h.install = s.routines.install;
  h.initialize = s.routines.initialize;
  h.update = s.routines.update;
  h.generate = s.routines.generate;
  h.draw = s.routines.draw;
  h.kill = s.routines.kill;
  h.size_hint = s.size_hint;
  h.mouse_list = s.mouse;
  h.callback = s.callback;
  return h;
}

}  // namespace frame
