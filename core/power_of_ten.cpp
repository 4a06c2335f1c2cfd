#include "power_of_ten.h"

#include <limits>

namespace quorvel {
namespace {
#include "power_of_ten_tables.inc"
} // namespace

long double ScaleByPowerOfTen(long double x, int n) {
    if (n >= 5120) {
        return std::numeric_limits<long double>::infinity();
    }
    if (n <= -5120) {
        return 0;
    }
    const int magnitude = n < 0 ? -n : n;
    const long double factors[] = {kTenToThe[magnitude % 32], kTenToThe32Times[magnitude / 32 % 16],
                                   kTenToThe512Times[magnitude / 512]};
    for (const long double factor : factors) {
        if (factor != 1) {
            x = n > 0 ? x * factor : x / factor;
        }
    }
    return x;
}

long double TenToThe(int d) {
    return kTenToThe[d];
}

long double TenToTheMinus(int d) {
    return kTenToTheMinus[d];
}

} // namespace quorvel
