/*
 * Replaces each @name that the table knows with its macro's text and records for each output
 * character its offset in the original source, so that errors can still be placed. run maps the
 * input, then expand copies plain text and calls itself on each macro body, with the call's
 * arguments cut up and put in first. All levels append to one output. The first failure is stored
 * in error_ and travels up as false.
 */
#include "xmlgauge/script/macros.h"

#include <string>

namespace xmlgauge::script {

namespace {

bool name_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Tells whether a macro takes arguments at all. The bound is written i + 1 < size because size - 1
// would wrap around on an empty text.
bool uses_parameters(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '@' && text[i + 1] >= '1' && text[i + 1] <= '8') return true;
  return false;
}

// A piece of text with the original offset of each character.
struct Mapped {
  std::string text;
  std::vector<std::uint32_t> offsets;

  void add(char c, std::uint32_t at) {
    text += c;
    offsets.push_back(at);
  }
};

class Expander {
 public:
  Expander(const SourceText& source, const std::vector<Macro>& table)
      : src_(source), table_(table) {}

  Expansion run() {
    Mapped in;
    in.text.assign(src_.text);
    in.offsets.resize(src_.text.size());
    for (std::size_t i = 0; i < src_.text.size(); ++i)
      in.offsets[i] =
          src_.offsets.empty() ? static_cast<std::uint32_t>(src_.start + i) : src_.offsets[i];
    Expansion out;
    Mapped result;
    if (!expand(in, 0, result)) {
      out.error = std::move(error_);
      return out;
    }
    out.text = std::move(result.text);
    out.offsets = std::move(result.offsets);
    return out;
  }

 private:
  // The match is exact, case included; where two macros share a name, the first in the table wins.
  const Macro* find(std::string_view name) const {
    for (const Macro& m : table_)
      if (m.name == name) return &m;
    return nullptr;
  }

  // `at` is already an offset into the original, so the SourceText built here has no offsets of
  // its own; with them position_of would map it a second time.
  bool fail(std::uint32_t at, std::string message) {
    const SourceText whole{.text = src_.original.empty() ? src_.text : src_.original,
                           .origin = src_.origin};
    error_ = CompileError{.at = whole.position_of(at), .message = std::move(message)};
    return false;
  }

  bool expand(const Mapped& in, int depth, Mapped& out) {
    const std::string& t = in.text;
    std::size_t i = 0;
    while (i < t.size()) {
      // Tested before each input character, so macros that multiply their text stop here even
      // while the nesting is still shallow.
      if (out.text.size() > kMacroOutputLimit)
        return fail(in.offsets[i], "macro expansion grows past " +
                                       std::to_string(kMacroOutputLimit) + " characters");
      if (t[i] != '@') {
        out.add(t[i], in.offsets[i]);
        ++i;
        continue;
      }
      std::size_t end = i + 1;
      while (end < t.size() && name_char(t[end])) ++end;
      const Macro* m = find(std::string_view(t).substr(i + 1, end - i - 1));
      if (!m) {
        // An unknown name is no error: the @ goes out as it is and the characters after it follow
        // as plain text.
        out.add(t[i], in.offsets[i]);
        ++i;
        continue;
      }
      // A macro that names itself, directly or through others, ends here at the latest.
      if (depth >= kMacroDepthLimit)
        return fail(in.offsets[i], "macro @" + m->name + " nests deeper than " +
                                       std::to_string(kMacroDepthLimit) + " levels");
      const std::uint32_t use = in.offsets[i];
      std::vector<Mapped> args;
      // When the body has no @1 to @8, a ( after the name is ordinary script text and stays in
      // place.
      if (uses_parameters(m->text) && end < t.size() && t[end] == '(') {
        if (!arguments(in, end, args)) return false;
      }
      // The body with its parameters replaced, then expanded again.
      Mapped body;
      for (std::size_t k = 0; k < m->text.size(); ++k) {
        const char c = m->text[k];
        if (c == '@' && k + 1 < m->text.size() && m->text[k + 1] >= '1' && m->text[k + 1] <= '8') {
          const std::size_t n = static_cast<std::size_t>(m->text[k + 1] - '1');
          // A parameter without a matching argument vanishes. An inserted argument keeps its own
          // offsets, while the body's other characters all get the offset of the use.
          if (n < args.size()) {
            body.text += args[n].text;
            body.offsets.insert(body.offsets.end(), args[n].offsets.begin(), args[n].offsets.end());
          }
          ++k;
          continue;
        }
        body.add(c, use);
      }
      if (!expand(body, depth + 1, out)) return false;
      i = end;
    }
    return true;
  }

  // "(a, (b, c), d)" from `open`: split at commas outside parentheses, each
  // trimmed. `open` moves past the closing parenthesis.
  bool arguments(const Mapped& in, std::size_t& open, std::vector<Mapped>& args) {
    const std::string& t = in.text;
    int depth = 0;
    std::size_t from = open + 1;
    for (std::size_t k = open + 1; k < t.size(); ++k) {
      const char c = t[k];
      if (c == '(') {
        ++depth;
      } else if ((c == ',' && depth == 0) || (c == ')' && depth == 0)) {
        // In "(a, (b, c), d)" the comma between b and c is at depth 1, so the arguments are "a",
        // "(b, c)" and "d". "()" gives one empty argument, not none.
        std::size_t a = from, b = k;
        while (a < b && space(t[a])) ++a;
        while (b > a && space(t[b - 1])) --b;
        Mapped arg;
        arg.text = t.substr(a, b - a);
        arg.offsets.assign(in.offsets.begin() + static_cast<std::ptrdiff_t>(a),
                           in.offsets.begin() + static_cast<std::ptrdiff_t>(b));
        args.push_back(std::move(arg));
        from = k + 1;
        if (c == ')') {
          open = k + 1;
          return true;
        }
      } else if (c == ')') {
        --depth;
      }
    }
    return fail(in.offsets[open], "expected ) to close the arguments of the macro");
  }

  const SourceText& src_;
  const std::vector<Macro>& table_;
  CompileError error_;
};

}  // namespace

Expansion expand_macros(const SourceText& source, const std::vector<Macro>& table) {
  return Expander(source, table).run();
}

}  // namespace xmlgauge::script
