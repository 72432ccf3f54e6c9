# Navigation and radios: Comnav, DME, Hsi, gpssel (cockpit_main), the audio
# selectors and Marker.
list(APPEND cockpit_shared_sources nav/nav.cpp nav/comnav_records.cpp nav/hsi_records.cpp
     nav/panel_records.cpp)
list(APPEND cockpit_main_sources nav/main_records.cpp)
list(APPEND cockpit_aux_sources nav/aux_records.cpp)
