# Chrono: one chain for both modules (only its buttons move in cockpit_aux).
list(APPEND cockpit_shared_sources chrono/chrono.cpp chrono/records.cpp)
