#include "extended.h"

#include "exceptions.h"

#include <cmath>

namespace quorvel {
namespace {

// Faults an operation on x and y raises when it gave result.
void CheckResult(long double x, long double y, long double result) {
    if (std::isnan(result) && !std::isnan(x) && !std::isnan(y)) {
        throw EInvalidOp();
    }
    if (std::isinf(result) && std::isfinite(x) && std::isfinite(y)) {
        throw EOverflow();
    }
}

} // namespace

double Extended::ToDouble() const {
    const double rounded = static_cast<double>(value_);
    if (std::isinf(rounded) && std::isfinite(value_)) {
        throw EOverflow();
    }
    return rounded;
}

Extended operator+(Extended x, Extended y) {
    const long double result = x.value_ + y.value_;
    CheckResult(x.value_, y.value_, result);
    return result;
}

Extended operator-(Extended x, Extended y) {
    const long double result = x.value_ - y.value_;
    CheckResult(x.value_, y.value_, result);
    return result;
}

Extended operator*(Extended x, Extended y) {
    const long double result = x.value_ * y.value_;
    CheckResult(x.value_, y.value_, result);
    return result;
}

Extended operator/(Extended x, Extended y) {
    if (y.value_ == 0 && !std::isnan(x.value_)) {
        if (x.value_ == 0) {
            throw EInvalidOp();
        }
        if (std::isfinite(x.value_)) {
            throw EZeroDivide();
        }
    }
    const long double result = x.value_ / y.value_;
    CheckResult(x.value_, y.value_, result);
    return result;
}

} // namespace quorvel
