#include "app/Batch.h"

#include "app/WriteGate.h"
#include "core/ArithmeticFault.h"
#include "core/Design.h"
#include "core/DesignCheckTexts.h"
#include "core/DesignRun.h"
#include "drawing/DesignRunOnCopy.h"
#include "files/DesignFile.h"
#include "files/Numbers.h"
#include "files/ResultsExport.h"
#include "files/ShownText.h"
#include "files/SystemError.h"
#include "files/SystemPath.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <set>
#include <thread>
#include <variant>

namespace app {

namespace {

QByteArray FileName(const QByteArray& path)
{
    qsizetype start = path.size();
    while (start > 0 && !files::IsPathSeparator(path[start - 1]))
        --start;
    return path.mid(start);
}

// Joined rather than filled in: a name is the user's text, and a '%' in it is a character.
// The design checks warn without stopping a run, so the summary line is where a script sees
// them: their summary as the run formed it.
QString Summary(const QByteArray& designFile, const drawing::DesignRunOutcome& run,
                const QByteArray& outFolder, std::size_t files)
{
    const core::CalculationState& s = run.state;
    return files::ShownPath(FileName(designFile)) + QStringLiteral(": ") +
           (s.CutterKind == core::CutterKind::Circular ? QString::fromUtf8("круглый")
                                                       : QString::fromUtf8("призматический")) +
           QString::fromUtf8(" резец, участков ") + QString::number(s.SegmentCount) +
           QString::fromUtf8(", узлов ") + QString::number(s.NodeCount) +
           QString::fromUtf8(", ступеней ") + QString::number(s.StepCount) + QStringLiteral("; ") +
           QString::fromStdString(run.pages.checks.summary) + QString::fromUtf8("; файлов ") +
           QString::number(files) + QString::fromUtf8(" в ") + files::ShownPath(outFolder);
}

// One design's run: its code and the line it prints on either stream.
struct RunResult
{
    int code = BatchDone;
    QString out;
    QString err;
};

RunResult RunOne(const QByteArray& designFile, const QByteArray& outFolder, BatchOptions options)
{
    const char separator = files::SystemDecimalSeparator();
    auto read = files::ReadDesignFile(designFile, separator);
    if (const QString* refusal = std::get_if<QString>(&read))
        return {BatchRefused, {}, *refusal};
    const core::Design& design = std::get<core::Design>(read);
    try {
        // the road opening takes: the same texts, the same refusals, in the same order
        const drawing::DesignRunOutcome run =
            drawing::RunDesignOnCopy(design, core::CalculationState{}, separator);
        if (run.refusal)
            return {BatchRefused,
                    {},
                    // named as the reader's refusals name it: the path as given
                    files::DesignRefusalText(*run.refusal, files::ShownPath(designFile))};
        // what the windows show in a box and go on after
        QStringList warnings;
        for (const std::string& warning : run.warnings)
            warnings << QString::fromStdString(warning);
        const core::CalculationState& state = run.state;
        const std::vector<files::ExportedFile> outputs = files::ExportFiles(
            state, [&](core::Picture picture) { return run.Of(picture); }, options.parts,
            files::ShownPath(FileName(designFile)), separator == '.' ? &run.pages : nullptr,
            options.people, design.drawing);
        if (!Gate().Enter())
            return {BatchNotWritten, {}, warnings.join(QLatin1Char('\n'))};
        QString error;
        const bool written = files::WriteExportFolder(outputs, outFolder, &error);
        Gate().Leave();
        if (!written) {
            warnings << error;
            return {BatchNotWritten, {}, warnings.join(QLatin1Char('\n'))};
        }
        return {BatchDone, Summary(designFile, run, outFolder, outputs.size()),
                warnings.join(QLatin1Char('\n'))};
    } catch (const core::ArithmeticFault& fault) {
        // a fault past the run, in forming a text of the results, as the windows meet it
        return {BatchRefused, {}, QString::fromUtf8(fault.what())};
    } catch (const files::ExportError& error) {
        return {BatchNotWritten, {}, QString::fromUtf8(error.what())};
    }
}

// The folder of each design among several: the file's name without ".fcut".
QByteArray DesignFolderName(const QByteArray& designFile)
{
    QByteArray name = FileName(designFile);
    if (name.size() > 5 && name.right(5).toLower() == ".fcut")
        name.chop(5);
    return name;
}

QByteArray Joined(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The cores this process may run on: a run confined to a few (taskset, a container's CPU set)
// gets a worker for each of them, not for every core of the machine, so that the workers'
// fonts and page parts are loaded no more often than there are cores to use them.
std::size_t UsableCores()
{
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Printed whole or reported lost: a script reads the summary, so losing it is a failed run.
bool Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = files::TerminalBytes(text + QLatin1Char('\n'));
    return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream) ==
               static_cast<std::size_t>(bytes.size()) &&
           std::fflush(stream) == 0;
}

} // namespace

bool BatchFoldersDistinct(const std::vector<QByteArray>& designFiles, QString* why)
{
    if (designFiles.size() < 2)
        return true;
    std::set<QByteArray> names;
    for (const QByteArray& file : designFiles) {
        const QByteArray name = DesignFolderName(file);
        if (name.isEmpty() || name == "." || name == "..") {
            *why = QString::fromUtf8("у файла расчета ") + files::ShownPath(file) +
                   QString::fromUtf8(" нет имени для папки результатов");
            return false;
        }
        if (!names.insert(name).second) {
            *why = QString::fromUtf8("два файла расчета пишут в одну папку ") +
                   files::ShownPath(name) +
                   QString::fromUtf8(": у файлов нескольких расчетов имена должны различаться");
            return false;
        }
    }
    return true;
}

int RunBatch(const std::vector<QByteArray>& designFiles, const QByteArray& outFolder,
             std::FILE* out, std::FILE* err, BatchOptions options)
{
    int code = BatchDone;
    const auto report = [&](const RunResult& result) {
        int runCode = result.code;
        if (!result.err.isEmpty())
            Print(err, result.err);
        if (!result.out.isEmpty() && !Print(out, result.out)) {
            const int lost = errno;
            Print(err, QString::fromUtf8("Внимание: итог расчета не записан: ") +
                           files::SystemErrorText(lost));
            runCode = std::max<int>(runCode, BatchNotWritten);
        }
        code = std::max(code, runCode);
    };
    if (designFiles.size() == 1) {
        report(RunOne(designFiles[0], outFolder, options));
        return code;
    }
    // the designs' folders go into one folder, made for them when missing
    if (const int failure = files::MakeFolder(outFolder); failure != 0 && failure != EEXIST) {
        Print(err, QString::fromUtf8("Внимание: папка «") + files::ShownPath(outFolder) +
                       QString::fromUtf8("» не создана: ") + files::SystemErrorText(failure));
        return BatchNotWritten;
    }
    // Each design's lines are printed as soon as it and every design before it are done, so a
    // long batch shows its progress, and one stopped midway has named what it wrote.
    std::vector<RunResult> results(designFiles.size());
    std::vector<bool> done(designFiles.size(), false);
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < designFiles.size(); i = next++) {
            RunResult result = RunOne(designFiles[i],
                                      Joined(outFolder, DesignFolderName(designFiles[i])), options);
            std::lock_guard lock(mutex);
            results[i] = std::move(result);
            done[i] = true;
            finished.notify_all();
        }
    };
    const std::size_t cores = UsableCores();
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < std::min(cores, designFiles.size()); ++i)
        workers.emplace_back(work);
    for (std::size_t i = 0; i < designFiles.size(); ++i) {
        RunResult result;
        {
            std::unique_lock lock(mutex);
            finished.wait(lock, [&] { return done[i]; });
            result = std::move(results[i]);
        }
        report(result);
    }
    for (std::thread& worker : workers)
        worker.join();
    return code;
}

int RunBatch(const QString& designFile, const QString& outFolder, std::FILE* out, std::FILE* err)
{
    return RunBatch({files::SystemPathBytes(designFile)}, files::SystemPathBytes(outFolder), out,
                    err);
}

} // namespace app
