#pragma once

#include <string>

namespace quorvel {

// The text of a number in general format with 15 significant digits, the separator
// LocaleSettings.DecimalSeparator, a capital "E" and no "+", blank or thousands separator.
// Fixed notation when the value rounded to 15 digits lies in [0.0001, 1E15).
// The 15 digits are rounded from an 18-digit intermediate, ties away from zero.
//   1.0/3 -> "0.333333333333333"   1234567890123445 -> "1.23456789012345E15"
//   9.999999999999999E-5 -> "0.0001"   0.00001 -> "1E-5"   -0.0 -> "0"
//   NaN -> "NAN"   +-Inf -> "INF", "-INF"
// Never throws.
std::u16string NumberToText(long double value);

// The extended number a text denotes. Grammar (UTF-16 code units; a blank is U+0020):
//   blanks* [+|-] digits* [sep digits*] [(E|e) [+|-] digits*] blanks*
// with at least one digit or the separator before the exponent; exponent digits are
// read only while the exponent is below 500. Not rounded to a double.
//   " 12" -> 12   "." -> 0   "-0" -> -0   "1e" -> 1   "1e-4999" -> 0
// Throws EConvertError for any other text and for a value beyond the extended range:
//   "" "+" "e5" "1 000" "INF" "1e4999" "1e5000".
long double TextToNumber(const std::u16string& text);

} // namespace quorvel
