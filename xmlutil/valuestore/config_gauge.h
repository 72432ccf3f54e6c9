/*
 * Declares the config gauge's callback and module hooks, whose addresses the module's records
 * hold.
 */
#pragma once
#include "frame/builders.h"

FRAME_DECLARE_MODULE_RECORDS(1)

namespace valuestore {
void HOSTCALL config_callback(frame::GaugeHeader* gauge, frame::int32 message, frame::uint32 extra);
void HOSTCALL module_init();
void HOSTCALL module_deinit();
}  // namespace valuestore
