#pragma once

namespace quorvel {

// x scaled by 10^n in extended precision, by the fixed factor schedule
// |n| = 512c + 32b + a: multiply (n > 0) or divide (n < 0) by 10^a, then by 10^(32b),
// then by 10^(512c), each factor the nearest extended number, each step rounded.
// |n| >= 5120 gives +Inf for n > 0 and 0 for n < 0 whatever x is. Raises nothing:
// an overflow shows as Inf in the result.
//   ScaleByPowerOfTen(15, 2) == 1500    ScaleByPowerOfTen(1, -5120) == 0
long double ScaleByPowerOfTen(long double x, int n);

// 10^d, exact for 0 <= d <= 27 and the nearest extended number up to 31.
long double TenToThe(int d);

// The extended number nearest to 10^-d, 0 <= d <= 20.
long double TenToTheMinus(int d);

} // namespace quorvel
