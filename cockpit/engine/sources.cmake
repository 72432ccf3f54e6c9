# Engine and fuel instruments, the systems automation and the system switches.
list(APPEND cockpit_main_sources engine/main_engine_records.cpp engine/main_systems_records.cpp)
list(APPEND cockpit_aux_sources engine/aux_engine_records.cpp engine/aux_systems_records.cpp)
