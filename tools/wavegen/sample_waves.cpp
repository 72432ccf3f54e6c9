// The sample aircraft's waves, one record each. The loops (engine_run,
// gear_horn) hold whole cycles of every tone they use and do not fade, so
// that the engine's loop does not click at its seam.
#include "wavegen.h"

namespace wavegen {

namespace {

// One stroke of a cabin chime: a bell-like sine with a quick rise and a long
// fall, and its octave quieter above it.
std::vector<Tone> chime(double start_ms, double hz) {
  Envelope bell{.attack_ms = 8, .hold_ms = 40, .release_ms = 700};
  return {
      {.shape = Shape::Sine,
       .start_hz = hz,
       .level = 0.45,
       .start_ms = start_ms,
       .length_ms = 760,
       .envelope = bell},
      {.shape = Shape::Sine,
       .start_hz = 2 * hz,
       .level = 0.12,
       .start_ms = start_ms,
       .length_ms = 760,
       .envelope = bell},
  };
}

std::vector<Tone> strokes(std::initializer_list<std::pair<double, double>> at_hz) {
  std::vector<Tone> out;
  for (auto [at, hz] : at_hz)
    for (Tone& t : chime(at, hz)) out.push_back(t);
  return out;
}

const std::vector<Wave> kPetrel = {
    // The starter winds up: a whine rising under a growing rush of air.
    {.file = "engine_start.wav",
     .length_ms = 3000,
     .tones = {{.shape = Shape::Sine,
                .start_hz = 180,
                .end_hz = 1400,
                .level = 0.35,
                .envelope = {.attack_ms = 600}},
               {.shape = Shape::Triangle,
                .start_hz = 60,
                .end_hz = 110,
                .level = 0.2,
                .envelope = {.attack_ms = 300}},
               {.shape = Shape::Noise,
                .level = 0.35,
                .envelope = {.attack_ms = 2500},
                .lowpass_hz = 900,
                .seed = 11}}},
    // Light-off to idle: the turbine's note climbs to where the run loop
    // holds it.
    {.file = "engine_spool.wav",
     .length_ms = 2500,
     .tones = {{.shape = Shape::Sine, .start_hz = 1400, .end_hz = 2400, .level = 0.3},
               {.shape = Shape::Triangle, .start_hz = 110, .end_hz = 150, .level = 0.25},
               {.shape = Shape::Noise, .level = 0.4, .lowpass_hz = 1500, .seed = 12}}},
    // The running engine, looped: 2 s holds whole cycles of 2400 and 150 Hz.
    {.file = "engine_run.wav",
     .length_ms = 2000,
     .tones = {{.shape = Shape::Sine, .start_hz = 2400, .level = 0.22},
               {.shape = Shape::Triangle, .start_hz = 150, .level = 0.25},
               {.shape = Shape::Noise, .level = 0.4, .lowpass_hz = 1500, .seed = 13}}},
    // Fuel off: the note falls away and the rush dies.
    {.file = "engine_shutdown.wav",
     .length_ms = 4000,
     .tones = {{.shape = Shape::Sine,
                .start_hz = 2400,
                .end_hz = 120,
                .level = 0.3,
                .envelope = {.hold_ms = 1000, .release_ms = 3000}},
               {.shape = Shape::Triangle,
                .start_hz = 150,
                .end_hz = 40,
                .level = 0.25,
                .envelope = {.hold_ms = 500, .release_ms = 3500}},
               {.shape = Shape::Noise,
                .level = 0.4,
                .envelope = {.hold_ms = 300, .release_ms = 3700},
                .lowpass_hz = 1200,
                .seed = 14}}},
    // The gear warning horn, looped: a hard 440 Hz square, a quarter second
    // on and a quarter second off.
    {.file = "gear_horn.wav",
     .length_ms = 1000,
     .tones = {{.shape = Shape::Square,
                .start_hz = 440,
                .level = 0.4,
                .gate = {.on_ms = 250, .off_ms = 250}}}},
    // A toggle switch: a short dry tick.
    {.file = "switch_click.wav",
     .length_ms = 40,
     .tones = {{.shape = Shape::Noise,
                .level = 0.7,
                .envelope = {.attack_ms = 1, .hold_ms = 3, .release_ms = 15},
                .seed = 21},
               {.shape = Shape::Sine,
                .start_hz = 1800,
                .level = 0.3,
                .envelope = {.attack_ms = 1, .hold_ms = 2, .release_ms = 10}}}},
    // Three cabin announcements, told apart by their chimes: high-low, three
    // rising strokes, and a low double stroke.
    {.file = "cabin_welcome.wav", .length_ms = 1600, .tones = strokes({{0, 880}, {650, 698}})},
    {.file = "cabin_seatbelt.wav",
     .length_ms = 1900,
     .tones = strokes({{0, 587}, {450, 740}, {900, 880}})},
    {.file = "cabin_descent.wav", .length_ms = 1400, .tones = strokes({{0, 440}, {300, 440}})},
};

}  // namespace

const std::vector<Wave>* wave_set(const std::string& name) {
  if (name == "petrel") return &kPetrel;
  return nullptr;
}

}  // namespace wavegen
