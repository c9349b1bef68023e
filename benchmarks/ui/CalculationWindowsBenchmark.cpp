#include "Session.h"

#include "files/QtReportPrinter.h"
#include "tests/core/ProfileBuilder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

core::CalculationState TwentySegments()
{
    core::CalculationState profile;
    profile::AddTwentySegmentProfile(profile);
    return profile;
}

// One Enter that finishes a cylinder: the last check, the drawing of the segment on the sketch
// and the window back to choosing the next kind. "Сброс" between runs takes the segment back.
void EnterFinishingASegment(benchmark::State& run)
{
    Session session;
    const core::CalculationState profile = TwentySegments();
    session.OpenProfileWindow(core::CutterKind::Prismatic, profile.Lmax, profile.Dmax);
    auto& f = *session.windows->Form3;
    for (auto _ : run) {
        run.PauseTiming();
        session.StartSegment(profile, 1);
        f.Edit1->setText(QString::number(profile.D1[1].ei, 'g', 17));
        run.ResumeTiming();
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        run.PauseTiming();
        if (session.state.SegmentCount != 1)
            run.SkipWithError("the segment was not finished");
        f.BitBtn5->click();
        run.ResumeTiming();
    }
}
BENCHMARK(EnterFinishingASegment)->Unit(benchmark::kMicrosecond);

// The second "Далее" of a 20-segment profile with arcs: reference nodes, steps, the cutter
// picture, the axial window prepared, the tolerance search and the window road.
void SecondNextOfTwentySegments(benchmark::State& run, core::CutterKind kind)
{
    const core::CalculationState profile = TwentySegments();
    // Each run is a program of its own, ended while the clock stands: closing eight windows is
    // no part of the handler.
    std::unique_ptr<Session> session;
    for (auto _ : run) {
        run.PauseTiming();
        session.reset();
        session = std::make_unique<Session>();
        session->OpenProfileWindow(kind, profile.Lmax, profile.Dmax);
        session->EnterProfile(profile);
        session->windows->Form3->Button1->click();
        run.ResumeTiming();
        session->windows->Form3->Button2->click();
        run.PauseTiming();
        if (!session->windows->Form7->isVisible() || !session->dialogs.errors.isEmpty())
            run.SkipWithError("the calculation did not reach the axial window");
        run.ResumeTiming();
    }
    // the clock stopped with the loop
    session.reset();
}
// a fixed count: the untimed start of a program is many times the timed handler
BENCHMARK_CAPTURE(SecondNextOfTwentySegments, prismatic, core::CutterKind::Prismatic)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(SecondNextOfTwentySegments, circular, core::CutterKind::Circular)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

// The same in a later calculation of one running program: the axial window and the grids have
// been shown before, so what is left is the calculation, the picture and the window road.
void SecondNextOfALaterCalculation(benchmark::State& run, core::CutterKind kind)
{
    const core::CalculationState profile = TwentySegments();
    Session session;
    auto& w = *session.windows;
    for (auto _ : run) {
        run.PauseTiming();
        session.OpenProfileWindow(kind, profile.Lmax, profile.Dmax);
        session.EnterProfile(profile);
        w.Form3->Button1->click();
        run.ResumeTiming();
        w.Form3->Button2->click();
        run.PauseTiming();
        if (!w.Form7->isVisible() || !session.dialogs.errors.isEmpty())
            run.SkipWithError("the calculation did not reach the axial window");
        while (w.Form7->BitBtn1->isEnabled())
            w.Form7->BitBtn1->click();
        w.Form7->Button2->click();
        run.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(SecondNextOfALaterCalculation, prismatic, core::CutterKind::Prismatic)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SecondNextOfALaterCalculation, circular, core::CutterKind::Circular)
    ->Unit(benchmark::kMillisecond);

// The printed page of a finished 20-segment calculation laid out and written to a PDF file,
// the two pictures replayed from their recordings as lines and texts.
void ReportToPdf(benchmark::State& run)
{
    const core::CalculationState profile = TwentySegments();
    Session session;
    session.OpenProfileWindow(core::CutterKind::Circular, profile.Lmax, profile.Dmax);
    session.EnterProfile(profile);
    auto& w = *session.windows;
    w.Form3->Button1->click();
    w.Form3->Button2->click();
    while (w.Form7->BitBtn1->isEnabled())
        w.Form7->BitBtn1->click();
    w.Form7->Button2->click();
    QTemporaryDir folder;
    const QString file = folder.filePath("report.pdf");
    const files::ReportContent content = w.Form8->PublishedReport();
    for (auto _ : run) {
        if (!files::SaveReportAsPdf(content, file))
            run.SkipWithError("the PDF file was not written");
    }
}
BENCHMARK(ReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace
