/*
 * Checks that saturate turns NaN into 0, clamps to the target type's range and otherwise truncates
 * toward zero, while round_to rounds.
 */
#include "typeset/numeric.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace typeset {
namespace {

TEST(Saturate, ClampsAndRounds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(saturate<int>(nan), 0);
  EXPECT_EQ(saturate<int>(inf), std::numeric_limits<int>::max());
  EXPECT_EQ(saturate<int>(-inf), std::numeric_limits<int>::min());
  EXPECT_EQ(saturate<std::uint8_t>(-3.0), 0);
  EXPECT_EQ(saturate<std::uint8_t>(255.9), 255);
  EXPECT_EQ(saturate<std::uint8_t>(256.0), 255);
  // The 64-bit maximum is about 9.22e18, so this input has to clamp.
  EXPECT_EQ(saturate<std::int64_t>(9.3e18), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(saturate<int>(-2.7), -2);
  // Halves go away from zero: -2.5 gives -3, not -2.
  EXPECT_EQ(round_to<int>(2.5), 3);
  EXPECT_EQ(round_to<int>(-2.5), -3);
}

}  // namespace
}  // namespace typeset
