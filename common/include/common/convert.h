#pragma once
// Whole numbers taken from doubles the host, an ini file or an XML gauge
// handed over. Such a value may be anything a double holds, and a C++
// conversion of a value outside the target range is undefined behaviour, so
// every "integer part" in the modules goes through these.
#include <cstdarg>
#include <cstdint>

namespace common {

// Truncation toward zero, saturating at the int32 bounds; NaN gives 0.
std::int32_t trunc_int32(double value);
// Truncation toward zero, saturating at 0 and 0xFFFFFFFF; NaN gives 0.
std::uint32_t trunc_uint32(double value);

// printf into a host text buffer that holds `length` characters and the
// terminator: the text is cut at `length` characters however long the
// formatted value would be. A null buffer is left alone.
void format_text(char* buffer, std::uint32_t length, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace common
