#pragma once
namespace bench {
// Windows: a thread of the stand-in host closes every message box of its
// process (logging caption and text), so that a box never waits for a click
// that no one will give. Natively boxes only go to the log; this does nothing.
void start_box_closer();
// Stops the closer and waits for its thread, so that no thread of the host's
// is still running, or just ending, when the process ends.
void stop_box_closer();
}  // namespace bench
