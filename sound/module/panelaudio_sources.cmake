# The engine sources of panelaudio: configuration, simulator-state monitor,
# the two gauges, the exported functions and the module records. Included by
# sound/CMakeLists.txt (and by the tests while the module is being assembled).
set(PANELAUDIO_ENGINE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
set(PANELAUDIO_ENGINE_INCLUDES
  ${PANELAUDIO_ENGINE_ROOT}/config ${PANELAUDIO_ENGINE_ROOT}/state
  ${PANELAUDIO_ENGINE_ROOT}/gauges ${PANELAUDIO_ENGINE_ROOT}/exports
  ${PANELAUDIO_ENGINE_ROOT}/errors)
# Gauge logic over the audio layer (audio_ops.h); no dependency on the class.
set(PANELAUDIO_ENGINE_SOURCES
  ${PANELAUDIO_ENGINE_ROOT}/config/engine_state.cpp
  ${PANELAUDIO_ENGINE_ROOT}/config/named_var_slot.cpp
  ${PANELAUDIO_ENGINE_ROOT}/config/sound_config.cpp
  ${PANELAUDIO_ENGINE_ROOT}/state/monitor.cpp
  ${PANELAUDIO_ENGINE_ROOT}/state/sim_link.cpp
  ${PANELAUDIO_ENGINE_ROOT}/gauges/sound_gauge.cpp
  ${PANELAUDIO_ENGINE_ROOT}/gauges/debugger_gauge.cpp
  ${PANELAUDIO_ENGINE_ROOT}/module/records.cpp)
# The audio layer over cGaugeSoundClass, and the exported functions.
set(PANELAUDIO_CLASS_SOURCES
  ${PANELAUDIO_ENGINE_ROOT}/gauges/class_ops.cpp
  ${PANELAUDIO_ENGINE_ROOT}/exports/exports.cpp)
# Resource script with the manifest that binds the client library (Windows).
set(PANELAUDIO_ENGINE_RESOURCES ${PANELAUDIO_ENGINE_ROOT}/module/panelaudio.rc)
