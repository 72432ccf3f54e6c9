#pragma once
// Every function pointer that crosses the host boundary uses this convention:
// the host calls and is called with __stdcall on 32-bit Windows. Native builds
// have a single convention, so the macro is empty there.
#if defined(_WIN32) && !defined(_WIN64)
#define HOSTCALL __stdcall
#else
#define HOSTCALL
#endif

#include <cstddef>
#include <cstdint>

namespace frame {
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using uint8 = std::uint8_t;

// Layout checks apply whenever pointers are 4 bytes wide (the Windows build);
// the native build reuses the same headers with its own pointer width.
inline constexpr bool kHostLayout = sizeof(void*) == 4;
}  // namespace frame

// Checks an offset or size of a host record, only under 4-byte pointers.
#define FRAME_LAYOUT(expr) static_assert(!::frame::kHostLayout || (expr), #expr)
