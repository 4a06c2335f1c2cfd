// NumberToText and TextToNumber beside their C library counterparts, snprintf("%.15Lg")
// and strtold, on one mixed data set.

#include "core/arithmetic_mode.h"
#include "core/decimal_text.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Tank-sized results, whole numbers, small fractions and doubles from all of the range.
std::vector<double> MixedValues() {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> tank(0, 5000);
    std::uniform_int_distribution<int> whole(0, 100000);
    std::uniform_real_distribution<double> exponent(-300, 300);
    std::vector<double> values;
    for (int i = 0; i < 1024; ++i) {
        values.push_back(std::round(tank(random) * 1000) / 1000);
        values.push_back(whole(random));
        values.push_back(tank(random) / 1e6);
        values.push_back(std::pow(10.0, exponent(random)));
    }
    return values;
}

const std::vector<double>& Values() {
    static const std::vector<double> values = MixedValues();
    return values;
}

const std::vector<std::u16string>& Texts() {
    static const std::vector<std::u16string> texts = [] {
        std::vector<std::u16string> result;
        for (const double value : Values()) {
            result.push_back(quorvel::NumberToText(value));
        }
        return result;
    }();
    return texts;
}

const std::vector<std::string>& NarrowTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> result;
        for (const std::u16string& text : Texts()) {
            result.emplace_back(text.begin(), text.end());
        }
        return result;
    }();
    return texts;
}

void NumberToText(benchmark::State& state) {
    quorvel::SetArithmeticMode();
    for (auto _ : state) {
        for (const double value : Values()) {
            benchmark::DoNotOptimize(quorvel::NumberToText(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(Values().size()));
}

void Snprintf15Lg(benchmark::State& state) {
    quorvel::SetArithmeticMode();
    char buffer[64];
    for (auto _ : state) {
        for (const double value : Values()) {
            benchmark::DoNotOptimize(
                std::snprintf(buffer, sizeof buffer, "%.15Lg", static_cast<long double>(value)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(Values().size()));
}

void TextToNumber(benchmark::State& state) {
    quorvel::SetArithmeticMode();
    for (auto _ : state) {
        for (const std::u16string& text : Texts()) {
            benchmark::DoNotOptimize(quorvel::TextToNumber(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(Texts().size()));
}

void Strtold(benchmark::State& state) {
    quorvel::SetArithmeticMode();
    for (auto _ : state) {
        for (const std::string& text : NarrowTexts()) {
            benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(NarrowTexts().size()));
}

} // namespace

BENCHMARK(NumberToText);
BENCHMARK(Snprintf15Lg);
BENCHMARK(TextToNumber);
BENCHMARK(Strtold);
BENCHMARK_MAIN();
