# The light switches and the annunciator panels.
list(APPEND cockpit_shared_sources lights/annunciator.cpp lights/switch_records.cpp)
list(APPEND cockpit_main_sources lights/main_records.cpp)
list(APPEND cockpit_aux_sources lights/aux_records.cpp)
