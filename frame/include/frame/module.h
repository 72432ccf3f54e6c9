#pragma once
// What one module defines: its exported Linkage and ImportTable, and the one
// set of generic routines that all its gauges share.
#include "frame/services.h"

#if defined(_WIN32)
#define FRAME_EXPORT __declspec(dllexport)
#else
#define FRAME_EXPORT __attribute__((visibility("default")))
#endif

namespace frame {

inline constexpr uint32 kModuleId = 0x13;
inline constexpr uint32 kImportId = 0x0F;

// The generic element-list routines of one module. Each reads the first entry
// of the module's gauge list at the time of the call, takes that gauge's root
// element and hands it to the host operation of the same position.
template <auto& L, auto& I>
struct GenericRoutines {
  static ElementHeader* root() { return L.gauges[0]->element_list[0]; }
  static int32 HOSTCALL query() { return I.services->element_list_query(root()); }
  static int32 HOSTCALL install(uint32 arg) {
    return I.services->element_list_install(root(), arg);
  }
  static int32 HOSTCALL initialize() { return I.services->element_list_initialize(root()); }
  static int32 HOSTCALL update() { return I.services->element_list_update(root()); }
  static int32 HOSTCALL generate(uint32 arg) {
    return I.services->element_list_generate(root(), arg);
  }
  static int32 HOSTCALL draw() { return I.services->element_list_plot(root()); }
  static int32 HOSTCALL kill() { return I.services->element_list_kill(root()); }
};

// The routine slots of a header, filled from a module's generic routines or
// left null (modules that provide no routines).
struct RoutineSlots {
  GenericRoutine query = nullptr;
  GenericRoutineArg install = nullptr;
  GenericRoutine initialize = nullptr;
  GenericRoutine update = nullptr;
  GenericRoutineArg generate = nullptr;
  GenericRoutine draw = nullptr;
  GenericRoutine kill = nullptr;
};

template <typename G>
constexpr RoutineSlots routines_of() {
  return {G::query, G::install, G::initialize, G::update, G::generate, G::draw, G::kill};
}

constexpr LinkageHead linkage_head(uint32 host_version, ModuleRoutine init = nullptr,
                                   ModuleRoutine deinit = nullptr) {
  return {kModuleId, init, deinit, 0, 0, host_version};
}

constexpr ImportTableRecord import_table() { return {kImportId, nullptr, 0, 0}; }

}  // namespace frame

// Declares a module's two exported records, undecorated.
#define FRAME_DECLARE_MODULE_RECORDS(gauge_count)                                  \
  extern "C" {                                                                    \
  extern FRAME_EXPORT ::frame::LinkageRecord<gauge_count> Linkage;                \
  extern FRAME_EXPORT ::frame::ImportTableRecord ImportTable;                     \
  }
