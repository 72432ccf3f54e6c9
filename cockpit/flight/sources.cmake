# The flight instruments: AOA (and cockpit_main's air-data sample), Compass,
# VSI, G, Radalt, Stall, Altimeter, airspeed / Airspeed, Ai, and Trims in
# cockpit_aux.
list(APPEND cockpit_shared_sources flight/flight.cpp flight/aoa_records.cpp
     flight/dial_records.cpp flight/altimeter_records.cpp flight/ai_records.cpp)
list(APPEND cockpit_aux_sources flight/trims_records.cpp)
