#include "app/Batch.h"

#include "core/ArithmeticFault.h"
#include "core/Design.h"
#include "core/DesignCheckTexts.h"
#include "core/DesignRun.h"
#include "drawing/DesignRunOnCopy.h"
#include "files/DesignFile.h"
#include "files/Numbers.h"
#include "files/ResultsExport.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <variant>

namespace app {

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
}

// The design checks warn without stopping a run, so the summary line is where a script sees
// them: how many cones a straight edge cuts out of tolerance, how many clearances are small.
QString ChecksSummary(const core::CalculationState& s)
{
    return QString::fromStdString(core::DesignChecksSummary(core::CheckDesign(s)));
}

QString Summary(const QString& designFile, const core::CalculationState& s,
                const QString& outFolder, std::size_t files)
{
    return QString::fromUtf8("%1: %2 резец, участков %3, узлов %4, ступеней %5; %6; файлов %7 в %8")
        .arg(QFileInfo(designFile).fileName(), s.CutterKind == core::CutterKind::Circular
                                                   ? QString::fromUtf8("круглый")
                                                   : QString::fromUtf8("призматический"))
        .arg(s.SegmentCount)
        .arg(s.NodeCount)
        .arg(s.StepCount)
        .arg(ChecksSummary(s))
        .arg(files)
        .arg(QDir::toNativeSeparators(outFolder));
}

} // namespace

int RunBatch(const QString& designFile, const QString& outFolder, std::FILE* out, std::FILE* err)
{
    const char separator = files::SystemDecimalSeparator();
    auto read = files::ReadDesignFile(designFile, separator);
    if (const QString* refusal = std::get_if<QString>(&read)) {
        Print(err, *refusal);
        return BatchRefused;
    }
    const core::Design& design = std::get<core::Design>(read);
    try {
        // the road opening takes: the same texts, the same refusals, in the same order
        const drawing::DesignRunOutcome run =
            drawing::RunDesignOnCopy(design, core::CalculationState{}, separator);
        if (run.refusal) {
            Print(err, files::DesignRefusalText(*run.refusal, QFileInfo(designFile).fileName()));
            return BatchRefused;
        }
        // what the windows show in a box and go on after
        for (const std::string& warning : run.warnings)
            Print(err, QString::fromStdString(warning));
        const core::CalculationState& state = run.state;
        const std::vector<files::ExportedFile> files =
            files::ExportFiles(state, [&](core::Picture picture) { return run.Of(picture); });
        QString error;
        if (!files::WriteExportFolder(files, outFolder, &error)) {
            Print(err, error);
            return BatchNotWritten;
        }
        Print(out, Summary(designFile, state, outFolder, files.size()));
        return BatchDone;
    } catch (const core::ArithmeticFault& fault) {
        // a fault past the run, in forming a text of the results, as the windows meet it
        Print(err, QString::fromUtf8(fault.what()));
        return BatchRefused;
    } catch (const files::ExportError& error) {
        Print(err, QString::fromUtf8(error.what()));
        return BatchNotWritten;
    }
}

} // namespace app
