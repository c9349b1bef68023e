#include "app/Batch.h"

#include "core/ArithmeticFault.h"
#include "core/Design.h"
#include "core/DesignCheckTexts.h"
#include "core/DesignRun.h"
#include "drawing/CanvasRecording.h"
#include "drawing/DrawingRunView.h"
#include "drawing/SketchSurface.h"
#include "ui/DesignFile.h"
#include "ui/Numbers.h"
#include "ui/OpenDesign.h"
#include "ui/QtCanvas.h"
#include "ui/ResultsExport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <variant>

namespace app {

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
}

// The two drawings of a run, drawn on pixels for the font's measures and kept as the calls
// that made them, which the printed page replays as lines and texts.
struct RunDrawings
{
    QImage sketchPixels{drawing::SurfaceWidth, drawing::SurfaceHeight, QImage::Format_RGB32};
    QImage cutterPixels{drawing::SurfaceWidth, drawing::SurfaceHeight, QImage::Format_RGB32};
    ui::QtCanvas sketchCanvas{sketchPixels};
    ui::QtCanvas cutterCanvas{cutterPixels};
    drawing::CanvasRecording sketch{drawing::SurfaceWidth, drawing::SurfaceHeight};
    drawing::CanvasRecording cutter{drawing::SurfaceWidth, drawing::SurfaceHeight};
    drawing::RecordingTee sketchTee{sketchCanvas, sketch};
    drawing::RecordingTee cutterTee{cutterCanvas, cutter};

    const drawing::CanvasRecording* Of(core::Picture picture) const
    {
        switch (picture) {
        case core::Picture::PartSketch:
            return &sketch;
        case core::Picture::CutterProfile:
            return &cutter;
        case core::Picture::None:
            break;
        }
        return nullptr;
    }
};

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
    const char separator = ui::SystemDecimalSeparator();
    auto read = ui::ReadDesignFile(designFile, separator);
    if (const QString* refusal = std::get_if<QString>(&read)) {
        Print(err, *refusal);
        return BatchRefused;
    }
    const core::Design& design = std::get<core::Design>(read);
    try {
        core::CalculationState state;
        RunDrawings drawings;
        drawing::DrawingRunView view(state, drawings.sketchTee, drawings.cutterTee, separator);
        if (const auto refusal = core::RunDesign(design, state, view, separator)) {
            Print(err, ui::DesignRefusalText(*refusal, QFileInfo(designFile).fileName()));
            return BatchRefused;
        }
        const std::vector<ui::ExportedFile> files =
            ui::ExportFiles(state, [&](core::Picture picture) { return drawings.Of(picture); });
        QString error;
        if (!ui::WriteExportFolder(files, outFolder, &error)) {
            Print(err, error);
            return BatchNotWritten;
        }
        Print(out, Summary(designFile, state, outFolder, files.size()));
        return BatchDone;
    } catch (const core::ArithmeticFault& fault) {
        // a fault past the run, in forming a text of the results, as the windows meet it
        Print(err, QString::fromUtf8(fault.what()));
        return BatchRefused;
    } catch (const ui::ExportError& error) {
        Print(err, QString::fromUtf8(error.what()));
        return BatchNotWritten;
    }
}

} // namespace app
