/*
 * Asks the C library afresh on each call and widens the result to 64 bits.
 */
#include <ctime>

#include "platform/clock.h"

namespace platform {

std::int64_t seconds_since_1970() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace platform
