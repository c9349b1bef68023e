#include "app/Batch.h"

#include "core/ArithmeticFault.h"
#include "core/Design.h"
#include "ui/DesignFile.h"
#include "ui/Numbers.h"
#include "ui/ResultsExport.h"

#include <QDir>
#include <QFileInfo>

#include <variant>

namespace app {

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
}

// The calculation of a design, as the windows run it when it is typed.
std::variant<core::CalculationState, QString> Calculate(const core::Design& design, char separator)
{
    (void)design;
    (void)separator;
    return QString::fromUtf8("расчет без окон еще не подключен");
}

QString Summary(const QString& designFile, const core::CalculationState& s,
                const QString& outFolder, std::size_t files)
{
    return QString::fromUtf8("%1: %2 резец, участков %3, узлов %4, ступеней %5; файлов %6 в %7")
        .arg(QFileInfo(designFile).fileName(), s.CutterKind == core::CutterKind::Circular
                                                   ? QString::fromUtf8("круглый")
                                                   : QString::fromUtf8("призматический"))
        .arg(s.SegmentCount)
        .arg(s.NodeCount)
        .arg(s.StepCount)
        .arg(files)
        .arg(QDir::toNativeSeparators(outFolder));
}

} // namespace

int RunBatch(const QString& designFile, const QString& outFolder, std::FILE* out, std::FILE* err)
{
    const char separator = ui::SystemDecimalSeparator();
    auto read = ui::ReadDesignFile(designFile, separator);
    if (const QString* refusal = std::get_if<QString>(&read)) {
        Print(err, *refusal);
        return BatchRefused;
    }
    const core::Design& design = std::get<core::Design>(read);
    std::vector<ui::ExportedFile> files;
    try {
        auto run = Calculate(design, separator);
        if (const QString* refusal = std::get_if<QString>(&run)) {
            Print(err, *refusal);
            return BatchRefused;
        }
        const core::CalculationState& state = std::get<core::CalculationState>(run);
        files = ui::ExportFiles(
            state, [](core::BitmapRef) -> const drawing::CanvasRecording* { return nullptr; });
        QString error;
        if (!ui::WriteExportFolder(files, outFolder, &error)) {
            Print(err, error);
            return BatchNotWritten;
        }
        Print(out, Summary(designFile, state, outFolder, files.size()));
        return BatchDone;
    } catch (const core::ArithmeticFault& fault) {
        Print(err, QString::fromUtf8(fault.what()));
        return BatchRefused;
    }
}

} // namespace app
