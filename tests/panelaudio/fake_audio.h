#pragma once
// A scripted stand-in for the sound class behind the audio layer: instances
// shared by path, playing for a set number of passes, with every device
// result settable.
#include <map>
#include <string>
#include <vector>

class cGaugeSoundClass {
 public:
  std::string path;
  int device = 0;
  int refs = 0;
  long volume = 0;      // what the buffer holds
  long volume_var = 0;  // the recorded volume variable
  long pan = 0;
  bool loop = false;
  bool playing = false;
  long position = 0;   // passes played
  long length = 3;     // passes a single play lasts
  int starts = 0;
};

namespace fake {
struct Script {
  std::map<std::string, long> lengths;  // by path; absent = 3 passes
  std::vector<std::string> missing;     // paths that fail to load
  long set_volume_result = 0;
  long set_pan_result = 0;
  long get_volume_result = 0;
  bool start_fails = false;
  long open_result = 0;
  int voice = 1;
};
Script& script();
std::vector<cGaugeSoundClass*>& instances();
cGaugeSoundClass* find(const std::string& path);
// One pass of playing time: single plays end after their length.
void advance();
int loads();
int opens();
std::vector<std::string>& errors();  // report_sound_error calls
void reset();
}  // namespace fake
