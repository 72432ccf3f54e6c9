# AP, the autopilot panel of both modules.
list(APPEND cockpit_shared_sources autopilot/knobs.cpp)
list(APPEND cockpit_main_sources autopilot/main_panel.cpp autopilot/main_records.cpp)
list(APPEND cockpit_aux_sources autopilot/aux_panel.cpp autopilot/aux_records.cpp)
