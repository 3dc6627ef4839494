#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace profile {

/// Balances and progress counters stop at the ends of int instead of wrapping round: a
/// wrapped coin balance would turn a rich player broke.
inline int SaturatingAdd(int64_t a, int64_t b) {
  const int64_t sum = a + b;  // two ints never overflow 64 bits
  return static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace profile
