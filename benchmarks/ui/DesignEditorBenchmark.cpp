#include "Session.h"

#include "files/Numbers.h"
#include "ui/DesignEditor.h"
#include "ui/OpenDesign.h"

#include <QUndoStack>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The editor open on the 20-segment example, on the screen: an accepted edit is measured from
// the value given to the editor showing everything it changed (the run through core, the
// checks, both pictures, the tables); see Settle for where the clock stops.
struct EditorOnTwentySegments
{
    Session session;
    ui::DesignEditor* editor = nullptr;

    EditorOnTwentySegments()
    {
        const QString path = QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/twenty-segments.fcut");
        if (!ui::OpenDesignFile(*session.windows, session.state, path))
            throw std::runtime_error("the example did not open");
        editor = &session.windows->OpenEditor(session.windows->Form9.get());
        QCoreApplication::processEvents();
    }
};

// Each iteration timed on its own, so that the counters give the median and the 99th
// percentile of single edits, not of averages.
class Latencies
{
public:
    template <typename Body> void Time(benchmark::State& run, Body body)
    {
        const auto start = std::chrono::steady_clock::now();
        body();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        run.SetIterationTime(took.count());
        m_ms.push_back(took.count() * 1e3);
    }
    void Report(benchmark::State& run)
    {
        if (m_ms.empty())
            return;
        std::sort(m_ms.begin(), m_ms.end());
        const auto at = [&](double q) {
            return m_ms[static_cast<std::size_t>(q * static_cast<double>(m_ms.size() - 1))];
        };
        run.counters["median_ms"] = at(0.5);
        run.counters["p99_ms"] = at(0.99);
    }

private:
    std::vector<double> m_ms;
};

// Where the clock stops after an edit. By default the editor's whole window painted again at
// once. FORMCUTTER_EDIT_SETTLE=none stops it when the editor's tables, texts and pictures hold
// the new design (their painting queued); =events turns the event loop once, which paints only
// what changed and also brings the other windows to the design.
void Settle(ui::DesignEditor& editor)
{
    const char* settle = std::getenv("FORMCUTTER_EDIT_SETTLE");
    const std::string how = settle ? settle : "";
    if (how == "none")
        return;
    if (how == "events")
        QCoreApplication::processEvents();
    else
        editor.repaint();
}

// ei1 of segment 1, between two values the input accepts.
void AcceptedEditOfTwentySegments(benchmark::State& run)
{
    EditorOnTwentySegments e;
    const QString values[] = {files::SystemDecimalSeparator() == ',' ? "-0,12" : "-0.12",
                              files::SystemDecimalSeparator() == ',' ? "-0,1" : "-0.1"};
    int k = 0;
    Latencies latencies;
    for (auto _ : run) {
        bool accepted = false;
        latencies.Time(run, [&] {
            accepted = e.editor->EditSegmentField(1, 4, values[k++ % 2]);
            Settle(*e.editor);
        });
        if (!accepted || e.editor->ResultsStale())
            run.SkipWithError("the edit was not accepted");
    }
    latencies.Report(run);
}
BENCHMARK(AcceptedEditOfTwentySegments)->Unit(benchmark::kMillisecond)->UseManualTime();

// Undo of that edit, redo between the measured undos.
void UndoOfAnEditOfTwentySegments(benchmark::State& run)
{
    EditorOnTwentySegments e;
    if (!e.editor->EditSegmentField(1, 4,
                                    files::SystemDecimalSeparator() == ',' ? "-0,12" : "-0.12"))
        run.SkipWithError("the edit was not accepted");
    QUndoStack& stack = e.editor->UndoStack();
    Latencies latencies;
    for (auto _ : run) {
        latencies.Time(run, [&] {
            stack.undo();
            Settle(*e.editor);
        });
        if (stack.index() != 0 || e.editor->ResultsStale())
            run.SkipWithError("the undo did not take the edit back");
        stack.redo();
    }
    latencies.Report(run);
}
BENCHMARK(UndoOfAnEditOfTwentySegments)->Unit(benchmark::kMillisecond)->UseManualTime();

// The memory 1000 one-cell edits keep: the heap in use (glibc's count of allocated bytes) after
// the edits less before them, per edit. Each edit is kept as an undo step; the other windows are
// brought to each edit at once, so that what they hold is the same size before and after.
void MemoryOfOneCellEdits(benchmark::State& run)
{
    constexpr int Edits = 1000;
    for (auto _ : run) {
        EditorOnTwentySegments e;
        const QString values[] = {files::SystemDecimalSeparator() == ',' ? "-0,12" : "-0.12",
                                  files::SystemDecimalSeparator() == ',' ? "-0,1" : "-0.1"};
        // the first edit makes what every later one reuses
        e.editor->EditSegmentField(1, 4, values[1]);
        e.editor->UpdateWindows();
        QCoreApplication::processEvents();
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        for (int k = 0; k < Edits; ++k) {
            if (!e.editor->EditSegmentField(1, 4, values[k % 2]) || e.editor->ResultsStale())
                run.SkipWithError("the edit was not accepted");
            e.editor->UpdateWindows();
        }
        QCoreApplication::processEvents();
        const std::size_t after = mallinfo2().uordblks;
        run.counters["undo_steps"] = e.editor->UndoStack().count();
        run.counters["bytes_per_edit"] =
            (static_cast<double>(after) - static_cast<double>(before)) / Edits;
    }
}
BENCHMARK(MemoryOfOneCellEdits)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
