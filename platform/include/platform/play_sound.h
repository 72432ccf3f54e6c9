#pragma once
// Asynchronous playing of a wave file by name, as the gauges that click or
// fire do it: the path is relative to the host's working folder, the call
// returns at once, and a new request cuts off the sound still playing.
//
// Every request is also recorded before the system is asked, so that tests
// can see what a gauge played. Natively the record is one per process. On
// Windows, where each module file is self-contained, every image keeps its
// own (bounded), and a process-wide one is kept in the environment as text
// once a test host has switched it on, so a host can read what a module
// file it loaded has played.
#include <string>
#include <vector>

namespace platform {

// Starts playing the file, asynchronously and by file name (the system
// player's flags 0x20001, the same for every caller); false when the system
// could not start it. A missing file is the player's business: it may play
// its default sound or nothing.
bool play_wave_file(const char* path);

// Cuts off the sound still playing and returns once the system player has
// let it go. A host calls it before it exits: under Wine a player thread
// still ending while the process ends can take the whole process down with
// it, after every gauge has long been unloaded.
void stop_wave_files();

// ---- test hook ---------------------------------------------------------------
// Switches the process-wide record on (or off); either way it starts empty.
void share_play_log(bool on);
// The requests so far, oldest first (on Windows: the process-wide record
// while it is on, else this image's own).
std::vector<std::string> played_waves();
void clear_played_waves();

}  // namespace platform
