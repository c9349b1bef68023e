// The cutter calculation from the entered profile to the step tolerances, and the tolerance
// search at its longest.
#include "core/CutterProfile.h"
#include "core/ProfileNodes.h"
#include "core/ToleranceSearch.h"

#include "tests/core/ProfileBuilder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace core;

namespace {

std::unique_ptr<CalculationState> Cutter(CutterKind kind)
{
    auto s = std::make_unique<CalculationState>();
    s->CutterKind = kind;
    s->alfa = 10;
    s->gamma = 12;
    s->Rmax = kind == CutterKind::Circular ? 40 : 0;
    return s;
}

// The number of passes the search made, read back from Talfa = 2.5 * 0.95^n.
double Passes(const CalculationState& s)
{
    return std::round(std::log(s.Talfa / 2.5) / std::log(0.95));
}

// Everything the second "Далее" computes after the first, on 20 segments with arcs. Each
// iteration first puts back the entered diameters (20 rows of three), which the symmetric
// conversion rewrites in place; that copy is part of the figure.
void WholeCalculation(benchmark::State& bench, CutterKind kind)
{
    auto s = Cutter(kind);
    profile::AddTwentySegmentProfile(*s);
    const SegmentDiameters d1 = s->D1;
    const SegmentDiameters d2 = s->D2;
    const SegmentDiameters dm = s->Dm;
    for (auto _ : bench) {
        s->D1 = d1;
        s->D2 = d2;
        s->Dm = dm;
        profile::CalculateCutter(*s);
        benchmark::DoNotOptimize(s->CutterStepTol[s->StepCount]);
        benchmark::ClobberMemory();
    }
    bench.counters["steps"] = s->StepCount;
    bench.counters["nodes"] = s->NodeCount;
    bench.counters["passes"] = Passes(*s);
}

void Search(benchmark::State& bench, CalculationState& s)
{
    SelectReferenceNodes(s);
    BuildSteps(s);
    for (auto _ : bench) {
        SearchAngleTolerances(s);
        benchmark::DoNotOptimize(s.Talfa);
        benchmark::ClobberMemory();
    }
    bench.counters["passes"] = Passes(s);
}

// A single node: the budget is 0 and the search runs until the depth term alone falls to the
// bound.
void SearchOnASingleNode(benchmark::State& bench, CutterKind kind)
{
    auto s = Cutter(kind);
    profile::AddCylinder(*s, 50, profile::Tol(40, 0, -0.1));
    MakeSymmetricDiameters(*s);
    BuildProfileNodes(*s);
    Search(bench, *s);
}

// Two far-apart nodes of one tolerance: the budget is 0 as well, but the angular terms add to
// the start error, so this runs a few passes longer than the single node.
void SearchWithoutBudget(benchmark::State& bench, CutterKind kind)
{
    auto s = Cutter(kind);
    profile::AddCylinder(*s, 25, profile::Tol(30, 0, -0.1));
    profile::AddCylinder(*s, 25, profile::Tol(60, 0, -0.1));
    MakeSymmetricDiameters(*s);
    BuildProfileNodes(*s);
    Search(bench, *s);
}

} // namespace

BENCHMARK_CAPTURE(WholeCalculation, prismatic, CutterKind::Prismatic);
BENCHMARK_CAPTURE(WholeCalculation, circular, CutterKind::Circular);
BENCHMARK_CAPTURE(SearchOnASingleNode, prismatic, CutterKind::Prismatic);
BENCHMARK_CAPTURE(SearchOnASingleNode, circular, CutterKind::Circular);
BENCHMARK_CAPTURE(SearchWithoutBudget, prismatic, CutterKind::Prismatic);
BENCHMARK_CAPTURE(SearchWithoutBudget, circular, CutterKind::Circular);

BENCHMARK_MAIN();
