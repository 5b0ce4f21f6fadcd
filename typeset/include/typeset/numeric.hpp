// Numeric helpers shared by the engine.
//
// Converting a float that is NaN or out of range to an integer is undefined
// behaviour in C++, and GCC's -fsanitize=undefined does not check it. Every
// float-to-integer conversion in the engine goes through saturate<>().
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace typeset {

// Truncates toward zero, clamping to Int's range; NaN gives 0.
template <std::integral Int>
constexpr Int saturate(double v) {
  if (std::isnan(v)) return 0;
  constexpr auto lo = static_cast<double>(std::numeric_limits<Int>::min());
  // max() of a 64-bit type is not exactly representable; compare against
  // the first double that is out of range instead.
  constexpr double hi_exclusive =
      static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
  if (v <= lo) return std::numeric_limits<Int>::min();
  if (v >= hi_exclusive) return std::numeric_limits<Int>::max();
  return static_cast<Int>(v);
}

// Rounds half away from zero, then saturates.
template <std::integral Int>
constexpr Int round_to(double v) {
  return saturate<Int>(std::round(v));
}

inline bool finite(double v) { return std::isfinite(v); }

}  // namespace typeset
