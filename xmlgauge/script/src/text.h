#pragma once
// How numbers and strings stand in for each other inside the engine.
#include <string_view>

namespace xmlgauge::script {

inline constexpr std::size_t kNumberTextSize = 32;

// The shortest text that reads back as the same double ("0.1", "250",
// "-1.5e-07"); "nan", "inf" and "-inf" for the others, in both builds alike.
std::string_view number_text(double v, char (&buffer)[kNumberTextSize]);

// A string used where a number is expected: its leading decimal number, 0
// when it has none.
double text_number(std::string_view s);

}  // namespace xmlgauge::script
