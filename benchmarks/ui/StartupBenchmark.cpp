#include "core/CalculationState.h"
#include "tests/support/RecordingDialogs.h"
#include "ui/Unit10.h"
#include "ui/Unit4.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QPushButton>

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Program start: the eight windows created in order, then the main window painted once.
void CreateWindowsAndPaintMainWindow(benchmark::State& run)
{
    for (auto _ : run) {
        core::CalculationState state;
        RecordingDialogs dialogs;
        ui::Windows windows(state, dialogs);
        QImage frame(windows.Form9->size(), QImage::Format_RGB32);
        windows.Form9->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(CreateWindowsAndPaintMainWindow)->Unit(benchmark::kMillisecond);

// A user's first click on a started program, whose windows were made and the first calculation
// prepared while it waited: the click's handler, then the window it opens painted once.
template <typename Opened>
void FirstClick(benchmark::State& run, QPushButton* ui::TForm9::*button, Opened opened)
{
    for (auto _ : run) {
        run.PauseTiming();
        core::CalculationState state;
        RecordingDialogs dialogs;
        auto windows = std::make_unique<ui::Windows>(state, dialogs);
        windows->PrepareFirstCalculation();
        run.ResumeTiming();
        (windows->Form9.get()->*button)->click();
        QWidget& next = opened(*windows);
        QImage frame(next.size(), QImage::Format_RGB32);
        next.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        run.PauseTiming();
        windows.reset();
        run.ResumeTiming();
    }
}
void FirstClickOnInput(benchmark::State& run)
{
    FirstClick(run, &ui::TForm9::Button1, [](ui::Windows& w) -> QWidget& { return *w.Form4; });
}
void FirstClickOnAbout(benchmark::State& run)
{
    FirstClick(run, &ui::TForm9::Button4, [](ui::Windows& w) -> QWidget& { return *w.Form10; });
}
BENCHMARK(FirstClickOnInput)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstClickOnAbout)->Unit(benchmark::kMillisecond);

} // namespace
