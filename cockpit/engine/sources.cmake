# Engine and fuel instruments, the systems automation and the system switches.
list(APPEND cockpit_main_sources engine/main_systems_records.cpp)
