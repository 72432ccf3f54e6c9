# The head-up displays and their switches: HUD, hud_control_panel, Hudsel,
# HudSwitch, Avionic and the virtual-cockpit HUD buttons.
list(APPEND cockpit_shared_sources hud/hud.cpp)
list(APPEND cockpit_main_sources hud/main_hud_records.cpp hud/main_records.cpp)

list(APPEND cockpit_aux_sources hud/aux_hud_records.cpp hud/aux_records.cpp)
