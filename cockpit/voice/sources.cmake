# bitching_betty (cockpit_main) and Warning (both modules).
list(APPEND cockpit_main_sources voice/voice.cpp voice/main_records.cpp)
list(APPEND cockpit_aux_sources voice/aux_records.cpp)
