/*
 * Reads scenario scripts and carries them out line by line against a Host. Text is split into
 * lines of words, run_lines walks them and expands repeat blocks, and run_line hands each
 * remaining line to execute, which drives the host or asks condition for a verdict. Errors travel
 * as a thrown ScenarioError up to the nearest line runner, which prints FAIL with file and line
 * and turns it into false, ending the run. Words not built in are looked up in two registries that
 * ScenarioExtension objects fill, so those objects must be constructed before a script uses their
 * words.
 */
#include "bench/scenario.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/play_sound.h"

namespace bench {
namespace {

// The map lives inside the function because extensions are global objects in other source files,
// whose construction order is not fixed. The first one to register creates the map, so it exists
// whichever comes first. The same holds for the conditions below.
std::map<std::string, CommandFn>& extra_commands() {
  static std::map<std::string, CommandFn> m;
  return m;
}
std::map<std::string, ConditionFn>& extra_conditions() {
  static std::map<std::string, ConditionFn> m;
  return m;
}

// Names are tried first, over 0 to kLastMessage inclusive. A word that matches none must be a
// number, which may also lie beyond that range.
int32 message_number(const std::string& word) {
  for (int32 m = 0; m <= frame::kLastMessage; ++m)
    if (message_name(m) == word) return m;
  return static_cast<int32>(Scenario::number(word));
}

}  // namespace

// Shared by the conditions that take an operator. Two NaN values count as equal, unlike in plain
// C++, so a script can expect nan. An unknown operator raises an error, not a false result.
bool Scenario::compare(double seen, const std::string& op, double wanted) {
  if (op == "==") return seen == wanted || (std::isnan(seen) && std::isnan(wanted));
  // NaN equals NaN here, so it must not also differ from it.
  if (op == "!=") return !compare(seen, "==", wanted);
  if (op == "<") return seen < wanted;
  if (op == "<=") return seen <= wanted;
  if (op == ">") return seen > wanted;
  if (op == ">=") return seen >= wanted;
  // The tolerance is absolute, whatever the size of the values: 1.0000005 passes against 1,
  // 1.00001 does not.
  if (op == "~=") return std::fabs(seen - wanted) <= 1e-6;
  Scenario::fail("unknown comparison " + op);
}

namespace {

std::string lname(const std::string& word) {
  if (word.rfind("L:", 0) != 0) Scenario::fail("expected an L: variable, got " + word);
  return word.substr(2);
}

// Checks a minimum only; extra words pass. The count includes the word in w[0], which is the
// command in execute but the condition's name in condition, where expect has already been taken
// off.
void need(const std::vector<std::string>& w, size_t n, const char* usage) {
  if (w.size() < n) Scenario::fail(std::string("usage: ") + usage);
}

// A word as the trace shows it: control characters escaped, quoted when it
// holds blanks or is empty.
std::string printable(const std::string& w) {
  std::string out;
  bool quote = w.empty();
  for (char c : w) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c == '"')
      out += "\\\"";
    else
      out += c;
    // An inner quote mark forces quoting too: a"b is shown as "a\"b".
    quote |= c == ' ' || c == '"' || c == '\n' || c == '\r' || c == '\t';
  }
  return quote ? "\"" + out + "\"" : out;
}

}  // namespace

// The entries move into the registries and outlive this object. A name registered a second time
// replaces the first, and as the order between source files is not fixed, names must be unique
// across extensions.
ScenarioExtension::ScenarioExtension(std::map<std::string, CommandFn> commands,
                                     std::map<std::string, ConditionFn> conditions) {
  for (auto& [k, v] : commands) extra_commands()[k] = std::move(v);
  for (auto& [k, v] : conditions) extra_conditions()[k] = std::move(v);
}

std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      char n = text[++i];
      switch (n) {
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case '0':
          out += '\0';
          break;
        default:
          out += n;
          break;
      }
    } else {
      out += c;
    }
  }
  return out;
}

// Lines without words are dropped, but number counts them too, so messages point at the right
// place in the file. Each Line kept has at least one word, which lets execute, run_lines and
// block_end read words[0] unchecked.
std::vector<Line> split_lines(const std::string& text, const std::string& file) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    Line line{file, number, {}};
    size_t i = 0;
    while (i < raw.size()) {
      char c = raw[i];
      // A carriage return counts as a blank, so files with Windows line ends, which read_file
      // passes on unchanged, split the same way.
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        // A comment starts only where a word could start. In a#b the mark is part of the word,
        // because an unquoted word runs on to the next blank.
        break;
      } else if (c == '"') {
        std::string word;
        ++i;
        while (i < raw.size() && raw[i] != '"') {
          // The backslash and the character after it are both copied as they stand, so an escaped
          // quote does not end the word. Decoding waits for unescape, once the end of the word is
          // known.
          if (raw[i] == '\\' && i + 1 < raw.size()) word += raw[i++];
          word += raw[i++];
        }
        if (i >= raw.size())
          Scenario::fail(file + ":" + std::to_string(number) + ": unclosed quote");
        ++i;
        line.words.push_back(unescape(word));
      } else {
        size_t j = i;
        while (j < raw.size() && raw[j] != ' ' && raw[j] != '\t' && raw[j] != '\r') ++j;
        // Unquoted words are not unescaped, so backslashes in a bare path survive.
        line.words.push_back(raw.substr(i, j - i));
        i = j;
      }
    }
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

Scenario::Scenario(Host& host, std::ostream& trace, ScenarioOptions options)
    : host_(host), out_(trace), options_(std::move(options)) {}

// Control does not come back from here. Functions that end in a call to fail, such as compare and
// block_end, rely on that instead of returning a value.
void Scenario::fail(const std::string& message) { throw ScenarioError{message}; }

// Accepts decimal, 0x hexadecimal, and the words inf, +inf, -inf and nan. Because the result is a
// double, whole numbers are exact only up to 2^53.
double Scenario::number(const std::string& w) {
  if (w == "inf" || w == "+inf") return INFINITY;
  if (w == "-inf") return -INFINITY;
  if (w == "nan") return NAN;
  char* end = nullptr;
  double v;
  if (w.size() > 2 && (w.rfind("0x", 0) == 0 || w.rfind("0X", 0) == 0))
    v = static_cast<double>(std::strtoull(w.c_str() + 2, &end, 16));
  else
    v = std::strtod(w.c_str(), &end);
  // The whole word must be used up: 12x stops at the x and is refused, and so is an empty word.
  if (w.empty() || (end && *end)) fail("not a number: " + w);
  return v;
}

// Negative input passes through int32 first, as converting a negative double straight to an
// unsigned type is undefined. So -1 gives 4294967295, the same bits as 0xFFFFFFFF.
uint32 Scenario::unsigned_number(const std::string& w) {
  double v = number(w);
  return v < 0 ? static_cast<uint32>(static_cast<int32>(v)) : static_cast<uint32>(v);
}

Placement* Scenario::placement(const std::string& alias) {
  Placement* p = host_.placement(alias);
  if (!p) fail("no gauge placed as " + alias);
  return p;
}

// An explicit entry in module_paths wins. Otherwise the name and the platform's suffix are joined
// to modules_dir, or to the current folder when that is not set.
std::string Scenario::module_path(const std::string& name) const {
  auto it = options_.module_paths.find(name);
  if (it != options_.module_paths.end()) return it->second;
  std::string dir = options_.modules_dir.empty() ? "." : options_.modules_dir;
  return dir + "/" + name + kModuleSuffix;
}

// Returns the verdict and leaves in seen what was found, for the message of a failed expect or
// until. False means the expectation does not hold, while a malformed condition throws. The
// distinction matters to until, which keeps running frames on false but stops at once on an error.
bool Scenario::condition(const std::vector<std::string>& w, std::string& seen) {
  need(w, 1, "expect CONDITION");
  const std::string& what = w[0];
  if (what.rfind("L:", 0) == 0) {
    need(w, 3, "expect L:NAME OP VALUE");
    std::optional<double> v = host_.named(lname(what));
    seen = v ? format_value(*v) : "no such variable";
    // A variable that does not exist fails under every operator, != included.
    return v && compare(*v, w[1], number(w[2]));
  }
  if (what == "exists" || what == "missing") {
    need(w, 2, "expect exists|missing L:NAME");
    bool there = host_.find_named(lname(w[1])) != 0;
    seen = there ? "exists" : "missing";
    return there == (what == "exists");
  }
  if (what == "event" || what == "no-event") {
    need(w, 2, "expect event EVENT [VALUE]");
    uint32 ev = unsigned_number(w[1]);
    int count = 0;
    // Only events sent by a module count; those the script raises with key do not satisfy the
    // condition. Without a VALUE any value matches.
    for (const KeyEvent& k : host_.key_events())
      if (k.from_module && k.event == ev && (w.size() < 3 || k.value == unsigned_number(w[2])))
        ++count;
    seen = std::to_string(count) + " such events";
    return (count > 0) == (what == "event");
  }
  if (what == "events") {
    need(w, 3, "expect events OP COUNT");
    size_t count = 0;
    for (const KeyEvent& k : host_.key_events()) count += k.from_module;
    seen = std::to_string(count);
    return compare(static_cast<double>(count), w[1], number(w[2]));
  }
  if (what == "var") {
    need(w, 4, "expect var NAME OP VALUE");
    auto it = host_.registered_vars().find(w[1]);
    // A name no gauge registered has no value to differ from V either: a
    // misspelt name must fail the line, not pass every `!=`.
    if (it == host_.registered_vars().end()) {
      seen = "not registered";
      return false;
    }
    int32 cell = *static_cast<int32*>(it->second.cell);
    seen = std::to_string(cell);
    return compare(cell, w[2], number(w[3]));
  }
  if (what == "registered" || what == "unregistered") {
    need(w, 2, "expect registered|unregistered NAME");
    bool there = host_.registered_vars().count(w[1]) != 0;
    seen = there ? "registered" : "not registered";
    return there == (what == "registered");
  }
  if (what == "element" || what == "element.y" || what == "element.angle") {
    need(w, 5, "expect element ALIAS INDEX OP VALUE");
    Placement* p = placement(w[1]);
    size_t i = static_cast<size_t>(number(w[2]));
    const std::vector<double>& values = what == "element"     ? p->values
                                        : what == "element.y" ? p->values_y
                                                              : p->values_angle;
    // Out of range is an error here, not a false result, so until cannot be used to wait for the
    // first frame to fill these values.
    if (i >= values.size())
      fail("gauge " + w[1] + " has no element " + w[2] + " (run a frame first)");
    seen = format_value(values[i]);
    return compare(values[i], w[3], number(w[4]));
  }
  if (what == "text") {
    need(w, 4, "expect text ALIAS INDEX TEXT");
    Placement* p = placement(w[1]);
    size_t i = static_cast<size_t>(number(w[2]));
    std::vector<frame::ElementHeader*> chain = chain_of(root_element(p->header));
    if (i >= chain.size() || chain[i]->kind != frame::KindTextString)
      fail("element " + w[2] + " of " + w[1] + " is no text");
    // The cast is valid only because the kind was checked just above.
    auto* t = reinterpret_cast<frame::TextString*>(chain[i]);
    seen = t->text ? "\"" + std::string(t->text) + "\"" : "no buffer";
    // The null test must come first, since building a string from a null pointer is undefined.
    return t->text && std::string(t->text) == w[3];
  }
  if (what == "hidden" || what == "shown") {
    need(w, 3, "expect hidden|shown ALIAS INDEX");
    Placement* p = placement(w[1]);
    size_t i = static_cast<size_t>(number(w[2]));
    std::vector<frame::ElementHeader*> chain = chain_of(root_element(p->header));
    if (i >= chain.size()) fail("gauge " + w[1] + " has no element " + w[2]);
    bool hidden = (chain[i]->image_flags & frame::HiddenBit) != 0;
    seen = hidden ? "hidden" : "shown";
    return hidden == (what == "hidden");
  }
  if (what == "file") {
    need(w, 3, "expect file PATH exists|missing|contains|lacks|== [TEXT]");
    std::string content;
    bool there = platform::read_file(w[1], content);
    const std::string& op = w[2];
    if (op == "exists" || op == "missing") {
      seen = there ? "exists" : "missing";
      return there == (op == "exists");
    }
    need(w, 4, "expect file PATH contains|lacks|== TEXT");
    // A missing file fails all three text tests. Without this, lacks would pass on a file that was
    // never written.
    if (!there) {
      seen = "missing";
      return false;
    }
    // Only the message is cut to 400 characters; the tests below search the whole content.
    seen = content.size() > 400 ? content.substr(0, 400) + "..." : content;
    if (op == "contains") return content.find(w[3]) != std::string::npos;
    if (op == "lacks") return content.find(w[3]) == std::string::npos;
    if (op == "==") return content == w[3];
    fail("unknown file test " + op);
  }
  if (what == "growth") {
    need(w, 4, "expect growth MEASURE OP VALUE");
    // The figures are those of the repeat block that finished last. With nested blocks, a line
    // after the outer end sees the outer block's growth.
    if (!last_soak_) fail("no repeat block has run yet");
    for (Measure m : kMeasures)
      if (w[1] == measure_word(m)) {
        const double g = last_soak_->growth_of(m);
        seen = format_value(g) + " a cycle";
        return compare(g, w[2], number(w[3]));
      }
    fail("unknown measure " + w[1]);
  }
  // Reached only when no built-in name matched, so an extension cannot replace a built-in
  // condition. It receives w with its own name still in w[0].
  auto it = extra_conditions().find(what);
  if (it != extra_conditions().end()) return it->second(*this, w, seen);
  fail("unknown condition " + what);
}

void Scenario::execute(const Line& line) {
  const auto& w = line.words;
  const std::string& cmd = w[0];
  std::vector<std::string> rest(w.begin() + 1, w.end());
  if (cmd == "module") {
    need(w, 2, "module NAME [PATH]");
    auto installed = installed_.find(w[1]);
    // A path on the line wins over the copy recorded by set_installed_path, which wins over the
    // configured or default place.
    std::string path = w.size() > 2                    ? w[2]
                       : installed != installed_.end() ? installed->second
                                                       : module_path(w[1]);
    if (!host_.load(w[1], path)) fail(host_.error());
  } else if (cmd == "place") {
    need(w, 3, "place MODULE GAUGE [as ALIAS] [params TEXT]");
    std::string alias;
    // Optional, so that a gauge placed without params can be told from one placed with an empty
    // text.
    std::optional<std::string> params;
    for (size_t i = 3; i + 1 < w.size(); i += 2) {
      if (w[i] == "as")
        alias = w[i + 1];
      else if (w[i] == "params")
        params = w[i + 1];
      else
        fail("unknown place option " + w[i]);
    }
    if (!host_.place(w[1], w[2], alias, params)) fail(host_.error());
  } else if (cmd == "params") {
    need(w, 3, "params ALIAS TEXT");
    host_.set_parameters(placement(w[1]), w[2]);
  } else if (cmd == "set") {
    need(w, 3, "set L:NAME VALUE | set T:TOKEN [int] VALUE");
    if (w[1].rfind("T:", 0) == 0) {
      uint32 id = unsigned_number(w[1].substr(2));
      if (w[2] == "int") {
        need(w, 4, "set T:TOKEN int VALUE");
        int32 bits;
        if (!Host::integer_cell(number(w[3]), bits))
          fail("an integer token holds whole numbers from -2147483648 to 4294967295, not " + w[3]);
        host_.set_token_int(id, bits);
      } else {
        host_.set_token(id, number(w[2]));
      }
    } else if (auto it = extra_commands().find("set " + w[1].substr(0, 2));
               it != extra_commands().end()) {
      // Kinds of variable an extension keeps (A: simulation variables).
      it->second(*this, line);
    } else {
      host_.set_named(lname(w[1]), number(w[2]));
    }
  } else if (cmd == "frames") {
    need(w, 2, "frames N");
    for (long n = static_cast<long>(number(w[1])); n > 0; --n) host_.frame();
  } else if (cmd == "frame-ms") {
    need(w, 2, "frame-ms MS");
    host_.set_frame_ms(number(w[1]));
  } else if (cmd == "advance") {
    need(w, 2, "advance MS");
    host_.advance_ms(number(w[1]));
  } else if (cmd == "message") {
    need(w, 3, "message ALIAS NAME|NUMBER [EXTRA]");
    host_.send(placement(w[1]), message_number(w[2]), w.size() > 3 ? unsigned_number(w[3]) : 0);
  } else if (cmd == "click" && (w.size() < 2 || w[1].find('@') == std::string::npos)) {
    // click SECTION@X,Y ... is the panel's: a click in a window.
    need(w, 4, "click ALIAS X Y");
    if (!host_.click(placement(w[1]), static_cast<int32>(number(w[2])),
                     static_cast<int32>(number(w[3]))))
      fail("the click at " + w[2] + "," + w[3] + " hits no area of " + w[1]);
  } else if (cmd == "key") {
    need(w, 2, "key EVENT [VALUE]");
    host_.host_key_event(unsigned_number(w[1]), w.size() > 2 ? unsigned_number(w[2]) : 0);
  } else if (cmd == "kill") {
    need(w, 2, "kill ALIAS");
    host_.kill(placement(w[1]));
  } else if (cmd == "unload") {
    need(w, 2, "unload MODULE");
    host_.unload(w[1]);
  } else if (cmd == "file") {
    need(w, 3, "file PATH TEXT");
    if (!platform::replace_file(w[1], w[2])) fail("cannot write " + w[1]);
  } else if (cmd == "mkdir") {
    need(w, 2, "mkdir PATH");
    std::error_code ec;
    std::filesystem::create_directories(platform::native_path(w[1]), ec);
    if (ec) fail("cannot create " + w[1]);
  } else if (cmd == "remove") {
    need(w, 2, "remove PATH");
    platform::remove_file(w[1]);
  } else if (cmd == "expect") {
    std::string seen;
    if (!condition(rest, seen)) fail("expectation failed, saw " + seen);
  } else if (cmd == "until") {
    // until CONDITION within N: frames until it holds, at most N.
    if (w.size() < 4 || w[w.size() - 2] != "within") fail("usage: until CONDITION within N");
    std::vector<std::string> cond(w.begin() + 1, w.end() - 2);
    long limit = static_cast<long>(number(w.back()));
    std::string seen;
    long n = 0;
    // The condition is tested before the first frame, so one that already holds reports 0 frames.
    // With a limit of 3, at most three frames run and the condition is tested four times, the last
    // time after the third frame.
    while (!condition(cond, seen)) {
      if (n++ >= limit) fail("not within " + w.back() + " frames, saw " + seen);
      host_.frame();
    }
    out_ << "    held after " << n << " frames\n";
  } else if (cmd == "events") {
    need(w, 2, "events clear");
    host_.clear_key_events();
  } else if (cmd == "print") {
    need(w, 2, "print L:NAME | print file PATH");
    if (w[1] == "file") {
      need(w, 3, "print file PATH");
      std::string content;
      platform::read_file(w[2], content);
      out_ << content;
      if (!content.empty() && content.back() != '\n') out_ << "\n";
    } else {
      std::optional<double> v = host_.named(lname(w[1]));
      out_ << "    " << w[1] << " = " << (v ? format_value(*v) : "(none)") << "\n";
    }
  } else if (cmd == "end") {
    // run_lines steps over the end that closes a block, so one that arrives here has no matching
    // repeat.
    fail("end without repeat");
  } else if (cmd == "headless") {
    // What only the headless platform can do from outside (losing buffers),
    // in a scenario that runs under Windows too.
    need(w, 2, "headless COMMAND ...");
#if !defined(_WIN32)
    // The copy without its first word runs as an ordinary command with the same file and line
    // number. Under Windows the line does nothing once it has passed the word count.
    Line inner = line;
    inner.words.erase(inner.words.begin());
    execute(inner);
#endif
  } else {
    auto it = extra_commands().find(cmd);
    if (it == extra_commands().end()) fail("unknown command " + cmd);
    it->second(*this, line);
  }
}

// Errors stop here and become false, so the callers need only pass the result on. The FAIL line is
// written even while quiet_ is set.
bool Scenario::run_line(const Line& line) {
  if (options_.echo_commands && !quiet_) {
    out_ << "> ";
    for (size_t i = 0; i < line.words.size(); ++i)
      out_ << (i ? " " : "") << printable(line.words[i]);
    out_ << "\n";
  }
  try {
    execute(line);
  } catch (const ScenarioError& e) {
    out_ << "FAIL " << line.file << ":" << line.number << ": " << e.message << "\n";
    return false;
  }
  return true;
}

// Finds the end that matches the repeat at repeat_line. Counting starts on that line, so depth is
// 1 inside the block. In repeat, repeat, end, end it goes 1, 2, 1, 0 and the last line is
// returned.
size_t Scenario::block_end(const std::vector<Line>& lines, size_t repeat_line) {
  int depth = 0;
  for (size_t i = repeat_line; i < lines.size(); ++i) {
    if (lines[i].words[0] == "repeat") ++depth;
    if (lines[i].words[0] == "end" && --depth == 0) return i;
  }
  const Line& r = lines[repeat_line];
  fail(r.file + ":" + std::to_string(r.number) + ": repeat without end");
}

// Runs the lines from begin up to, not including, end once per cycle and keeps the summary for
// growth. Only the first cycle is traced, and inside an outer block that is already quiet not even
// that one.
bool Scenario::repeat(const std::vector<Line>& lines, size_t begin, size_t end, long cycles,
                      const std::string& name) {
  std::vector<SoakSample> samples;
  const bool was_quiet = quiet_;
  const bool ok = run_soak(host_, cycles, samples, [&](long cycle) {
    quiet_ = was_quiet || cycle > 0;
    host_.mute_trace(quiet_);
    // The records tests read (key events, boxes, waves played by name, the
    // headless mixer's first minutes of sound) are the stand-in host's, not
    // the modules': each cycle starts without them.
    host_.forget_observations();
    platform::clear_message_box_log();
    platform::clear_played_waves();
#if !defined(_WIN32)
    platform::audio::mixer::clear_output();
#endif
    if (run_lines(lines, begin, end)) return true;
    out_ << "    in cycle " << cycle + 1 << " of " << cycles << "\n";
    return false;
  });
  // Restored before the result is looked at, so that the trace is also back to its former state
  // after a failed cycle.
  quiet_ = was_quiet;
  host_.mute_trace(quiet_);
  if (!ok) return false;
  last_soak_ = summarize(name, cycles, std::move(samples));
  if (!quiet_) print_soak(out_, *last_soak_);
  return true;
}

bool Scenario::run_lines(const std::vector<Line>& lines, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    const Line& line = lines[i];
    if (line.words[0] != "repeat") {
      if (!run_line(line)) return false;
      continue;
    }
    size_t stop;
    long cycles;
    // run_line is not used for repeat lines, so their errors have to be caught and reported here.
    try {
      need(line.words, 2, "repeat N ... end");
      cycles = static_cast<long>(number(line.words[1]));
      if (cycles < 1) fail("repeat needs at least one cycle");
      stop = block_end(lines, i);
    } catch (const ScenarioError& e) {
      out_ << "FAIL " << line.file << ":" << line.number << ": " << e.message << "\n";
      return false;
    }
    if (!quiet_ && options_.echo_commands) out_ << "> repeat " << cycles << "\n";
    if (!repeat(lines, i + 1, stop, cycles, line.file + ":" + std::to_string(line.number)))
      return false;
    // Moves to the matching end, which the loop's ++i then steps over. The body has already been
    // run by repeat, which calls back into this function and so handles nested blocks.
    i = stop;
  }
  return true;
}

bool Scenario::parse(const std::string& text, const std::string& name, std::vector<Line>& lines) {
  try {
    lines = split_lines(text, name);
  } catch (const ScenarioError& e) {
    out_ << "FAIL " << e.message << "\n";
    return false;
  }
  return true;
}

// The whole text is split before anything runs, so an unclosed quote on the last line fails the
// script before its first command.
bool Scenario::run_text(const std::string& text, const std::string& name) {
  std::vector<Line> lines;
  return parse(text, name, lines) && run_lines(lines, 0, lines.size());
}

bool Scenario::read_file(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out_ << "FAIL cannot read " << path << "\n";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

bool Scenario::run_file(const std::string& path) {
  std::string text;
  return read_file(path, text) && run_text(text, path);
}

// Treats the whole file as the body of one repeat block, so the file needs no repeat of its own,
// though it may contain some.
bool Scenario::soak_file(const std::string& path, long cycles) {
  std::string text;
  std::vector<Line> lines;
  return read_file(path, text) && parse(text, path, lines) &&
         repeat(lines, 0, lines.size(), cycles, path);
}

}  // namespace bench
