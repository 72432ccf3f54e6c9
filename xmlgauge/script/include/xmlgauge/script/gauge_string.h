#pragma once
// Gauge strings: literal text mixed with %(script), %!fmt!, %{if}%{else}%{end},
// %{case}%{:N}%{end} and %{loop}%{next}, compiled once and evaluated into a
// buffer that keeps its capacity from run to run. One stack and one register
// set serve the whole string.
//
// The output keeps brace escapes (\{fnt1}, \{dpl=kn} ...) and every other
// backslash sequence as written, for the drawing code; only "\n" and "\t"
// become a line feed and a tab, since raw line ends and tabs of the XML
// layout are dropped and so cannot be confused with them.
#include <string>
#include <string_view>
#include <vector>

#include "xmlgauge/script/script.h"

namespace xmlgauge::script {

class GaugeString {
 public:
  struct Part {
    std::uint8_t code = 0;
    std::uint32_t arg = 0;  // text piece, script, format, case or jump target
    Position at;
  };
  struct Format {
    char type = 'd';  // 'd', 'f' or 's'
    bool left = false;
    bool plus = false;
    bool zero = false;
    bool blank = false;
    int width = 0;
    int precision = -1;
    Position at;
    char printf_form[24] = {};  // the printf form of a d or f format, made once
  };
  struct Case {
    std::uint32_t first_label = 0;
    std::uint32_t labels = 0;
    std::uint32_t end = 0;  // where the text goes on when no label matches
  };
  struct Label {
    double value = 0.0;
    std::uint32_t target = 0;
  };

 private:
  friend class GaugeStringCompiler;
  friend class GaugeStringInstance;
  std::vector<Part> parts_;
  std::string text_;  // every literal piece, back to back
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pieces_;  // offset, length in text_
  std::vector<Program> scripts_;
  std::vector<Format> formats_;
  std::vector<Case> cases_;
  std::vector<Label> labels_;
};

struct CompiledString {
  GaugeString string;
  std::optional<CompileError> error;

  bool ok() const { return !error.has_value(); }
};

CompiledString compile_string(const SourceText& source, ScriptHost& host, DiagnosticSink& sink);

// One instance of a gauge string: its stack, its registers and its output.
// The compiled string must outlive it (it keeps a pointer, not a copy).
class GaugeStringInstance {
 public:
  explicit GaugeStringInstance(const GaugeString& string) : string_(&string) {}

  // The text for this cycle; valid until the next call.
  std::string_view evaluate(ScriptHost& host, DiagnosticSink& sink);

 private:
  const GaugeString* string_;
  Stack stack_;
  Registers registers_;
  std::string out_;
};

}  // namespace xmlgauge::script
