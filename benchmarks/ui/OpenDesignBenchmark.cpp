#include "Session.h"

#include "drawing/DesignRunOnCopy.h"
#include "files/DesignFile.h"
#include "files/Numbers.h"
#include "ui/OpenDesign.h"

#include <QString>

#include <variant>

#include <benchmark/benchmark.h>

namespace {

// The 20-segment example opened in the windows, from reading its file to the results
// published and the main window back with its result commands: the run on a copy, then the
// windows brought to its state. The file is read on every iteration (from the page cache).
void OpenTwentySegmentExample(benchmark::State& run)
{
    Session session;
    const QString path = QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/twenty-segments.fcut");
    for (auto _ : run) {
        if (!ui::OpenDesignFile(*session.windows, session.state, path) ||
            !session.dialogs.errors.isEmpty() || !session.windows->Form9->Button2->isEnabled())
            run.SkipWithError("the example did not open");
    }
}
BENCHMARK(OpenTwentySegmentExample)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The run on a copy alone, the part opening shares with the batch and the design editor: the
// calculation, both pictures recorded and every text formed.
void RunTwentySegmentExampleOnACopy(benchmark::State& run)
{
    const auto read = files::ReadDesignFile(
        QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/twenty-segments.fcut"),
        files::SystemDecimalSeparator());
    const core::Design* design = std::get_if<core::Design>(&read);
    if (!design) {
        run.SkipWithError("the example was not read");
        return;
    }
    const core::CalculationState start;
    for (auto _ : run) {
        const drawing::DesignRunOutcome outcome =
            drawing::RunDesignOnCopy(*design, start, files::SystemDecimalSeparator());
        if (outcome.refusal)
            run.SkipWithError("the example was refused");
        benchmark::DoNotOptimize(outcome.state.Talfa);
    }
}
BENCHMARK(RunTwentySegmentExampleOnACopy)->Unit(benchmark::kMillisecond);

} // namespace
