# ServerZUL and ServerZULVC.
list(APPEND cockpit_shared_sources server/server.cpp)
list(APPEND cockpit_main_sources server/main_records.cpp)
list(APPEND cockpit_aux_sources server/aux_records.cpp)
