// The cutter calculation from the entered profile to the step tolerances, the tolerance
// search at its longest, and how both grow: per step of the profile and per pass of the search.
#include "core/CutterProfile.h"
#include "core/ProfileNodes.h"
#include "core/ToleranceSearch.h"

#include "tests/core/ProfileBuilder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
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

// The whole calculation once per iteration. Each iteration first puts back the entered diameters
// (20 rows of three), which the symmetric conversion rewrites in place; that copy is part of
// the figure.
void CalculateRepeatedly(benchmark::State& bench, CalculationState& s)
{
    const SegmentDiameters d1 = s.D1;
    const SegmentDiameters d2 = s.D2;
    const SegmentDiameters dm = s.Dm;
    for (auto _ : bench) {
        s.D1 = d1;
        s.D2 = d2;
        s.Dm = dm;
        profile::CalculateCutter(s);
        benchmark::DoNotOptimize(s.CutterStepTol[s.StepCount]);
        benchmark::ClobberMemory();
    }
}

// Everything the second "Далее" computes after the first, on 20 segments with arcs.
void WholeCalculation(benchmark::State& bench, CutterKind kind)
{
    auto s = Cutter(kind);
    profile::AddTwentySegmentProfile(*s);
    CalculateRepeatedly(bench, *s);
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

// A profile of n segments whose first two hold the strictest tolerances, so the reference and
// second nodes, and with them the number of search passes, stay the same whatever n is; each
// further segment is a cone from one new diameter to another and adds two steps.
void AddGrowingProfile(CalculationState& s, int n)
{
    s.Lmax = 100;
    s.Dmax = 80;
    profile::AddCylinder(s, 5, profile::Tol(30, 0, -0.02));
    profile::AddCylinder(s, 5, profile::Tol(32, 0, -0.04));
    for (int i = 3; i <= n; ++i)
        profile::AddCone(s, 5, profile::Tol(34 + i, 0, -0.1), profile::Tol(35.5 + i, 0, -0.1));
}

// The whole calculation over profiles of more and more steps: the growth from one run to the
// next is the time per step, and its evenness shows that the growth is linear. (The fitted
// slope runs through the origin and so also carries the search's constant share.)
void CalculationPerStep(benchmark::State& bench, CutterKind kind)
{
    auto s = Cutter(kind);
    AddGrowingProfile(*s, static_cast<int>(bench.range(0)));
    CalculateRepeatedly(bench, *s);
    bench.SetComplexityN(s->StepCount);
    bench.counters["steps"] = s->StepCount;
    bench.counters["passes"] = Passes(*s);
}

// The tolerance search on two nodes whose budget shrinks by a factor of ten from one run to
// the next, down to the bound of 1e-5, so every run makes about 45 passes more: the fitted
// slope is the time per pass. (The fit runs through the origin; the steps of the pair add a
// constant, which the difference between two runs leaves out.)
void SearchPerPass(benchmark::State& bench, CutterKind kind)
{
    auto s = Cutter(kind);
    const double budget = std::pow(10.0, -static_cast<double>(bench.range(0)));
    profile::AddCylinder(*s, 25, profile::Sym(30, 0.01));
    profile::AddCylinder(*s, 25, profile::Sym(36, 0.01 + 2 * budget));
    BuildProfileNodes(*s);
    SelectReferenceNodes(*s);
    BuildSteps(*s);
    for (auto _ : bench) {
        SearchAngleTolerances(*s);
        benchmark::DoNotOptimize(s->Talfa);
        benchmark::ClobberMemory();
    }
    bench.SetComplexityN(static_cast<std::int64_t>(Passes(*s)));
    bench.counters["passes"] = Passes(*s);
}

} // namespace

BENCHMARK_CAPTURE(CalculationPerStep, prismatic, CutterKind::Prismatic)
    ->DenseRange(2, 20, 3)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(CalculationPerStep, circular, CutterKind::Circular)
    ->DenseRange(2, 20, 3)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(SearchPerPass, prismatic, CutterKind::Prismatic)
    ->DenseRange(1, 5, 1)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(SearchPerPass, circular, CutterKind::Circular)
    ->DenseRange(1, 5, 1)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(WholeCalculation, prismatic, CutterKind::Prismatic);
BENCHMARK_CAPTURE(WholeCalculation, circular, CutterKind::Circular);
BENCHMARK_CAPTURE(SearchOnASingleNode, prismatic, CutterKind::Prismatic);
BENCHMARK_CAPTURE(SearchOnASingleNode, circular, CutterKind::Circular);
BENCHMARK_CAPTURE(SearchWithoutBudget, prismatic, CutterKind::Prismatic);
BENCHMARK_CAPTURE(SearchWithoutBudget, circular, CutterKind::Circular);

BENCHMARK_MAIN();
