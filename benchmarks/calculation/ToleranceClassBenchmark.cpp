// A class typed into a cell is read and looked up on every change of the cell or its diameter;
// the tables are scanned row by row, the last letter and the largest sizes scanning furthest.
#include "core/AxialTolerances.h"
#include "core/ToleranceClasses.h"

#include <benchmark/benchmark.h>

namespace {

void ClassCell(benchmark::State& state, const char* typed, double D)
{
    for (auto _ : state) {
        const core::ClassReading reading = core::ReadToleranceClass(typed);
        core::ClassDeviations deviations = core::DeviationsOfClass(reading.fit, D);
        benchmark::DoNotOptimize(deviations);
    }
}

void It14OfALength(benchmark::State& state, double length)
{
    for (auto _ : state) {
        double tolerance = core::It14Tolerance(length);
        benchmark::DoNotOptimize(tolerance);
    }
}

} // namespace

BENCHMARK_CAPTURE(ClassCell, h7_at_30, "h7", 30.0);
BENCHMARK_CAPTURE(ClassCell, zc18_at_450, "zc18", 450.0);
BENCHMARK_CAPTURE(ClassCell, russian_layout_js12_at_30, "оы12", 30.0);
BENCHMARK_CAPTURE(ClassCell, refused_t7_at_20, "t7", 20.0);
BENCHMARK_CAPTURE(It14OfALength, at_2, 2.0);
BENCHMARK_CAPTURE(It14OfALength, at_3000, 3000.0);
