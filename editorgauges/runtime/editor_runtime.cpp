/*
 * Holds the non-template helpers that gauges call from their callbacks: reading tokens through the
 * host, setting image flags, forcing single-precision rounding, formatting text and binding the
 * sound library. The callback helpers keep no state and work on the element or list passed in. The
 * binding does keep its handle and entry points between calls, and release leaves them set, so
 * forget has to follow it before the binding is used again.
 */
#include "editor_runtime.h"

#include <cstdio>

namespace editorgauges {

void refresh_tokens(frame::PanelServices* services, frame::TokenVar* vars, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) services->read_token_var(&vars[i]);
}

double own(const frame::TokenVar& var) { return var.value.d; }

void show_when(ElementHeader* element, bool condition, Generation generation) {
  if (condition)
    element->image_flags &= ~frame::HiddenBit;
  else
    element->image_flags |= frame::HiddenBit;
  if (generation == Generation::Newer) element->image_flags |= frame::RefreshBit;
}

double image_when(ElementHeader* element, bool condition, Generation generation) {
  if (generation == Generation::Newer) element->image_flags |= frame::RefreshBit;
  return condition ? 0.0 : 1.0;
}

float single(double value) {
  volatile float f = static_cast<float>(value);
  return f;
}

float single(long double value) {
  // Narrows straight from long double, so the value is rounded once; passing through double first
  // could round twice.
  volatile float f = static_cast<float>(value);
  return f;
}

double as_double(double value) {
  volatile double d = value;
  return d;
}

double write_text(ElementHeader* element, const char* format, float value) {
  auto* text = reinterpret_cast<frame::TextString*>(element);
  const double shown = static_cast<double>(value);
  // snprintf counts the terminator in length, so a length of 8 shows at most 7 characters. With a
  // null buffer or zero length nothing is written, yet the value is still returned.
  if (text->text && text->length > 0) std::snprintf(text->text, text->length, format, shown);
  return shown;
}

void send_key_event(frame::PanelServices* services, uint32 event) {
  services->trigger_key_event(event, 0);
}

void SoundLibraryBinding::look_up(bool with_terminate) {
  play = handle ? platform::find_symbol(handle, "GaugePlaySound") : nullptr;
  stop = handle ? platform::find_symbol(handle, "GaugeStopSound") : nullptr;
  // With a false argument, terminate keeps whatever it held before.
  if (with_terminate)
    terminate = handle ? reinterpret_cast<TerminateFn>(platform::find_symbol(handle, "TerminateSounds"))
                       : nullptr;
}

void SoundLibraryBinding::bind_once(bool with_terminate) {
  if (!handle) handle = platform::load_named_library(kSoundLibraryName);
  look_up(with_terminate);
}

void SoundLibraryBinding::bind_always() {
  handle = platform::load_named_library(kSoundLibraryName);
  look_up(false);
}

void SoundLibraryBinding::rebind(bool with_terminate) {
  handle = platform::loaded_library(kSoundLibraryName);
  if (!handle) handle = platform::load_named_library(kSoundLibraryName);
  look_up(with_terminate);
}

void SoundLibraryBinding::terminate_sounds() {
  if (terminate) terminate();
}

void SoundLibraryBinding::release() {
  if (handle) platform::unload_library(handle);
}

void SoundLibraryBinding::forget() {
  handle = nullptr;
  play = nullptr;
  stop = nullptr;
  terminate = nullptr;
}

}  // namespace editorgauges
