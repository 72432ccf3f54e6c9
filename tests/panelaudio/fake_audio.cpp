/*
 * Implements the audio layer over plain heap objects, so the engine runs without a sound device.
 * Loading shares instances through one global list, start and stop change flags on them, and
 * advance moves single plays on by a pass. The global script chooses the results handed back,
 * while counters and an error list record calls for the tests. Because all this state is global,
 * reset must run between tests.
 */
#include "fake_audio.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

#include "audio_ops.h"

namespace fake {
namespace {
Script g_script;
std::vector<cGaugeSoundClass*> g_list;
int g_loads = 0, g_opens = 0;
std::vector<std::string> g_errors;
}  // namespace

Script& script() { return g_script; }
std::vector<cGaugeSoundClass*>& instances() { return g_list; }
int loads() { return g_loads; }
int opens() { return g_opens; }
std::vector<std::string>& errors() { return g_errors; }

cGaugeSoundClass* find(const std::string& path) {
  for (auto* s : g_list)
    if (strcasecmp(s->path.c_str(), path.c_str()) == 0) return s;
  return nullptr;
}

void advance() {
  // Loops never advance. With length 3, a play started at position 0 ends on the third call and
  // keeps position 3 until start rewinds it.
  for (auto* s : g_list)
    if (s->playing && !s->loop && ++s->position >= s->length) s->playing = false;
}

void reset() {
  for (auto* s : g_list) delete s;
  g_list.clear();
  g_script = Script{};
  g_loads = g_opens = 0;
  g_errors.clear();
}
}  // namespace fake

namespace panelaudio::audio {

Sound* load_file(const char* path, int device) {
  // Counts every attempt, including shared and failed loads.
  ++fake::g_loads;
  if (auto* s = fake::find(path)) {
    ++s->refs;
    return s;
  }
  auto& missing = fake::g_script.missing;
  // Matched exactly, case included, unlike find. A path already in the list never gets this far.
  if (std::find(missing.begin(), missing.end(), path) != missing.end()) return nullptr;
  auto* s = new cGaugeSoundClass;
  s->path = path;
  s->device = device;
  s->refs = 1;
  auto it = fake::g_script.lengths.find(path);
  if (it != fake::g_script.lengths.end()) s->length = it->second;
  fake::g_list.push_back(s);
  return s;
}
bool in_list(Sound* s) {
  return s && std::find(fake::g_list.begin(), fake::g_list.end(), s) != fake::g_list.end();
}
int playing(Sound* s) { return s && s->playing ? 1 : 0; }
int status(Sound* s) { return s && s->playing ? (s->loop ? 5 : 1) : 0; }
long get_volume(Sound* s, long* out) {
  // A scripted failure leaves *out untouched.
  if (fake::g_script.get_volume_result) return fake::g_script.get_volume_result;
  *out = s->volume;
  return 0;
}
long get_pan(Sound* s, long* out) {
  *out = s->pan;
  return 0;
}
long set_volume(Sound* s, long v) {
  if (fake::g_script.set_volume_result) return fake::g_script.set_volume_result;
  s->volume = std::clamp(v, -10000L, 0L);
  // Records the unclamped request: -20000 gives volume -10000 but volume_var -20000, which
  // unmute_all then skips as out of range.
  s->volume_var = v;
  return 0;
}
long set_pan(Sound* s, long p) {
  if (fake::g_script.set_pan_result) return fake::g_script.set_pan_result;
  s->pan = std::clamp(p, -10000L, 10000L);
  return 0;
}
bool start(Sound* s, bool loop) {
  if (fake::g_script.start_fails) return false;
  if (s->position >= s->length) s->position = 0;  // an ended play rewinds itself
  s->playing = true;
  s->loop = loop;
  ++s->starts;
  return true;
}
void stop(Sound* s, bool rewind) {
  s->playing = false;
  if (rewind) s->position = 0;
}
void release(Sound* s) {
  if (!s || --s->refs > 0) return;
  auto& l = fake::g_list;
  // Leaves the list before deletion, so no lookup meets a freed instance.
  l.erase(std::find(l.begin(), l.end(), s));
  delete s;
}
void mute_all() {
  // volume_var is left alone, so unmute_all can restore from it.
  for (auto* s : fake::g_list) s->volume = -10000;
}
void unmute_all() {
  for (auto* s : fake::g_list)
    if (s->volume_var >= -10000 && s->volume_var <= 0) s->volume = s->volume_var;
}
long open_devices() {
  ++fake::g_opens;
  return fake::g_script.open_result;
}
int voice_available() { return fake::g_script.voice; }
void close_devices() {
  // Frees regardless of refs; counters and errors survive for checks after teardown.
  for (auto* s : fake::g_list) delete s;
  fake::g_list.clear();
}
void set_captions(void*) {}
void report_sound_error(long code, const char* wave, int32 command) {
  char text[400];
  std::snprintf(text, sizeof text, "0x%lx %s %d", static_cast<unsigned long>(code), wave,
                static_cast<int>(command));
  fake::g_errors.push_back(text);
}

}  // namespace panelaudio::audio
