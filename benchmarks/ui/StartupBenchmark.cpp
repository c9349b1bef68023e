#include "core/CalculationState.h"
#include "tests/support/RecordingDialogs.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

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

} // namespace
