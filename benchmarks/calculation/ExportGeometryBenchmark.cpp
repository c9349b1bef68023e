// What an export computes beyond the calculation, on the 20-segment profile: the design checks
// (each cone read at a hundred fractions and refined) and the profile's coordinates placed by
// chordal deviation, with the number of points they give.
#include "core/AxialTolerances.h"
#include "core/DesignChecks.h"
#include "core/ProfileCoordinates.h"

#include "tests/core/ProfileBuilder.h"

#include <benchmark/benchmark.h>

using namespace core;

namespace {

CalculationState Finished(CutterKind kind)
{
    CalculationState s;
    s.CutterKind = kind;
    s.alfa = 10;
    s.gamma = 12;
    s.Rmax = kind == CutterKind::Circular ? 40 : 0;
    profile::AddTwentySegmentProfile(s);
    profile::CalculateCutter(s);
    s.AxialRow = 1;
    for (int i = 1; i <= s.SegmentCount; ++i)
        ApplyDimensioningSystem(s, DimensioningSystem::Open);
    return s;
}

void DesignChecks(benchmark::State& bench, CutterKind kind)
{
    const CalculationState s = Finished(kind);
    for (auto _ : bench)
        benchmark::DoNotOptimize(CheckDesign(s));
    bench.counters["cones"] = static_cast<double>(CheckDesign(s).cones.size());
}

void Coordinates(benchmark::State& bench, CutterKind kind)
{
    const CalculationState s = Finished(kind);
    for (auto _ : bench)
        benchmark::DoNotOptimize(ProfileCoordinates(s));
    bench.counters["points"] = static_cast<double>(ProfileCoordinates(s).size());
}

} // namespace

BENCHMARK_CAPTURE(DesignChecks, prismatic, CutterKind::Prismatic);
BENCHMARK_CAPTURE(DesignChecks, circular, CutterKind::Circular);
BENCHMARK_CAPTURE(Coordinates, prismatic, CutterKind::Prismatic);
BENCHMARK_CAPTURE(Coordinates, circular, CutterKind::Circular);
