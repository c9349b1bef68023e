/*
 * Turns a part drawing into a design file in one pass. The options are checked and gathered into a
 * cutter and a tolerance; then the drawing is read, its profile found, and a design made from it
 * and written. The first step that fails ends the run with one message and its exit code, so a bad
 * kind or a lacking radius is reported before the drawing is opened.
 */
#include "app/ImportCommand.h"

#include "app/Batch.h"
#include "core/ImportedDesign.h"
#include "files/DesignFile.h"
#include "files/PartDrawingFile.h"
#include "files/ShownText.h"

#include <QFile>
#include <QString>

namespace app {

namespace {

// Hands back the code it was given, so a caller can report and leave in one return statement.
int Say(std::FILE* err, const QString& text, int code)
{
    std::fputs(files::TerminalBytes(QStringLiteral("formcutter: ") + text + QStringLiteral("\n"))
                   .constData(),
               err);
    std::fflush(err);
    return code;
}

std::string Text(const std::optional<QByteArray>& given, const char* otherwise)
{
    return given ? given->toStdString() : std::string(otherwise);
}

} // namespace

int RunImport(const ImportOptions& options, std::FILE* err)
{
    core::DesignCutter cutter;
    const std::string kind = Text(options.kind, "prismatic");
    if (kind != "prismatic" && kind != "circular")
        return Say(err,
                   QString::fromUtf8("--kind: prismatic или circular, а не ") +
                       files::ShownPath(QByteArray::fromStdString(kind)),
                   BatchUsageError);
    cutter.kind = kind == "circular" ? core::CutterKind::Circular : core::CutterKind::Prismatic;
    // The dereference of options.Rmax below relies on this check; for a prismatic cutter a given
    // radius is ignored.
    if (cutter.kind == core::CutterKind::Circular && !options.Rmax)
        return Say(err, QString::fromUtf8("круглому резцу нужен радиус --rmax R"), BatchUsageError);
    cutter.gamma = Text(options.gamma, "10");
    cutter.alfa = Text(options.alfa, "12");
    if (cutter.kind == core::CutterKind::Circular)
        cutter.Rmax = options.Rmax->toStdString();
    core::ImportTolerance tolerance;
    const std::string given = Text(options.tolerance, "h12");
    // The first slash splits a pair of deviations: "0/-0.1" gives "0" and "-0.1" with an empty
    // fit, while "h12" has no slash and becomes the fit whole.
    if (const auto slash = given.find('/'); slash != std::string::npos)
        tolerance = {"", given.substr(0, slash), given.substr(slash + 1)};
    else
        tolerance.fit = given;

    const files::PartDrawingFile drawing = files::ReadPartDrawing(options.drawing);
    if (!drawing.refusal.isEmpty())
        return Say(err, drawing.refusal, BatchRefused);
    const core::FoundProfile profile = core::FindProfile(drawing.drawing);
    const auto design = core::DesignOfProfile(profile, cutter, tolerance);
    if (const auto* refusal = std::get_if<std::string>(&design))
        return Say(err, QString::fromStdString(*refusal), BatchRefused);
    QString error;
    if (!files::WriteDesignFile(std::get<core::Design>(design), QFile::decodeName(options.design),
                                '.', &error))
        return Say(err, error, BatchNotWritten);
    return BatchDone;
}

} // namespace app
