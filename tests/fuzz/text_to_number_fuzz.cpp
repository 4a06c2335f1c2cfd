// TextToNumber on arbitrary texts: it returns or throws EConvertError, never leaves the
// arithmetic mode changed, and an accepted number renders and reads back consistently.

#include "core/arithmetic_mode.h"
#include "core/decimal_text.h"
#include "core/exceptions.h"
#include "core/extended.h"
#include "core/locale_settings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The first byte picks the separator; then each byte is one code unit, except that 0xFF
// takes the next two bytes as any UTF-16 code unit.
std::u16string TextFrom(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFF && i + 2 < size) {
            text.push_back(static_cast<char16_t>(data[i + 1] << 8 | data[i + 2]));
            i += 2;
        } else {
            text.push_back(data[i]);
        }
    }
    return text;
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quorvel::SetArithmeticMode();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    quorvel::LocaleSettings.DecimalSeparator = data[0] & 1 ? u',' : u'.';
    const std::u16string text = TextFrom(data, size);
    long double value = 0;
    try {
        value = quorvel::TextToNumber(text);
    } catch (const quorvel::EConvertError& error) {
        Check(error.Message() == u"'" + text + u"' is not a valid floating point value");
        Check(quorvel::ArithmeticModeIsSet());
        return 0;
    }
    Check(quorvel::ArithmeticModeIsSet());
    Check(std::isfinite(value));

    double stored = 0;
    try {
        stored = quorvel::Extended(value).ToDouble();
    } catch (const quorvel::EOverflow&) {
        Check(std::fabs(value) > std::numeric_limits<double>::max());
        return 0;
    }
    const std::u16string shown = quorvel::NumberToText(stored);
    const double again = static_cast<double>(quorvel::TextToNumber(shown));
    Check(quorvel::NumberToText(again) == shown);
    Check(quorvel::ArithmeticModeIsSet());
    return 0;
}
