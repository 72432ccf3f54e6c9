#pragma once
// The host's panel-services table. The host stores its address into the
// module's ImportTable before it calls init, a generic routine or a callback;
// the modules never test it. Slots are byte offsets under 4-byte pointers.
#include "frame/records.h"

namespace frame {

#pragma pack(push, 4)
struct PanelServices {
  void* reserved00[0x60 / 4];
  int32(HOSTCALL* element_list_query)(ElementHeader* root);                // 0x60
  int32(HOSTCALL* element_list_install)(ElementHeader* root, uint32 arg);  // 0x64
  int32(HOSTCALL* element_list_initialize)(ElementHeader* root);           // 0x68
  int32(HOSTCALL* element_list_update)(ElementHeader* root);               // 0x6C
  int32(HOSTCALL* element_list_generate)(ElementHeader* root, uint32 arg); // 0x70
  int32(HOSTCALL* element_list_plot)(ElementHeader* root);                 // 0x74
  int32(HOSTCALL* element_list_erase)(ElementHeader* root);                // 0x78
  int32(HOSTCALL* element_list_kill)(ElementHeader* root);                 // 0x7C
  void* reserved80[3];
  int32(HOSTCALL* toggle_panel_window)(uint32 ident);                      // 0x8C
  int32(HOSTCALL* trigger_key_event)(uint32 event, uint32 value);          // 0x90
  void(HOSTCALL* register_var_by_name)(void* cell, int32 type, const char* name);  // 0x94
  void* reserved98[2];
  void(HOSTCALL* read_token_var)(TokenVar* var);                           // 0xA0
  void(HOSTCALL* unregister_var_by_name)(const char* name);                // 0xA4
  void* reservedA8[9];
  NamedVarId(HOSTCALL* find_named_var)(const char* name);                  // 0xCC
  NamedVarId(HOSTCALL* register_named_var)(const char* name);              // 0xD0
  double(HOSTCALL* get_named_var)(NamedVarId id);                          // 0xD4
  void* reservedD8;
  void(HOSTCALL* set_named_var)(NamedVarId id, double value);              // 0xDC
  void* reservedE0[24];
  int32(HOSTCALL* register_key_handler)(KeyHandler handler, uint32 user);  // 0x140
  int32(HOSTCALL* unregister_key_handler)(KeyHandler handler, uint32 user);// 0x144
  void* reserved148[2];
};
#pragma pack(pop)

FRAME_AT(PanelServices, element_list_query, 0x60);
FRAME_AT(PanelServices, element_list_install, 0x64);
FRAME_AT(PanelServices, element_list_initialize, 0x68);
FRAME_AT(PanelServices, element_list_update, 0x6C);
FRAME_AT(PanelServices, element_list_generate, 0x70);
FRAME_AT(PanelServices, element_list_plot, 0x74);
FRAME_AT(PanelServices, element_list_erase, 0x78);
FRAME_AT(PanelServices, element_list_kill, 0x7C);
FRAME_AT(PanelServices, toggle_panel_window, 0x8C);
FRAME_AT(PanelServices, trigger_key_event, 0x90);
FRAME_AT(PanelServices, register_var_by_name, 0x94);
FRAME_AT(PanelServices, read_token_var, 0xA0);
FRAME_AT(PanelServices, unregister_var_by_name, 0xA4);
FRAME_AT(PanelServices, find_named_var, 0xCC);
FRAME_AT(PanelServices, register_named_var, 0xD0);
FRAME_AT(PanelServices, get_named_var, 0xD4);
FRAME_AT(PanelServices, set_named_var, 0xDC);
FRAME_AT(PanelServices, register_key_handler, 0x140);
FRAME_AT(PanelServices, unregister_key_handler, 0x144);
FRAME_SIZE(PanelServices, 0x150);

// Type codes for HostRegisterVarByName.
inline constexpr int32 kVarTypeCell = 19;
inline constexpr int32 kVarTypeTableAddress = 30;

}  // namespace frame
