/*
 * Defines the memory shared by a module and its host. A linkage record lists gauge headers, a
 * header points to its element list and mouse list, and elements lead on to others through
 * next_list; the import table holds the services pointer for calls the other way. Each element
 * kind begins with an ElementHeader, so a pointer to the head can be converted to the full record.
 * Packing to 4 bytes lets doubles sit at offsets such as 12 or 92 without padding. In 32-bit
 * builds the assertions stop compilation when a checked offset or size changes.
 */
#pragma once
// Host records: the exported module records, the gauge header, the element
// kinds, token variables and the mouse list. Offsets are the contract with the
// host; every one is checked under 4-byte pointers at the end of this file.
#include <cstddef>
#include <cstdint>

#include "frame/callconv.h"

namespace frame {

struct GaugeHeader;
struct ElementHeader;
struct PanelServices;

// Service messages the host sends to a gauge callback.
enum Message : int32 {
  // Up to PostKill the messages form pairs, the even value before a step and the odd one after it:
  // PreUpdate is 6 and PostUpdate 7. The last four stand alone.
  PreQuery = 0,
  PostQuery = 1,
  PreInstall = 2,
  PostInstall = 3,
  PreInitialize = 4,
  PostInitialize = 5,
  PreUpdate = 6,
  PostUpdate = 7,
  PreGenerate = 8,
  PostGenerate = 9,
  PreDraw = 10,
  PostDraw = 11,
  PreKill = 12,
  PostKill = 13,
  ConnectToWindow = 14,
  Disconnect = 15,
  PanelOpen = 16,
  PanelClose = 17,
};
// Inclusive upper bound, so valid messages run from 0 to 17. It has to be moved if a message is
// added after PanelClose.
inline constexpr int32 kLastMessage = PanelClose;

using ModuleRoutine = void(HOSTCALL*)();
using GenericRoutine = int32(HOSTCALL*)();
using GenericRoutineArg = int32(HOSTCALL*)(uint32);
using GaugeCallback = void(HOSTCALL*)(GaugeHeader* gauge, int32 message, uint32 extra);
using ElementCallback = double(HOSTCALL*)(ElementHeader* element);
using MouseCallback = int32(HOSTCALL*)(uint32 a, uint32 b);
using KeyHandler = uint32(HOSTCALL*)(uint32 event, uint32 value, uint32 user);

#pragma pack(push, 4)

// Positive host identifier of a named L: variable; 0 means none.
using NamedVarId = int32;

// 28-byte token-variable record embedded in elements; the module writes only
// the token id, the host refreshes the value cell before element callbacks.
struct TokenVar {
  uint32 id;
  uint32 host_cell_a;
  uint32 host_cell_b;
  // Views of the same eight bytes as one double or two 32-bit integers. The helper own reads the
  // double.
  union {
    double d;
    int32 i[2];
    uint32 u[2];
  } value;
  union {
    double d;
    int32 i[2];
  } previous;
};

// The module's first exported record. The gauge list follows the fixed part
// inline and ends with a null pointer, so its length is per module.
struct LinkageHead {
  uint32 module_id;
  ModuleRoutine init;
  ModuleRoutine deinit;
  uint32 flags;
  uint32 status;
  uint32 host_version;
};

template <std::size_t N>
struct LinkageRecord {
  // Takes 24 bytes with 4-byte pointers, which puts the gauge list directly behind it.
  LinkageHead head;
  // The extra entry is for the closing null. The generic routines read entry 0 without a check, so
  // a module that uses them needs at least one gauge.
  GaugeHeader* gauges[N + 1];
};

struct ImportTableRecord {
  uint32 import_id;
  // import_table() leaves this null, and the generic routines and key_click go through it without
  // a check. It must be filled before one of them runs.
  PanelServices* services;
  uint32 end_a;
  uint32 end_b;
};

// Common part of the gauge header (120 bytes reserved for version 700).
struct GaugeHeader {
  uint32 version;
  const char* name;
  // Points to an array of element pointers, not to an element. The generic routines take entry 0
  // as the root, so the array needs at least one entry when they are used.
  ElementHeader** element_list;
  GenericRoutine query;
  GenericRoutineArg install;
  GenericRoutine initialize;
  GenericRoutine update;
  GenericRoutineArg generate;
  GenericRoutine draw;
  GenericRoutine kill;
  // Reserved members are named after their byte offset with 4-byte pointers: this one is at 40,
  // and the eight words of reserved48 fill 48 to 79, just before mouse_list at 80. A new field
  // must take space from a reserved one to leave later offsets alone.
  uint32 reserved40;
  uint32 size_hint;
  uint32 reserved48[8];
  // The struct keyword here also introduces MouseArea, which is defined further down.
  struct MouseArea* mouse_list;
  GaugeCallback callback;
  uint32 reserved88;
  const char* parameters;
  uint32 reserved96[6];
};

// A version-800 header: the same fields in 200 reserved bytes.
struct GaugeHeader800 : GaugeHeader {
  // Twenty words bring the 120 bytes of the base to 200. Because it derives from GaugeHeader,
  // either header size can go in a gauge list.
  uint32 reserved120[20];
};

inline constexpr uint32 kHeaderVersion800 = 800;
inline constexpr uint32 kHeaderVersion700 = 700;

// The kind must match the struct around the head: the head has no other field that says which
// record it belongs to. The builders set both together.
enum ElementKind : uint32 {
  KindStaticImage = 0,
  KindNeedle = 1,
  KindTextString = 2,
  KindSlider = 3,
  KindIcon = 4,
  KindMovingImage = 5,
  KindSprite = 6,
};

struct FailureRecord {
  uint32 key;
  uint32 action;
};

struct NonlinearityEntry {
  int32 x;
  int32 y;
  double value;
  // Set to 0.0 by the point builder.
  double host;
};

// The first 60 bytes of every element.
struct ElementHeader {
  uint32 kind;
  int32 bitmap;
  int32 x;
  int32 y;
  // The builders leave the previous position at zero.
  int32 previous_x;
  int32 previous_y;
  int32 pivot_x;
  int32 pivot_y;
  GaugeHeader* gauge;
  ElementHeader* previous_element;
  // Null-terminated array of pointers to the elements that follow. The form allows several
  // entries, though NextList provides one.
  ElementHeader** next_list;
  FailureRecord* failures;
  // Holds the constant flags from the builder together with bits that change at run time, so code
  // should set or clear single bits instead of assigning the whole word.
  uint32 image_flags;
  uint32 reserved52;
  uint32 reserved56;
};

// Neither bit is in the editor flags 0x83. Hiding such an element through show_when in the newer
// generation gives 0x40000087; showing it again gives 0x87, as RefreshBit is not cleared there.
inline constexpr uint32 HiddenBit = 0x40000000u;
inline constexpr uint32 RefreshBit = 0x4u;

struct StaticImage {
  ElementHeader head;
  uint32 reserved60[9];
};

struct Needle {
  ElementHeader head;
  TokenVar var;
  // Six words fill 88 to 111, between the end of the token slot and the table pointer.
  uint32 reserved88[6];
  NonlinearityEntry* table;
  uint32 entries;
  uint32 turn_limit;
  uint32 reserved124[25];
  ElementCallback callback;
  uint32 reserved228[2];
};

struct TextString {
  ElementHeader head;
  // Three 28-byte slots in a row, at 60, 88 and 116 with 4-byte pointers. A callback that wants
  // the second value passes the offset of var[1] to own_slot.
  TokenVar var[3];
  uint32 reserved144[10];
  // Buffer that write_text formats into; length below is its size in bytes, terminator included.
  char* text;
  uint32 reserved188;
  uint32 box_width;
  uint32 box_height;
  uint32 reserved200[2];
  uint32 text_colour;
  uint32 background_colour;
  uint32 highlight_colour;
  uint32 reserved220[7];
  // Stored inline, not as a pointer, so a face name has room for 31 characters and a terminator.
  char font_face[32];
  uint32 font_weight;
  uint32 char_set;
  uint32 format_flags;
  uint32 length;
  uint32 reserved296[4];
  ElementCallback callback;
  uint32 reserved316[2];
};

struct Slider {
  ElementHeader head;
  TokenVar var_x;
  uint32 reserved88;
  double scale_x;
  uint32 reserved100;
  // The y slot is at 104 here, 112 in MovingImage and 100 in Sprite, so an offset taken from one
  // kind is wrong for another.
  TokenVar var_y;
  uint32 reserved132;
  double scale_y;
  uint32 reserved144[6];
  ElementCallback callback_x;
  ElementCallback callback_y;
  uint32 reserved176[4];
};

// Expanded into both icon structs so that their fields keep equal offsets up to the callback at
// 132. A change here moves both records and both sets of checks below.
#define FRAME_ICON_FIELDS \
  ElementHeader head;           \
  TokenVar var;                 \
  uint32 reserved88;            \
  uint32 switch_mode;           \
  uint32 reserved96[4];         \
  uint32 images;                \
  uint32 reserved116[4];        \
  ElementCallback callback;

// One more word after the shared 136 bytes makes 140.
struct Icon {
  FRAME_ICON_FIELDS
  uint32 reserved136;
};

// The icon record of the older terrain-radar build ends after the callback.
struct Icon136 {
  FRAME_ICON_FIELDS
};
#undef FRAME_ICON_FIELDS

struct MovingImage {
  ElementHeader head;
  TokenVar var_x;
  uint32 reserved88;
  // Each axis has a lower and an upper limit where Slider and Sprite have one scale, which is why
  // the y slot begins later.
  double min_x;
  double max_x;
  uint32 reserved108;
  TokenVar var_y;
  uint32 reserved140;
  double min_y;
  double max_y;
  uint32 reserved160[21];
  ElementCallback callback_x;
  ElementCallback callback_y;
  uint32 reserved252[4];
};

struct Sprite {
  ElementHeader head;
  TokenVar var_x;
  uint32 reserved88;
  double scale_x;
  TokenVar var_y;
  uint32 reserved128;
  double scale_y;
  // Third slot, for the angle, laid out like the other two: token, one reserved word, then the
  // scale.
  TokenVar var_angle;
  uint32 reserved168;
  double scale_angle;
  // Single floats of four bytes each, unlike the double scales above.
  float texture_scale_x;
  float texture_scale_y;
  uint32 reserved188[32];
  ElementCallback callback_x;
  ElementCallback callback_y;
  ElementCallback callback_angle;
  uint32 reserved328[6];
};

// Tells which fields of a MouseArea count; the builders fill position and size for regions and
// clicks and leave them zero for the other two.
enum MouseKind : uint32 {
  MouseRegionOpen = 1,
  MouseClickArea = 2,
  MouseRegionClose = 3,
  MouseStorage = 4,
};

struct MouseArea {
  uint32 kind;
  int32 x;
  int32 y;
  int32 width;
  int32 height;
  int32 cursor;
  uint32 help_id;
  uint32 event_mask;
  uint32 key_event;
  // Kind decides which member is meant: storage for MouseStorage, callback for MouseClickArea.
  // Reading the other one would treat a data address as a function or the reverse.
  union {
    MouseCallback callback;
    void* storage;
  };
  uint32 reserved40;
};

#pragma pack(pop)

// ---- layout of the host contract ------------------------------------------
#define FRAME_AT(type, field, off) FRAME_LAYOUT(offsetof(type, field) == (off))
// Catches what offsets cannot: a field added after the last checked one moves nothing but still
// changes the size.
#define FRAME_SIZE(type, size) FRAME_LAYOUT(sizeof(type) == (size))

// 4 + 4 + 4 + 8 + 8 bytes. With natural alignment of 8 for doubles, value would move from 12 to 16
// and the record would grow to 32.
FRAME_SIZE(TokenVar, 28);
FRAME_AT(TokenVar, id, 0);
FRAME_AT(TokenVar, host_cell_a, 4);
FRAME_AT(TokenVar, host_cell_b, 8);
FRAME_AT(TokenVar, value, 12);
FRAME_AT(TokenVar, previous, 20);

FRAME_AT(LinkageRecord<1>, head.module_id, 0);
FRAME_AT(LinkageRecord<1>, head.init, 4);
FRAME_AT(LinkageRecord<1>, head.deinit, 8);
FRAME_AT(LinkageRecord<1>, head.flags, 12);
FRAME_AT(LinkageRecord<1>, head.status, 16);
FRAME_AT(LinkageRecord<1>, head.host_version, 20);
FRAME_AT(LinkageRecord<1>, gauges, 24);
// 24 bytes of head plus three pointers, two gauges and the null.
FRAME_SIZE(LinkageRecord<2>, 36);

FRAME_SIZE(ImportTableRecord, 16);
FRAME_AT(ImportTableRecord, import_id, 0);
FRAME_AT(ImportTableRecord, services, 4);
FRAME_AT(ImportTableRecord, end_a, 8);
FRAME_AT(ImportTableRecord, end_b, 12);

FRAME_SIZE(GaugeHeader, 120);
FRAME_SIZE(GaugeHeader800, 200);
FRAME_AT(GaugeHeader, version, 0);
FRAME_AT(GaugeHeader, name, 4);
FRAME_AT(GaugeHeader, element_list, 8);
FRAME_AT(GaugeHeader, query, 12);
FRAME_AT(GaugeHeader, install, 16);
FRAME_AT(GaugeHeader, initialize, 20);
FRAME_AT(GaugeHeader, update, 24);
FRAME_AT(GaugeHeader, generate, 28);
FRAME_AT(GaugeHeader, draw, 32);
FRAME_AT(GaugeHeader, kill, 36);
FRAME_AT(GaugeHeader, size_hint, 44);
FRAME_AT(GaugeHeader, mouse_list, 80);
FRAME_AT(GaugeHeader, callback, 84);
FRAME_AT(GaugeHeader, parameters, 92);

// Fifteen 4-byte cells. The offsets of every element kind below start from this 60.
FRAME_SIZE(ElementHeader, 60);
FRAME_AT(ElementHeader, kind, 0);
FRAME_AT(ElementHeader, bitmap, 4);
FRAME_AT(ElementHeader, x, 8);
FRAME_AT(ElementHeader, y, 12);
FRAME_AT(ElementHeader, previous_x, 16);
FRAME_AT(ElementHeader, previous_y, 20);
FRAME_AT(ElementHeader, pivot_x, 24);
FRAME_AT(ElementHeader, pivot_y, 28);
FRAME_AT(ElementHeader, gauge, 32);
FRAME_AT(ElementHeader, previous_element, 36);
FRAME_AT(ElementHeader, next_list, 40);
FRAME_AT(ElementHeader, failures, 44);
FRAME_AT(ElementHeader, image_flags, 48);
FRAME_AT(ElementHeader, reserved52, 52);
FRAME_AT(ElementHeader, reserved56, 56);

FRAME_SIZE(StaticImage, 96);

FRAME_SIZE(Needle, 236);
FRAME_AT(Needle, var, 60);
// The value cell is 12 bytes into the slot, so 60 + 12. own_slot expects the start of the slot,
// 60, not this offset.
FRAME_AT(Needle, var.value, 72);
FRAME_AT(Needle, table, 112);
FRAME_AT(Needle, entries, 116);
FRAME_AT(Needle, turn_limit, 120);
FRAME_AT(Needle, callback, 224);

FRAME_SIZE(TextString, 324);
FRAME_AT(TextString, var[0], 60);
FRAME_AT(TextString, var[1], 88);
FRAME_AT(TextString, var[2], 116);
FRAME_AT(TextString, var[0].value, 72);
FRAME_AT(TextString, var[1].value, 100);
FRAME_AT(TextString, var[2].value, 128);
FRAME_AT(TextString, text, 184);
FRAME_AT(TextString, box_width, 192);
FRAME_AT(TextString, box_height, 196);
FRAME_AT(TextString, text_colour, 208);
FRAME_AT(TextString, background_colour, 212);
FRAME_AT(TextString, highlight_colour, 216);
FRAME_AT(TextString, font_face, 248);
FRAME_AT(TextString, font_weight, 280);
FRAME_AT(TextString, char_set, 284);
FRAME_AT(TextString, format_flags, 288);
FRAME_AT(TextString, length, 292);
FRAME_AT(TextString, callback, 312);

FRAME_SIZE(Slider, 192);
FRAME_AT(Slider, var_x, 60);
FRAME_AT(Slider, var_x.value, 72);
// 92 is not a multiple of 8, so this position depends on the 4-byte packing.
FRAME_AT(Slider, scale_x, 92);
FRAME_AT(Slider, var_y, 104);
FRAME_AT(Slider, var_y.value, 116);
FRAME_AT(Slider, scale_y, 136);
FRAME_AT(Slider, callback_x, 168);
FRAME_AT(Slider, callback_y, 172);

FRAME_SIZE(Icon, 140);
FRAME_SIZE(Icon136, 136);
FRAME_AT(Icon, var, 60);
FRAME_AT(Icon, var.value, 72);
FRAME_AT(Icon, switch_mode, 92);
FRAME_AT(Icon, images, 112);
FRAME_AT(Icon, callback, 132);
// Icon136 is a separate struct, so it needs its own checks even though the fields come from the
// same macro.
FRAME_AT(Icon136, var, 60);
FRAME_AT(Icon136, var.value, 72);
FRAME_AT(Icon136, switch_mode, 92);
FRAME_AT(Icon136, images, 112);
FRAME_AT(Icon136, callback, 132);

FRAME_SIZE(MovingImage, 268);
FRAME_AT(MovingImage, var_x, 60);
FRAME_AT(MovingImage, var_x.value, 72);
FRAME_AT(MovingImage, min_x, 92);
FRAME_AT(MovingImage, max_x, 100);
FRAME_AT(MovingImage, var_y, 112);
FRAME_AT(MovingImage, var_y.value, 124);
FRAME_AT(MovingImage, min_y, 144);
FRAME_AT(MovingImage, max_y, 152);
// 160 plus 21 reserved words of 4 bytes is 244.
FRAME_AT(MovingImage, callback_x, 244);
FRAME_AT(MovingImage, callback_y, 248);

FRAME_SIZE(Sprite, 352);
FRAME_AT(Sprite, var_x, 60);
FRAME_AT(Sprite, var_x.value, 72);
FRAME_AT(Sprite, scale_x, 92);
FRAME_AT(Sprite, var_y, 100);
FRAME_AT(Sprite, var_y.value, 112);
FRAME_AT(Sprite, scale_y, 132);
FRAME_AT(Sprite, var_angle, 140);
FRAME_AT(Sprite, var_angle.value, 152);
FRAME_AT(Sprite, scale_angle, 172);
FRAME_AT(Sprite, texture_scale_x, 180);
FRAME_AT(Sprite, texture_scale_y, 184);
FRAME_AT(Sprite, callback_x, 316);
FRAME_AT(Sprite, callback_y, 320);
// The callbacks follow 32 reserved words: 188 + 128 = 316 for x, then 320 and 324.
FRAME_AT(Sprite, callback_angle, 324);

FRAME_SIZE(NonlinearityEntry, 24);
FRAME_AT(NonlinearityEntry, x, 0);
FRAME_AT(NonlinearityEntry, y, 4);
FRAME_AT(NonlinearityEntry, value, 8);
FRAME_AT(NonlinearityEntry, host, 16);

FRAME_SIZE(FailureRecord, 8);
FRAME_AT(FailureRecord, key, 0);
FRAME_AT(FailureRecord, action, 4);

// Eleven 4-byte cells, the callback and storage union counting as one. Entries of a mouse list lie
// one after another, so a wrong size would displace every entry after the first.
FRAME_SIZE(MouseArea, 44);
FRAME_AT(MouseArea, kind, 0);
FRAME_AT(MouseArea, x, 4);
FRAME_AT(MouseArea, y, 8);
FRAME_AT(MouseArea, width, 12);
FRAME_AT(MouseArea, height, 16);
FRAME_AT(MouseArea, cursor, 20);
FRAME_AT(MouseArea, help_id, 24);
FRAME_AT(MouseArea, event_mask, 28);
FRAME_AT(MouseArea, key_event, 32);
FRAME_AT(MouseArea, callback, 36);
FRAME_AT(MouseArea, reserved40, 40);

// Message values do not depend on pointer width, so this check holds in native builds too. A
// message inserted anywhere before PanelClose without explicit renumbering care shows up here once
// it shifts a listed value.
static_assert(PreQuery == 0 && PreInstall == 2 && PreInitialize == 4 && PostInitialize == 5 &&
              PreUpdate == 6 && PreDraw == 10 && PreKill == 12 && ConnectToWindow == 14 &&
              PanelClose == 17);

}  // namespace frame
