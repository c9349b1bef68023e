// Batch throughput: a hundred copies of the 20-segment example, in one call and in a hundred
// processes, reported as designs per second; and the example's report and calculation note alone.
#include "app/Batch.h"
#include "drawing/DesignRunOnCopy.h"
#include "files/DesignFile.h"
#include "files/ResultsExport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <variant>
#include <vector>

namespace {

constexpr int Designs = 100;

// The hundred copies, each under its own name: one call writes a folder for each.
struct Copies
{
    QTemporaryDir dir;
    std::vector<QByteArray> paths;

    Copies()
    {
        QFile example(QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/twenty-segments.fcut"));
        if (!example.open(QIODevice::ReadOnly))
            std::abort();
        const QByteArray bytes = example.readAll();
        for (int i = 0; i < Designs; ++i) {
            const QString path = dir.filePath(QStringLiteral("design%1.fcut").arg(i));
            QFile copy(path);
            if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
                std::abort();
            paths.push_back(QFile::encodeName(path));
        }
    }
};

const Copies& TheCopies()
{
    static const Copies copies;
    return copies;
}

void Rate(benchmark::State& state)
{
    state.counters["designs/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * Designs, benchmark::Counter::kIsRate);
}

// One call of the batch, in this process: what the program does after its start.
void BatchOfAHundredInOneCall(benchmark::State& state)
{
    const Copies& copies = TheCopies();
    app::BatchOptions options;
    if (state.range(0) == 0)
        options.parts.Leave(files::ExportPart::Report);
    if (state.range(1) == 0)
        options.parts.Leave(files::ExportPart::Note);
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir out;
        state.ResumeTiming();
        if (app::RunBatch(copies.paths, QFile::encodeName(out.path() + "/out"), nowhere, stderr,
                          options) != app::BatchDone)
            state.SkipWithError("the batch failed");
        state.PauseTiming();
        out.remove();
        state.ResumeTiming();
    }
    std::fclose(nowhere);
    Rate(state);
}
BENCHMARK(BatchOfAHundredInOneCall)
    ->ArgNames({"report", "note"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The twenty-segment example run once; what its outputs are made from.
const drawing::DesignRunOutcome& TheRun()
{
    static const drawing::DesignRunOutcome run = [] {
        const auto read = files::ReadDesignFile(
            QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/twenty-segments.fcut"), '.');
        if (!std::holds_alternative<core::Design>(read))
            std::abort();
        return drawing::RunDesignOnCopy(std::get<core::Design>(read), core::CalculationState{});
    }();
    return run;
}

files::PictureSource PicturesOf(const drawing::DesignRunOutcome& run)
{
    return [&run](core::Picture picture) { return run.Of(picture); };
}

// Both notes of the example, note.pdf and note.odt, in memory: their time and their sizes.
void NotesOfTwentySegments(benchmark::State& state)
{
    const drawing::DesignRunOutcome& run = TheRun();
    std::size_t pdf = 0, odt = 0;
    for (auto _ : state) {
        const std::vector<files::ExportedFile> notes = files::NoteFiles(
            run.state, PicturesOf(run), QStringLiteral("twenty-segments.fcut"), {});
        for (const files::ExportedFile& file : notes)
            (file.path.endsWith(".pdf") ? pdf : odt) = static_cast<std::size_t>(file.bytes.size());
        benchmark::DoNotOptimize(notes.data());
    }
    state.counters["note.pdf bytes"] = static_cast<double>(pdf);
    state.counters["note.odt bytes"] = static_cast<double>(odt);
}
BENCHMARK(NotesOfTwentySegments)->Unit(benchmark::kMillisecond)->UseRealTime();

// Beside it the report of the same example, report.pdf alone.
void ReportOfTwentySegments(benchmark::State& state)
{
    const drawing::DesignRunOutcome& run = TheRun();
    files::ExportParts reportOnly;
    for (const files::ExportPartName& part : files::ExportPartNames)
        if (part.part != files::ExportPart::Report)
            reportOnly.Leave(part.part);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<files::ExportedFile> report =
            files::ExportFiles(run.state, PicturesOf(run), reportOnly);
        bytes = static_cast<std::size_t>(report.front().bytes.size());
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["report.pdf bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReportOfTwentySegments)->Unit(benchmark::kMillisecond)->UseRealTime();

bool RunProgram(const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(FORMCUTTER_BINARY), arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The program started once for all hundred, from its start to its exit.
void BatchOfAHundredInOneProcess(benchmark::State& state)
{
    QStringList arguments{QStringLiteral("--batch")};
    for (const QByteArray& path : TheCopies().paths)
        arguments << QFile::decodeName(path);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir out;
        state.ResumeTiming();
        if (!RunProgram(arguments + QStringList{QStringLiteral("--out"), out.filePath("out")}))
            state.SkipWithError("the batch failed");
        state.PauseTiming();
        out.remove();
        state.ResumeTiming();
    }
    Rate(state);
}
BENCHMARK(BatchOfAHundredInOneProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// A hundred processes one after the other, as a script's loop runs them.
void AHundredProcessesOfOne(benchmark::State& state)
{
    const Copies& copies = TheCopies();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir out;
        state.ResumeTiming();
        for (int i = 0; i < Designs; ++i)
            if (!RunProgram({QStringLiteral("--batch"), QFile::decodeName(copies.paths[i]),
                             QStringLiteral("--out"),
                             out.filePath(QStringLiteral("out%1").arg(i))}))
                state.SkipWithError("a run failed");
        state.PauseTiming();
        out.remove();
        state.ResumeTiming();
    }
    Rate(state);
}
BENCHMARK(AHundredProcessesOfOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // the batch's own setting: its report's fonts, no display
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
