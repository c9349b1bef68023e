// The import of a part's profile from its DXF drawing: the file read (our pass over it, then the
// DXF library), the profile found and its design made, from bytes in memory.
#include "cad/DxfReading.h"
#include "core/ImportedDesign.h"
#include "core/ProfileCoordinates.h"
#include "core/ProfileImport.h"
#include "drawing/DesignRunOnCopy.h"
#include "drawing/ProfileDxf.h"
#include "files/DesignFile.h"
#include "support/DxfTexts.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// The part.dxf the batch writes for an example.
std::string ExamplePartDxf(const char* name)
{
    const auto read = files::ReadDesignFile(
        QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/") + QString::fromUtf8(name), '.');
    if (!std::holds_alternative<core::Design>(read))
        throw std::runtime_error("the example is not read");
    const drawing::DesignRunOutcome run =
        drawing::RunDesignOnCopy(std::get<core::Design>(read), core::CalculationState{});
    return drawing::PartDxf(core::ProfileCoordinates(run.state));
}

// A drawing of 10^5 entities: a three-segment part on its centre line above a hatch of short
// lines below it.
std::string HundredThousandEntities()
{
    std::ostringstream s;
    s << "0\nSECTION\n2\nENTITIES\n";
    const auto line = [&](double x1, double y1, double x2, double y2, const char* layer) {
        s << dxf_texts::Line(x1, y1, x2, y2, layer);
    };
    line(-5, 0, 65, 0, "AXIS");
    line(0, 10, 20, 10, "0");
    line(20, 10, 40, 15, "0");
    line(40, 15, 60, 15, "0");
    for (int k = 0; k < 100'000 - 4; ++k) {
        const double x = (k % 600) * 0.1, y = -1 - (k / 600) * 0.05;
        line(x, y, x + 0.08, y - 0.04, "HATCH");
    }
    s << "0\nENDSEC\n0\nEOF\n";
    return s.str();
}

void Import(benchmark::State& state, const std::string& bytes)
{
    const core::DesignCutter cutter{core::CutterKind::Prismatic, "10", "12", std::nullopt, "", ""};
    std::size_t segments = 0;
    for (auto _ : state) {
        const cad::DxfReading reading = cad::ReadDxf(bytes);
        const core::FoundProfile profile = core::FindProfile(reading.drawing);
        const auto design = core::DesignOfProfile(profile, cutter, {"h12", "", ""});
        benchmark::DoNotOptimize(design);
        segments = profile.segments.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["segments"] = static_cast<double>(segments);
}

// The twenty-segment example's part.dxf: the whole road of an import of twenty segments.
void BM_ImportTwentySegmentExample(benchmark::State& state)
{
    static const std::string bytes = ExamplePartDxf("twenty-segments.fcut");
    Import(state, bytes);
}
BENCHMARK(BM_ImportTwentySegmentExample)->Unit(benchmark::kMillisecond);

// An example that comes back whole, for comparison: five segments.
void BM_ImportSteppedShaftExample(benchmark::State& state)
{
    static const std::string bytes = ExamplePartDxf("stepped-shaft.fcut");
    Import(state, bytes);
}
BENCHMARK(BM_ImportSteppedShaftExample)->Unit(benchmark::kMillisecond);

void BM_ImportHundredThousandEntities(benchmark::State& state)
{
    static const std::string bytes = HundredThousandEntities();
    Import(state, bytes);
}
BENCHMARK(BM_ImportHundredThousandEntities)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
