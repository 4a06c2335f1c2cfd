#include "extended_math.h"

#include "exceptions.h"
#include "power_of_ten.h"

#include <cmath>
#include <limits>

namespace quorvel {

Extended RoundToDigit(Extended value, int digit) {
    if (digit < -20 || digit > 20) {
        throw EArgumentException();
    }
    const Extended up = digit <= 0 ? TenToThe(-digit) : TenToTheMinus(digit);
    const Extended down = digit <= 0 ? TenToTheMinus(-digit) : TenToThe(digit);
    return down * std::rint((value * up).Value());
}

Extended IntegerPower(double base, int exponent) {
    unsigned long bits = exponent < 0 ? 0UL - static_cast<unsigned long>(exponent)
                                      : static_cast<unsigned long>(exponent);
    Extended result = 1;
    Extended power = base;
    while (bits != 0) {
        if (bits & 1) {
            result = result * power;
        }
        bits >>= 1;
        if (bits != 0) {
            power = power * power;
        }
    }
    return exponent < 0 ? Extended(1) / result : result;
}

Extended sqrt(double x, const MathErrorReport& report) {
    if (x == 0) {
        return x;
    }
    if (x < 0) {
        report(u"sqrt: DOMAIN error");
        return std::numeric_limits<long double>::quiet_NaN();
    }
    return std::sqrt(static_cast<long double>(x));
}

} // namespace quorvel
