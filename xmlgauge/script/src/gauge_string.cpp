/*
 * Turns a text that mixes literal characters, embedded scripts, number formats and block
 * directives into a flat list of parts, then runs that list to produce the output text. The
 * compiler makes one pass over the source, gathering literal characters until a part or a block
 * boundary flushes them, and fills in forward jump targets when the block's later directive is
 * reached. Evaluation walks the parts with an index: scripts push values on a shared stack, and
 * formats, conditions, cases and loop ends pop them. A value must therefore be pushed before the
 * part that uses it. Compile errors end the compilation, while diagnostics go to the sink and
 * leave a usable result.
 */
#include "xmlgauge/script/gauge_string.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/convert.h"
#include "text.h"

namespace xmlgauge::script {

namespace {

// The code decides what a part's arg means: an index into the pieces, scripts, formats or cases
// for text, script, format and select_case, and a part index for the two jumps and loop_next.
enum class Part : std::uint8_t {
  text,           // a literal piece
  script,         // %(script)
  format,         // %!fmt!
  jump_if_false,  // %{if}
  jump,           // %{else}, and the end of each case's text
  select_case,    // %{case}
  loop_next,      // %{next}: back to the %{loop} while the popped value is true
};

constexpr std::string_view kStringAsNumber =
    "a string where a number is expected: its leading number is used, 0 when it has none";
constexpr std::string_view kLoopLimit = "string stopped after 10000 loop turns";
constexpr std::string_view kTextCut = "text cut at 65536 characters";

// Accepts a word only when the number uses all of it, so "1x", " 1" and an empty word are refused.
// The value in out matters only when the result is true.
bool number_word(std::string_view t, double& out) {
  if (t.empty()) return false;
  const bool negative = t.front() == '-';
  if (negative) t.remove_prefix(1);
  const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  if (negative) out = -out;
  return true;
}

}  // namespace

// Good for one run: the finished string or the error is moved out of the members. Blocks still
// open sit on open_, innermost last, so only the innermost one can be continued or closed.
class GaugeStringCompiler {
 public:
  GaugeStringCompiler(const SourceText& source, ScriptHost& host, DiagnosticSink& sink)
      : src_(source), text_(source.text), host_(host), sink_(sink) {}

  CompiledString run() {
    CompiledString out;
    if (!compile()) {
      out.error = std::move(error_);
      return out;
    }
    out.string = std::move(s_);
    return out;
  }

 private:
  struct Open {
    // The order of these kinds is also the order of the kOpened names in compile(), which are
    // indexed by kind.
    enum Kind { if_block, else_block, case_block, loop } kind;
    std::size_t offset;
    std::uint32_t part;  // the jump to patch, the case, or the loop's start
    std::vector<GaugeString::Label> labels;
    std::vector<std::uint32_t> exits;  // jumps from each case's text to the end
  };

  bool fail(std::size_t offset, std::string message) {
    error_ = CompileError{.at = src_.position_of(offset), .message = std::move(message)};
    return false;
  }
  std::string where(std::size_t offset) const {
    const Position p = src_.position_of(offset);
    return std::to_string(p.line) + ":" + std::to_string(p.column);
  }
  std::uint32_t here() const { return static_cast<std::uint32_t>(s_.parts_.size()); }
  // Flushes first, so literal text read before a directive runs before its part. Returns the index
  // of the new part, which callers keep to fill in its arg later.
  std::uint32_t emit(Part code, std::uint32_t arg = 0) {
    flush();
    s_.parts_.push_back({.code = static_cast<std::uint8_t>(code), .arg = arg, .at = at_});
    return here() - 1;
  }
  // Pieces are stored as offset and length into one shared text, so they stay valid while that
  // text grows. With nothing gathered no part is added, which keeps here() unchanged.
  void flush() {
    if (piece_.empty()) return;
    const auto at = static_cast<std::uint32_t>(s_.text_.size());
    s_.text_ += piece_;
    s_.pieces_.emplace_back(at, static_cast<std::uint32_t>(piece_.size()));
    s_.parts_.push_back({.code = static_cast<std::uint8_t>(Part::text),
                         .arg = static_cast<std::uint32_t>(s_.pieces_.size() - 1),
                         .at = at_});
    piece_.clear();
  }

  bool compile() {
    std::size_t i = 0;
    while (i < text_.size()) {
      const char c = text_[i];
      // Text flushed by a directive carries that directive's position, and trailing text carries
      // the position of the last '%' seen, even a literal one.
      if (c == '%') at_ = src_.position_of(i);
      // Raw line breaks and tabs are dropped, so an author writes them as backslash n or backslash
      // t. Another backslash pair, or a '%' not followed by '(', '!' or '{', stays in the text as
      // it is.
      if (c == '\r' || c == '\n' || c == '\t') {  // layout of the XML text
        ++i;
      } else if (c == '\\' && i + 1 < text_.size() &&
                 (text_[i + 1] == 'n' || text_[i + 1] == 't')) {
        piece_ += text_[i + 1] == 'n' ? '\n' : '\t';
        i += 2;
      } else if (c == '%' && i + 1 < text_.size() && text_[i + 1] == '(') {
        if (!script(i)) return false;
      } else if (c == '%' && i + 1 < text_.size() && text_[i + 1] == '!') {
        if (!format(i)) return false;
      } else if (c == '%' && i + 1 < text_.size() && text_[i + 1] == '{') {
        if (!directive(i)) return false;
      } else {
        piece_ += c;
        ++i;
      }
    }
    if (!open_.empty()) {
      static constexpr std::string_view kOpened[] = {"%{if}", "%{else}", "%{case}", "%{loop}"};
      const Open& o = open_.back();
      return fail(text_.size(),
                  std::string("expected ") + (o.kind == Open::loop ? "%{next}" : "%{end}") +
                      " to close the " + std::string(kOpened[o.kind]) + " at " + where(o.offset));
    }
    flush();
    return true;
  }

  // "%(" to the ")" that matches it; quoted strings may hold parentheses.
  bool script(std::size_t& i) {
    const std::size_t start = i + 2;
    int depth = 1;
    std::size_t j = start;
    for (; j < text_.size() && depth > 0; ++j) {
      if (text_[j] == '\'') {
        // Jumps to the closing quote so that a ')' inside a quoted string does not change the
        // depth. An unclosed quote leaves the depth above zero and ends in the error below.
        const std::size_t close = text_.find('\'', j + 1);
        if (close == std::string_view::npos) break;
        j = close;
      } else if (text_[j] == '(') {
        ++depth;
      } else if (text_[j] == ')') {
        --depth;
      }
    }
    if (depth > 0) return fail(i, "expected ) to close the %( script");
    // The loop has already stepped past the ')', so j - 1 is its index. For "%(A)" at offset 0,
    // start is 2, j is 4 and the length is 1.
    CompiledScript compiled = compile_script(src_.part(start, j - 1 - start), host_, sink_);
    if (!compiled.ok()) {
      error_ = std::move(*compiled.error);
      return false;
    }
    emit(Part::script, static_cast<std::uint32_t>(s_.scripts_.size()));
    s_.scripts_.push_back(std::move(compiled.program));
    i = j;
    return true;
  }

  // %![flags][width][.precision]type!
  bool format(std::size_t& i) {
    const std::size_t end = text_.find('!', i + 2);
    if (end == std::string_view::npos) return fail(i, "expected ! to end the %! format");
    const std::string_view f = text_.substr(i + 2, end - i - 2);
    GaugeString::Format fmt{.at = src_.position_of(i)};
    std::size_t k = 0;
    for (; k < f.size(); ++k) {
      if (f[k] == '-')
        fmt.left = true;
      else if (f[k] == '+')
        fmt.plus = true;
      else if (f[k] == '0')
        fmt.zero = true;
      else if (f[k] == ' ')
        fmt.blank = true;
      else
        break;
    }
    // Reads three digits at most, which keeps a width or precision within 999. A fourth digit is
    // left in place and is then refused as an unknown type.
    auto digits = [&](int& out) {
      const std::size_t from = k;
      while (k < f.size() && f[k] >= '0' && f[k] <= '9' && k - from < 3)
        out = out * 10 + (f[k++] - '0');
    };
    digits(fmt.width);
    if (k < f.size() && f[k] == '.') {
      ++k;
      // A negative precision means none was given, so a '.' without digits counts as precision 0.
      fmt.precision = 0;
      digits(fmt.precision);
    }
    // The length test comes first: when the type letter is absent, k equals f.size() and f[k] must
    // not be read.
    if (k + 1 != f.size() || (f[k] != 'd' && f[k] != 'f' && f[k] != 's'))
      return fail(i, "unknown format '%!" + std::string(f) +
                         "!', expected [flags][width][.precision] and d, f or s");
    fmt.type = f[k];
    // In C a '-' cancels the zero flag, and without a width there is nothing to pad, so the note
    // is limited to formats where zeros can appear.
    if (fmt.type == 'f' && fmt.zero && !fmt.left && fmt.width > 0)
      sink_.report({.at = fmt.at,
                    .message = "'%!" + std::string(f) +
                               "!' pads the number with zeros as C does; the host may pad "
                               "fixed-point numbers with blanks"});
    // Builds the printf format once, for use at each evaluation. "%!-8.2f!" becomes "%-8.2f" and
    // "%!05d!" becomes "%05.0f", since d values are printed as doubles too and their precision is
    // ignored.
    if (fmt.type != 's') {
      // "d" prints the rounded value with no fraction.
      std::snprintf(fmt.printf_form, sizeof fmt.printf_form, "%%%s%s%s%s%d.%df", fmt.left ? "-" : "",
                    fmt.plus ? "+" : "", fmt.blank ? " " : "", fmt.zero ? "0" : "", fmt.width,
                    fmt.type == 'd'     ? 0
                    : fmt.precision < 0 ? 6
                                        : fmt.precision);
    }
    emit(Part::format, static_cast<std::uint32_t>(s_.formats_.size()));
    s_.formats_.push_back(fmt);
    i = end + 1;
    return true;
  }

  bool directive(std::size_t& i) {
    const std::size_t end = text_.find('}', i + 2);
    if (end == std::string_view::npos) return fail(i, "expected } to end the %{ directive");
    const std::string_view d = text_.substr(i + 2, end - i - 2);
    const std::size_t at = i;
    i = end + 1;
    if (d == "if") {
      open_.push_back({.kind = Open::if_block,
                       .offset = at,
                       .part = emit(Part::jump_if_false),
                       .labels = {},
                       .exits = {}});
      return true;
    }
    if (d == "case") {
      const auto index = static_cast<std::uint32_t>(s_.cases_.size());
      s_.cases_.push_back({});
      open_.push_back({.kind = Open::case_block,
                       .offset = at,
                       .part = emit(Part::select_case, index),
                       .labels = {},
                       .exits = {}});
      return true;
    }
    if (d == "loop") {
      // Text before the loop must become its own part first, otherwise the loop's start would
      // include it and repeat it on each turn.
      flush();
      open_.push_back(
          {.kind = Open::loop, .offset = at, .part = here(), .labels = {}, .exits = {}});
      return true;
    }
    if (d == "else") {
      if (open_.empty() || open_.back().kind != Open::if_block)
        return fail(at, "unexpected %{else}, expected it inside an %{if}");
      Open& o = open_.back();
      // The jump over the else text is added before the condition's target is set, so a false
      // condition lands just after it. In "%(X)%{if}a%{else}b%{end}c" the condition is part 1, a
      // is 2, the jump is 3 and b is 4: part 1 gets target 4, and %{end} later gives part 3 target
      // 5.
      const std::uint32_t skip = emit(Part::jump);
      s_.parts_[o.part].arg = here();
      o.kind = Open::else_block;
      o.offset = at;
      o.part = skip;
      return true;
    }
    if (d == "next") {
      if (open_.empty() || open_.back().kind != Open::loop)
        return fail(at, "unexpected %{next}, expected it to close a %{loop}");
      // The body's last text is flushed ahead of this part, so it belongs to the loop. As the test
      // comes at the end, the body runs at least once.
      emit(Part::loop_next, open_.back().part);
      open_.pop_back();
      return true;
    }
    if (d == "end") {
      if (open_.empty() || open_.back().kind == Open::loop)
        return fail(at, "unexpected %{end}, expected it to close an %{if} or a %{case}");
      Open& o = open_.back();
      // Must come before here() is read, or the block's last text would land after the end target
      // and be printed whichever branch ran.
      flush();
      if (o.kind == Open::case_block) {
        GaugeString::Case& c = s_.cases_[s_.parts_[o.part].arg];
        c.first_label = static_cast<std::uint32_t>(s_.labels_.size());
        c.labels = static_cast<std::uint32_t>(o.labels.size());
        c.end = here();
        // Labels are collected per open block and copied only at its end. A nested case closes
        // earlier and copies its own first, so each case's labels stay contiguous, as first_label
        // and a count require.
        s_.labels_.insert(s_.labels_.end(), o.labels.begin(), o.labels.end());
        for (std::uint32_t exit : o.exits) s_.parts_[exit].arg = here();
      } else {
        s_.parts_[o.part].arg = here();
      }
      open_.pop_back();
      return true;
    }
    if (!d.empty() && d.front() == ':') {
      if (open_.empty() || open_.back().kind != Open::case_block)
        return fail(at, "unexpected %{" + std::string(d) + "}, expected it inside a %{case}");
      double value;
      if (!number_word(d.substr(1), value))
        return fail(at, "expected a number in the case label %{" + std::string(d) + "}");
      Open& o = open_.back();
      // Ends the previous case's text with a jump to the end, so cases do not fall through. In
      // "%(X)%{case}%{:1}a%{:2}b%{end}" label 1 targets part 2, the exit jump is part 3, label 2
      // targets part 4 and the end is 5.
      if (!o.labels.empty()) o.exits.push_back(emit(Part::jump));
      flush();
      o.labels.push_back({.value = value, .target = here()});
      return true;
    }
    return fail(at, "unknown directive %{" + std::string(d) +
                        "}, expected if, else, end, case, :N, loop or next");
  }

  const SourceText& src_;
  std::string_view text_;
  ScriptHost& host_;
  DiagnosticSink& sink_;
  GaugeString s_;
  std::string piece_;
  std::vector<Open> open_;
  CompileError error_;
  Position at_;  // of the directive being compiled
};

CompiledString compile_string(const SourceText& source, ScriptHost& host, DiagnosticSink& sink) {
  return GaugeStringCompiler(source, host, sink).run();
}

namespace {

// The label a case value selects: the one within a thousandth first, then
// the one equal to the value cut toward zero.
const GaugeString::Label* match(double v, const GaugeString::Label* labels, std::uint32_t count) {
  // The near match is tried on all labels before the cut, so with labels 2 and 3 the value 2.9995
  // selects 3, while 2.7 falls to the second pass and selects 2. Among equal labels the first
  // wins.
  for (std::uint32_t k = 0; k < count; ++k)
    if (std::fabs(v - labels[k].value) < 0.001) return &labels[k];
  const double cut = std::trunc(v);
  for (std::uint32_t k = 0; k < count; ++k)
    if (labels[k].value == cut) return &labels[k];
  return nullptr;
}

// One %!fmt! of a popped value, appended to `out`.
void append_formatted(std::string& out, const GaugeString::Format& f, const Value& v,
                      DiagnosticSink& sink) {
  char buffer[512];
  if (f.type == 's') {
    char number[kNumberTextSize];
    std::string_view s = v.is_string() ? v.text : number_text(v.number, number);
    // Precision cuts the text in bytes, then the width pads it with blanks: "%!6.3s!" turns
    // "abcdef" into three blanks and "abc".
    if (f.precision >= 0 && s.size() > static_cast<std::size_t>(f.precision))
      s = s.substr(0, f.precision);
    const std::size_t pad = f.width > 0 && s.size() < static_cast<std::size_t>(f.width)
                                ? static_cast<std::size_t>(f.width) - s.size()
                                : 0;
    if (!f.left) out.append(pad, ' ');
    out.append(s);
    if (f.left) out.append(pad, ' ');
    return;
  }
  double x = v.number;
  if (v.is_string()) {
    sink.report({.at = f.at, .message = kStringAsNumber});
    x = text_number(v.text);
  }
  // Rounding here sends halves away from zero, so 2.5 prints as 3, where printf alone would
  // normally give 2. Adding 0.0 turns the -0.0 that -0.4 rounds to into plain 0.
  if (f.type == 'd') x = std::round(x) + 0.0;  // rounded, not cut; no "-0"
  common::format_text(buffer, sizeof buffer - 1, f.printf_form, x);
  out.append(buffer);
}

}  // namespace

// The returned view points into out_, so it holds until the next evaluation of this instance.
// Output and stack start empty each time, but registers_ is not reset here.
std::string_view GaugeStringInstance::evaluate(ScriptHost& host, DiagnosticSink& sink) {
  const GaugeString& s = *string_;
  out_.clear();
  stack_.clear();
  int turns = 0;
  const auto count = static_cast<std::uint32_t>(s.parts_.size());
  // Jumps store target - 1 because the loop's ++pc follows. For target 0, a loop that opens the
  // string, the unsigned index wraps round and the increment brings it back to 0.
  for (std::uint32_t pc = 0; pc < count; ++pc) {
    const GaugeString::Part& part = s.parts_[pc];
    switch (static_cast<Part>(part.code)) {
      case Part::text: {
        const auto& piece = s.pieces_[part.arg];
        out_.append(s.text_, piece.first, piece.second);
        break;
      }
      case Part::script:
        run(s.scripts_[part.arg], host, stack_, registers_, sink);
        break;
      case Part::format:
        append_formatted(out_, s.formats_[part.arg], stack_.pop(), sink);
        break;
      case Part::jump_if_false:
        if (!truth(stack_.pop())) pc = part.arg - 1;
        break;
      case Part::jump:
        pc = part.arg - 1;
        break;
      case Part::select_case: {
        const GaugeString::Case& c = s.cases_[part.arg];
        Value v = stack_.pop();
        const double x = v.is_string() ? text_number(v.text) : v.number;
        const GaugeString::Label* l = match(x, s.labels_.data() + c.first_label, c.labels);
        // Without a matching label the whole case is skipped. Text between %{case} and its first
        // label is never reached, as control goes to a label or to the end.
        pc = (l ? l->target : c.end) - 1;
        break;
      }
      case Part::loop_next:
        // Checked at every turn so that a long loop cannot keep growing the text until the final
        // check. Stopping here also drops whatever follows the loop.
        if (out_.size() > kStringLimit) {
          out_.resize(kStringLimit);
          sink.report({.at = part.at, .message = kTextCut});
          return out_;
        }
        if (truth(stack_.pop())) {
          // The count is shared by all loops of one evaluation, so the turns of nested loops add
          // up towards one limit. Text built so far is still returned.
          if (++turns > kJumpLimit) {
            sink.report({.at = part.at, .message = kLoopLimit});
            return out_;
          }
          pc = part.arg - 1;
        }
        break;
    }
  }
  if (out_.size() > kStringLimit) {
    out_.resize(kStringLimit);
    sink.report({.at = s.parts_.empty() ? Position{} : s.parts_.back().at, .message = kTextCut});
  }
  return out_;
}

}  // namespace xmlgauge::script
