#pragma once
// The compiler's type pass over a finished program.
#include "xmlgauge/script/script.h"

namespace xmlgauge::script {

// Marks the ops of `program` that the evaluator may run without checking
// their operands (see TypePass).
void prove_numbers(Program& program);

}  // namespace xmlgauge::script
