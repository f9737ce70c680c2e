// Speed of the runtime's number reading and "Scientific" format, side by side with the C library.
#include "runtime.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// ---- Numbers from text: rt::toNumber on a QString, std::strtod on the same text as std::string

void BM_toNumber(benchmark::State &state, const char *text)
{
    const QString input = QString::fromLatin1(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::toNumber(input));
}

void BM_strtod(benchmark::State &state, const char *text)
{
    const std::string input = text;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::strtod(input.c_str(), nullptr));
}

BENCHMARK_CAPTURE(BM_toNumber, short, "1234.5");
BENCHMARK_CAPTURE(BM_strtod, short, "1234.5");
BENCHMARK_CAPTURE(BM_toNumber, exponent, "1.5e-3");
BENCHMARK_CAPTURE(BM_strtod, exponent, "1.5e-3");
BENCHMARK_CAPTURE(BM_toNumber, negative_fraction, "-0.000123");
BENCHMARK_CAPTURE(BM_strtod, negative_fraction, "-0.000123");
BENCHMARK_CAPTURE(BM_toNumber, digits20, "12345678901234567890");
BENCHMARK_CAPTURE(BM_strtod, digits20, "12345678901234567890");

// ---- The "Scientific" format: rt::scientific against printf's %.2E

void BM_scientific(benchmark::State &state, double value)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::scientific(value));
}

void BM_snprintf(benchmark::State &state, double value)
{
    char buffer[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.2E", value));
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(BM_scientific, 1234.5, 1234.5);
BENCHMARK_CAPTURE(BM_snprintf, 1234.5, 1234.5);
BENCHMARK_CAPTURE(BM_scientific, 0.000123, 0.000123);
BENCHMARK_CAPTURE(BM_snprintf, 0.000123, 0.000123);
BENCHMARK_CAPTURE(BM_scientific, 9.995e3, 9.995e3);
BENCHMARK_CAPTURE(BM_snprintf, 9.995e3, 9.995e3);
BENCHMARK_CAPTURE(BM_scientific, 1e300, 1e300);
BENCHMARK_CAPTURE(BM_snprintf, 1e300, 1e300);

// ---- A pasted megabyte: "0." and then digits and blanks, one character counted as one byte

void BM_toNumber_megabyte(benchmark::State &state)
{
    constexpr qsizetype size = 1 << 20;
    QString text = QStringLiteral("0.");
    text.reserve(size);
    const QString piece = QStringLiteral("12345 6789 ");
    while (text.size() + piece.size() <= size)
        text += piece;
    while (text.size() < size)
        text += QLatin1Char(' ');
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::toNumber(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}

BENCHMARK(BM_toNumber_megabyte)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
