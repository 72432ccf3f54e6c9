# The flight instruments: AOA (and cockpit_main's air-data sample), Compass,
# VSI, G, Altimeter, airspeed / Airspeed, Radalt, Stall, Ai and Trims.
list(APPEND cockpit_shared_sources flight/flight.cpp flight/aoa_records.cpp)
