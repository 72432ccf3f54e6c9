/*
 * Runs one script against a host built for this call alone, so nothing carries over between calls.
 * Variables are set first, because the script may read them, and the first one that does not fit
 * ends the call before anything is compiled. Actions are gathered while the script runs and
 * printed after its result.
 */
#include "bench/script_calc.h"
#include "bench/script_host.h"

namespace bench::scripts {
int calc(const std::string& script, const std::vector<std::string>& vars, std::ostream& out,
         std::ostream& err) {
  Host host;
  SimValues sim(host);
  ScriptEnvironment env(sim);
  StreamSink sink(err, "panelbench calc: ");
  for (const std::string& var : vars) {
    // The name may hold '=' only before the value: the value is what follows
    // the last one.
    const size_t eq = var.rfind('=');
    std::string why;
    if (eq == std::string::npos) {
      err << "panelbench calc: --var takes KIND:NAME=VALUE, not " << var << "\n";
      return 2;
    }
    if (!env.set_from_outside(std::string_view(var).substr(0, eq),
                              std::string_view(var).substr(eq + 1), why)) {
      err << "panelbench calc: --var " << var << ": " << why << "\n";
      return 2;
    }
  }
  std::vector<ScriptAction> actions;
  // Attached after the variables are set, so the printed list holds nothing that setting them
  // caused.
  env.on_action([&](const ScriptAction& a) { actions.push_back(a); });
  xs::CompiledScript compiled = xs::compile_script({.text = script}, env, sink);
  if (!compiled.ok()) {
    out << xs::describe(*compiled.error) << "\n";
    return 2;
  }
  xs::Stack stack;
  xs::Registers registers;
  const xs::Value top = xs::run(compiled.program, env, stack, registers, sink);
  // A script that leaves nothing on the stack prints "= (empty)" whatever run returned.
  out << "= " << (stack.empty() ? std::string("(empty)") : describe(top)) << "\n";
  for (const ScriptAction& a : actions) out << describe(a) << "\n";
  return 0;
}

}  // namespace bench::scripts
