#pragma once
// Scenario files: a small line language that drives the stand-in host (see
// docs/scenario.md). Subsystems add commands and conditions of their own with
// a static ScenarioExtension.
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/host.h"
#include "bench/soak.h"

namespace bench {

class Scenario;

// One line split into words; quoted words keep their blanks and escapes.
struct Line {
  std::string file;
  int number = 0;
  std::vector<std::string> words;
};

struct ScenarioError {
  std::string message;
};

using CommandFn = std::function<void(Scenario&, const Line&)>;
// A condition: returns whether it holds and describes what it saw.
using ConditionFn =
    std::function<bool(Scenario&, const std::vector<std::string>& words, std::string& seen)>;

struct ScenarioExtension {
  ScenarioExtension(std::map<std::string, CommandFn> commands,
                    std::map<std::string, ConditionFn> conditions = {});
};

struct ScenarioOptions {
  std::string modules_dir;                 // where "module NAME" looks
  std::map<std::string, std::string> module_paths;  // NAME=PATH overrides
  std::map<std::string, std::string> settings;      // --set KEY=VALUE, for extensions
  bool echo_commands = true;
};

class Scenario {
 public:
  Scenario(Host& host, std::ostream& trace, ScenarioOptions options);
  // Runs a file; false after the first failed expectation or error, which is
  // reported on the trace with file and line.
  bool run_file(const std::string& path);
  bool run_text(const std::string& text, const std::string& name = "<text>");
  // Runs the whole file `cycles` times as one soak (panelbench soak).
  bool soak_file(const std::string& path, long cycles);
  // The table of the last `repeat` block or soak run.
  const SoakResult* last_soak() const { return last_soak_ ? &*last_soak_ : nullptr; }

  Host& host() { return host_; }
  std::ostream& out() { return out_; }
  const ScenarioOptions& options() const { return options_; }
  Placement* placement(const std::string& alias);
  std::string module_path(const std::string& name) const;
  // Where later `module NAME` lines load NAME from: the copy `install` made
  // instead of the built file.
  void set_installed_path(const std::string& name, const std::string& path) {
    installed_[name] = path;
  }

  // Parses numbers as the language writes them: decimal, 0x hex, inf, nan.
  static double number(const std::string& word);
  static uint32 unsigned_number(const std::string& word);
  bool condition(const std::vector<std::string>& words, std::string& seen);
  // seen OP wanted, for OP one of == != < <= > >= and ~= (within 1e-6).
  static bool compare(double seen, const std::string& op, double wanted);
  [[noreturn]] static void fail(const std::string& message);

  // Extension state, keyed by extension name.
  std::map<std::string, std::shared_ptr<void>> extension_state;

 private:
  void execute(const Line& line);
  // Runs lines [begin, end); a `repeat N` line runs its block up to the
  // matching `end` N times. False after the first failure.
  bool run_lines(const std::vector<Line>& lines, size_t begin, size_t end);
  bool run_line(const Line& line);
  bool repeat(const std::vector<Line>& block, size_t begin, size_t end, long cycles,
              const std::string& name);
  static size_t block_end(const std::vector<Line>& lines, size_t repeat_line);
  bool read_file(const std::string& path, std::string& text);
  bool parse(const std::string& text, const std::string& name, std::vector<Line>& lines);
  Host& host_;
  bool quiet_ = false;  // the cycles of a repeat after the first
  std::optional<SoakResult> last_soak_;
  std::map<std::string, std::string> installed_;
  std::ostream& out_;
  ScenarioOptions options_;
};

std::vector<Line> split_lines(const std::string& text, const std::string& file);
std::string unescape(const std::string& text);

}  // namespace bench
