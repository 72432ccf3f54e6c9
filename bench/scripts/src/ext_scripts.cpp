// Scenario words for scripts, run inside the scenario's host, so that their
// writes and events reach the placed modules:
//   calc SCRIPT              evaluates the script once and prints its result,
//                            the variables it wrote and the events it sent
//   set A:NAME[, unit] VALUE sets a simulation variable (and so its token)
// and the condition
//   calc SCRIPT OP VALUE     the script's result compares so (a string result
//                            with == or != against the text VALUE)
// All scripts of a scenario are one gauge instance: they share G: variables;
// each run has a stack and registers of its own.
#include <memory>

#include "bench/scenario.h"
#include "bench/script_host.h"

namespace bench::scripts {
namespace {

struct ScenarioScripts {
  explicit ScenarioScripts(Host& host) : sim(host), env(sim) {}
  SimValues sim;
  ScriptEnvironment env;
};

ScenarioScripts& state(Scenario& s) {
  std::shared_ptr<void>& slot = s.extension_state["scripts"];
  auto* st = static_cast<ScenarioScripts*>(slot.get());
  // A scenario runs on one host; a new host (a new run) starts afresh.
  if (!st || &st->sim.host() != &s.host()) {
    slot = std::make_shared<ScenarioScripts>(s.host());
    st = static_cast<ScenarioScripts*>(slot.get());
  }
  return *st;
}

struct Outcome {
  xs::Value top;
  bool empty = false;
  std::string top_text;  // the top's string, kept past the stack
};

Outcome evaluate(Scenario& s, const std::string& script, bool print) {
  ScenarioScripts& st = state(s);
  StreamSink sink(s.out(), "    diagnostic ");
  st.env.on_action([&](const ScriptAction& a) {
    if (print) s.out() << "    " << describe(a) << "\n";
  });
  xs::CompiledScript compiled = xs::compile_script({.text = script}, st.env, sink);
  if (!compiled.ok())
    Scenario::fail("the script does not compile: " + xs::describe(*compiled.error));
  xs::Stack stack;
  xs::Registers registers;
  Outcome o;
  o.top = xs::run(compiled.program, st.env, stack, registers, sink);
  o.empty = stack.empty();
  o.top_text = std::string(o.top.text);
  o.top.text = o.top_text;
  st.env.on_action(nullptr);
  return o;
}

void calc_command(Scenario& s, const Line& line) {
  if (line.words.size() != 2) Scenario::fail("usage: calc SCRIPT (one word: quote it)");
  // The writes and events print as they happen, the result last.
  const Outcome o = evaluate(s, line.words[1], true);
  s.out() << "    = " << (o.empty ? std::string("(empty)") : describe(o.top)) << "\n";
}

bool calc_condition(Scenario& s, const std::vector<std::string>& w, std::string& seen) {
  if (w.size() != 4) Scenario::fail("usage: expect calc SCRIPT OP VALUE");
  const Outcome o = evaluate(s, w[1], false);
  seen = o.empty ? "(empty)" : describe(o.top);
  if (o.top.is_string()) {
    if (w[2] != "==" && w[2] != "!=") Scenario::fail("a string result compares with == or != only");
    return (o.top_text == w[3]) == (w[2] == "==");
  }
  return Scenario::compare(o.top.number, w[2], Scenario::number(w[3]));
}

void set_sim_var(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() != 3) Scenario::fail("usage: set \"A:NAME, unit\" VALUE");
  std::string why;
  if (!state(s).env.set_from_outside(w[1], w[2], why)) Scenario::fail(why);
}

const ScenarioExtension extension({{"calc", calc_command}, {"set A:", set_sim_var}},
                                  {{"calc", calc_condition}});

}  // namespace
}  // namespace bench::scripts
