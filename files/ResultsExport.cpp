/*
 * Turns a calculation state into named byte arrays, the files of an export, without writing
 * anything to disk. ExportFiles leads: it takes or forms the results pages, derives the profile
 * points, the title and the drawing sheets once, and hands these to the helpers that build the
 * PDF, CSV, JSON and DXF contents for the parts asked for. NoteFiles works from the same state but
 * forms pages of its own, because the note uses the system's decimal separator while the rest of
 * the export uses the point. The withheld flag of the pages' checks decides in several places
 * whether anything of the cutter is formed. ExistingExportFiles then compares the formed list with
 * a folder.
 */
#include "files/ResultsExport.h"

#include "files/CalculationNoteFiles.h"
#include "files/Numbers.h"

#include "core/CalculationNote.h"
#include "core/CutterOutline.h"
#include "core/ProfileCoordinates.h"
#include "drawing/ProfileDxf.h"
#include "drawing/ResultsPages.h"
#include "drawing/SystemPictures.h"
#include "drawing/TemplateSheets.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <optional>

namespace files {

namespace {

// Cells stay the texts they are in the table, numbers included, and each row becomes an array of
// its own length, so a short row is not padded. An empty table gives an empty array.
QJsonArray JsonRows(const core::TextTable& table)
{
    QJsonArray rows;
    for (const core::TextRow& row : table) {
        QJsonArray cells;
        for (const std::string& cell : row)
            cells.append(QString::fromStdString(cell));
        rows.append(cells);
    }
    return rows;
}

// The keys are page numbers written as text. A page that is only a picture keeps its key with an
// empty array, so the pages after it do not shift and a reader finds every key from "0" to "7".
QJsonObject JsonPages(const core::ResultsPages& pages)
{
    // The parameter lines are plain strings, so each is wrapped as a row of one cell to give page
    // "6" the same rows-of-cells shape as the others: the line "a" ends up as [["a"]].
    core::TextTable lines;
    for (const std::string& line : pages.parameterLines)
        lines.push_back({line});
    QJsonObject object;
    object.insert(QStringLiteral("0"), JsonRows(pages.enteredSegments));
    object.insert(QStringLiteral("1"), QJsonArray()); // the part sketch: a picture, no text
    object.insert(QStringLiteral("2"), JsonRows(pages.symmetricDiameters));
    object.insert(QStringLiteral("3"), QJsonArray()); // the cutter drawing
    object.insert(QStringLiteral("4"), JsonRows(pages.steps));
    object.insert(QStringLiteral("5"), JsonRows(pages.axialLengths));
    object.insert(QStringLiteral("6"), JsonRows(lines));
    object.insert(QStringLiteral("7"), JsonRows(core::DesignCheckRows(pages.checks)));
    return object;
}

// Every check of the table by its name: how many things it found, and where.
QJsonObject JsonChecks(const core::DesignCheckTexts& checks)
{
    QJsonObject object;
    for (const core::DesignCheckOutcome& outcome : checks.outcomes) {
        // One entry per finding, with repeats kept, so the length of the array equals the count:
        // two findings on segment 3 give count 2 and segments [3, 3]. A check that found nothing
        // is still listed, with 0 and an empty array.
        QJsonArray segments;
        for (const core::DesignCheckFinding& finding : outcome.findings)
            segments.append(finding.segment);
        object.insert(
            QString::fromUtf8(outcome.id),
            QJsonObject{{QStringLiteral("count"), static_cast<int>(outcome.findings.size())},
                        {QStringLiteral("segments"), segments}});
    }
    return object;
}

// The body and the extra edges as designed; the other kind's sizes are left out.
QJsonObject JsonBody(const core::CutterBody& b)
{
    // One lambda serves both edges, so the left and the right object cannot drift apart in their
    // keys.
    const auto edge = [](const core::ExtraEdge& e) {
        return QJsonObject{{QStringLiteral("width"), e.width},
                           {QStringLiteral("angle"), e.angle},
                           {QStringLiteral("startDepth"), e.startDepth},
                           {QStringLiteral("endDepth"), e.endDepth}};
    };
    QJsonObject body{{QStringLiteral("profileWidth"), b.profileWidth},
                     {QStringLiteral("overallWidth"), b.overallWidth},
                     {QStringLiteral("profileDepth"), b.profileDepth},
                     {QStringLiteral("deepestDepth"), b.deepestDepth},
                     {QStringLiteral("leftEdge"), edge(b.left)},
                     {QStringLiteral("rightEdge"), edge(b.right)}};
    // The flag picks which of the two size sets is read. The key "wall" occurs in both kinds,
    // while "lock" is written for a circular body only.
    if (b.circular) {
        const core::CircularBody& c = b.circle;
        // Pairing each key with its value lets one loop insert them all. The keys are what readers
        // of results.json look up, so renaming one changes the file's format; they must stay
        // Latin-1 for the QLatin1String below.
        const std::pair<const char*, double> sizes[] = {{"outerDiameter", c.outerDiameter},
                                                        {"bore", c.bore},
                                                        {"boreUpper", c.boreUpper},
                                                        {"boreLower", c.boreLower},
                                                        {"lockDiameter", c.lockDiameter},
                                                        {"pinDiameter", c.pinDiameter},
                                                        {"rakeOffset", c.rakeOffset},
                                                        {"chipGap", c.chipGap},
                                                        {"chipAngle", c.chipAngle},
                                                        {"chipBottomRadius", c.chipBottomRadius},
                                                        {"width", c.width},
                                                        {"wall", c.wall},
                                                        {"leastWall", c.leastWall},
                                                        {"leastChipGap", c.leastChipGap}};
        for (const auto& [name, value] : sizes)
            body.insert(QLatin1String(name), value);
        body.insert(QStringLiteral("lock"), QLatin1String(core::BodyLockName(c.lock)));
    } else {
        const core::PrismaticBody& p = b.prism;
        const std::pair<const char*, double> sizes[] = {{"height", p.height},
                                                        {"thickness", p.thickness},
                                                        {"dovetailAngle", p.dovetailAngle},
                                                        {"dovetailWidth", p.dovetailWidth},
                                                        {"dovetailDepth", p.dovetailDepth},
                                                        {"dovetailRootWidth", p.dovetailRootWidth},
                                                        {"rollerDiameter", p.rollerDiameter},
                                                        {"measuringSize", p.measuringSize},
                                                        {"wall", p.wall}};
        for (const auto& [name, value] : sizes)
            body.insert(QLatin1String(name), value);
    }
    return body;
}

// The unrounded numbers behind the texts; JSON numbers read back as the same doubles.
QJsonObject JsonNumbers(const core::CalculationState& s)
{
    QJsonArray nodes;
    // The state's arrays are read from index 1 up to and including the count, while JSON arrays
    // start at 0: with NodeCount 3, Nodes[1] to Nodes[3] become elements 0 to 2. A count of zero
    // gives an empty array.
    for (int i = 1; i <= s.NodeCount; ++i)
        nodes.append(QJsonObject{{QStringLiteral("D"), s.Nodes[i].value},
                                 {QStringLiteral("es"), s.Nodes[i].es},
                                 {QStringLiteral("ei"), s.Nodes[i].ei}});
    QJsonArray steps;
    // Counted from 1 as the nodes are, so step i of the state is element i - 1 here. The five
    // values of a step share that index in five separate arrays.
    for (int i = 1; i <= s.StepCount; ++i)
        steps.append(QJsonObject{{QStringLiteral("tdet"), s.PartStepDepth[i]},
                                 {QStringLiteral("Ttdet"), s.PartStepTol[i]},
                                 {QStringLiteral("T"), s.CutterStepDepth[i]},
                                 {QStringLiteral("Tt"), s.CutterStepTol[i]},
                                 {QStringLiteral("P"), s.StepP[i]}});
    // the profile in symmetric form and the cutter's angles: what a reader needs to follow the
    // exact curves of part and cutter between the exported points
    QJsonArray segments;
    // The cutter's width is calculated here for the same index, while the other values are copied
    // from the state as they stand. A reader therefore gets the part's length L and the cutter's
    // width side by side for each segment.
    for (int i = 1; i <= s.SegmentCount; ++i)
        segments.append(
            QJsonObject{{QStringLiteral("L"), s.SegmentLength[i]},
                        {QStringLiteral("D1"), s.D1[i].value},
                        {QStringLiteral("D2"), s.D2[i].value},
                        {QStringLiteral("Dm"), s.Dm[i].value},
                        {QStringLiteral("R"), s.R[i]},
                        {QStringLiteral("cutterWidth"), core::MidToleranceCutterLength(s, i)}});
    QJsonObject numbers{{QStringLiteral("segments"), segments}, {QStringLiteral("gamma"), s.gamma},
                        {QStringLiteral("alfa"), s.alfa},       {QStringLiteral("Rmax"), s.Rmax},
                        {QStringLiteral("Dmin"), s.Dmin},       {QStringLiteral("nodes"), nodes},
                        {QStringLiteral("steps"), steps},       {QStringLiteral("Talfa"), s.Talfa},
                        {QStringLiteral("Tgamma"), s.Tgamma}};
    // a prismatic cutter has no setting and sharpening heights
    if (s.CutterKind == core::CutterKind::Circular) {
        // These keys differ from one another only in case, "h" from "H" and "Th" from "TH". JSON
        // keeps them apart, but a reader that ignores case would lose one of each pair.
        numbers.insert(QStringLiteral("h"), s.h);
        numbers.insert(QStringLiteral("H"), s.H);
        numbers.insert(QStringLiteral("Th"), s.Th);
        numbers.insert(QStringLiteral("TH"), s.TH);
    }
    // Without a computed body the key is absent, so a reader has to test for it and cannot mistake
    // unset sizes for real ones.
    if (s.Body.computed)
        numbers.insert(QStringLiteral("body"), JsonBody(s.Body));
    return numbers;
}

// Puts the formatted texts and the unrounded numbers into one document. The page texts carry
// whatever separator the pages were formed with, which is why ExportFiles needs pages formed with
// the point; the node grid and the axial table are formed from the state directly. QJsonObject
// keeps its keys sorted, so the order of the entries below is not their order in the file.
QByteArray ResultsJson(const core::CalculationState& s, const core::ResultsPages& pages)
{
    QJsonObject root{
        {QStringLiteral("format"), QStringLiteral("formcutter-results")},
        {QStringLiteral("version"), 1},
        {QStringLiteral("cutter"), s.CutterKind == core::CutterKind::Circular
                                       ? QStringLiteral("circular")
                                       : QStringLiteral("prismatic")},
        {QStringLiteral("pages"), JsonPages(pages)},
        {QStringLiteral("nodeGrid"), JsonRows(core::NodeTable(s))},
        {QStringLiteral("axialTable"), JsonRows(core::AxialWindowTable(s))},
        {QStringLiteral("numbers"), JsonNumbers(s)},
        {QStringLiteral("checks"), JsonChecks(pages.checks)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Copies by length and not up to a terminator, so a NUL inside the text would not cut it short,
// and the result does not depend on the string staying alive.
QByteArray Bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Forms the records alone, without a byte order mark: CsvBytes puts one in front for spreadsheets,
// and ProfileCsv returns the records bare. No rows give empty bytes, and a row without cells gives
// just a line end.
QByteArray CsvRecords(const std::vector<std::vector<std::string>>& rows)
{
    QByteArray out;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The comma goes before every field but the first, so a record never ends in a stray
            // separator that would read as one more empty field.
            if (c > 0)
                out += ',';
            const QByteArray field = Bytes(row[c]);
            if (field.contains(',') || field.contains('"') || field.contains('\n') ||
                field.contains('\r')) {
                QByteArray quoted = field;
                // The inner quotes are doubled before the outer ones are added, otherwise the
                // outer pair would be doubled too. The field 5" wide, left becomes "5"" wide,
                // left".
                quoted.replace("\"", "\"\"");
                out += '"' + quoted + '"';
            } else {
                out += field;
            }
        }
        out += "\r\n";
    }
    return out;
}

// Both lengths of every point: the part's x for checking the part, the cutter's x for making
// the cutter, whose widths are those of page "5".
QByteArray ProfileCsv(const core::CalculationState& s,
                      const std::vector<core::ProfilePoint>& points)
{
    const bool circular = s.CutterKind == core::CutterKind::Circular;
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"segment", "node", "x_part", "part_radius", "x_cutter", "depth"});
    // The extra heading and the extra value below hang on the same flag, so every record has as
    // many fields as the heading: seven for a circular cutter, six for a prismatic one.
    if (circular)
        rows.front().push_back("cutter_radius");
    for (const core::ProfilePoint& p : points) {
        // an extra edge's end has no point of the part: its part columns stay empty
        rows.push_back({std::to_string(p.segment), p.node ? "1" : "0",
                        p.extraEdge ? "" : drawing::DxfNumber(p.x),
                        p.extraEdge ? "" : drawing::DxfNumber(p.partRadius),
                        drawing::DxfNumber(p.cutterX), drawing::DxfNumber(p.depth)});
        if (circular)
            rows.back().push_back(drawing::DxfNumber(p.cutterRadius));
    }
    // plain ASCII for the programs that read coordinates: no byte order mark
    return CsvRecords(rows);
}

// The printed page with the working drawing, as the export writes it.
QByteArray ReportBytes(const core::CalculationState& s, const PictureSource& pictures,
                       const core::ResultsPages& pages,
                       const std::vector<drawing::CutterSheet>& sheets,
                       const drawing::TitleData& title)
{
    // the pictures as the windows drew them, their numbers with the point
    const char separator = SystemDecimalSeparator();
    // Owns the converted recordings. The lambda below hands out pointers into this map, so the map
    // has to stay alive and unchanged until ReportPdf has returned.
    std::map<core::Picture, drawing::CanvasRecording> pointed;
    // An empty picture source, or one that returns null for a picture, leaves that picture out of
    // the map instead of failing. The recording is converted into a new one, so the windows' own
    // drawing keeps its separator.
    for (core::Picture picture : {core::Picture::PartSketch, core::Picture::CutterProfile})
        if (const drawing::CanvasRecording* drawn = pictures ? pictures(picture) : nullptr)
            pointed.emplace(picture, drawing::WithDecimalPoint(*drawn, separator));
    const PictureSource exported =
        [&pointed](core::Picture picture) -> const drawing::CanvasRecording* {
        // A picture that was never drawn answers null, the same answer the caller's own source
        // gives for it.
        const auto found = pointed.find(picture);
        return found == pointed.end() ? nullptr : &found->second;
    };
    // the exported page speaks as its tables and files do: the point in every number, whatever
    // the desktop's separator; its lines are the pages' own, so the checks run once
    const QByteArray report =
        ReportPdf({s, drawing::ReportTablesOf(pages), exported,
                   drawing::ReportLines(pages.parameterLines, pages.checks), sheets, title});
    // Empty bytes are the sign that no page was made. Throwing here ends ExportFiles before it
    // returns a list, so the caller gets no partial export.
    if (report.isEmpty())
        throw ExportError("Внимание: отчет report.pdf не сформирован.");
    return report;
}

} // namespace

QByteArray CsvBytes(const std::vector<std::vector<std::string>>& rows)
{
    return QByteArray("\xEF\xBB\xBF") + CsvRecords(rows);
}

// Uses the plain profile points, without the extra edges' points that ExportFiles adds for the
// cutter's own files.
std::optional<drawing::CutterSheet> WorkingDrawingOf(const core::CalculationState& s,
                                                     const core::ResultsPages& pages,
                                                     const drawing::SheetDocument& document)
{
    // Tested first, so neither the coordinates nor the sheet is formed for a withheld cutter. The
    // caller has to handle the empty result, as NoteFiles does by passing a null drawing.
    if (pages.checks.cutterWithheld)
        return std::nullopt;
    return drawing::CutterSheetOf(s, core::ProfileCoordinates(s), document);
}

// The date is written in ISO form, year first, and is read from the clock at each call. An empty
// design name stays an empty text in the title.
drawing::TitleData TitleOf(const QString& designName)
{
    return {designName.toStdString(), QDate::currentDate().toString(Qt::ISODate).toStdString(),
            FORMCUTTER_VERSION};
}

// Called on its own or by ExportFiles for the note part. It always forms its own pages with the
// system's separator; pages that a caller has already formed with the point would put the wrong
// separator into the note's text.
std::vector<ExportedFile> NoteFiles(const core::CalculationState& s, const PictureSource& pictures,
                                    const QString& designName, const core::DocumentPeople& people,
                                    const core::DrawingTexts& texts)
{
    const char separator = SystemDecimalSeparator();
    const core::ResultsPages pages = core::BuildResultsPages(s, separator);
    const core::CalculationNote note =
        core::BuildCalculationNote(s, pages, designName.toStdString(), people, separator);
    // Empty for a withheld cutter, in which case the note is still made but gets no drawing.
    const std::optional<drawing::CutterSheet> sheet =
        WorkingDrawingOf(s, pages, {TitleOf(designName), people, texts});
    // The drawing is passed as a pointer into the local optional above, so the sheet must outlive
    // both NotePdf and NoteOdt. One content serves both formats, which keeps their text the same.
    const NoteContent content{note, pictures, NoteYear(people), sheet ? &*sheet : nullptr};
    QByteArray pdf = NotePdf(content);
    if (pdf.isEmpty())
        throw ExportError("Внимание: расчетная записка note.pdf не сформирована.");
    QByteArray odt = NoteOdt(content);
    if (odt.isEmpty())
        throw ExportError("Внимание: расчетная записка note.odt не сформирована.");
    // Reached only when both formats were made: if the second fails, the first is dropped with the
    // exception. ExportFiles keeps this order in its own list.
    return {{QStringLiteral("note.odt"), std::move(odt)},
            {QStringLiteral("note.pdf"), std::move(pdf)}};
}

// The order in which files are added is the order of the returned list, and so also of the names
// ExistingExportFiles reports. An exception from the report or the note leaves the caller with no
// list at all.
std::vector<ExportedFile>
ExportFiles(const core::CalculationState& s, const PictureSource& pictures, ExportParts parts,
            const QString& designName, const core::ResultsPages* pointedPages,
            const core::DocumentPeople& people, const core::DrawingTexts& texts)
{
    // forming them runs the design checks, a good part of a design's cost without its report
    std::optional<core::ResultsPages> formed;
    // The optional stays empty when the caller brings its own pages, and the reference below binds
    // to whichever exists, without a copy. Pages handed in must belong to this state and be formed
    // with the point, since the tables and results.json take their texts as they are.
    if (!pointedPages)
        formed = core::BuildResultsPages(s);
    const core::ResultsPages& pages = pointedPages ? *pointedPages : *formed;
    // Two point lists are kept apart from here on: this one goes into part.dxf and the drawing
    // sheets, while the one with the extra edges goes into cutter-profile.csv and cutter.dxf.
    // Swapping them would add edges to the part that it does not have, or cut them off the cutter.
    const std::vector<core::ProfilePoint> points = core::ProfileCoordinates(s);
    // the cutter's files carry its whole edge, the extra edges beyond the part's ends with it
    const std::vector<core::ProfilePoint> edge = core::WithExtraEdges(s, points);
    // Formed once, so the report and every drawing sheet carry the same name, date and version.
    const drawing::TitleData title = TitleOf(designName);
    // a cutter the checks withhold (a width at or below zero) is drawn nowhere: its note on
    // page "7", in the report and in results.json says why
    const bool sheetWanted = !pages.checks.cutterWithheld &&
                             (parts.Has(ExportPart::Report) || parts.Has(ExportPart::Drawings));
    // the working drawing, the template, the counter-template
    const std::vector<drawing::CutterSheet> sheets =
        sheetWanted ? drawing::DrawingSheetsOf(s, points, {title, people, texts})
                    : std::vector<drawing::CutterSheet>{};
    // The sheets are formed once above and shared by the report and the drawings; with neither
    // part wanted the list of sheets is empty and their cost is saved.
    std::vector<ExportedFile> files;
    if (parts.Has(ExportPart::Report))
        files.push_back(
            {QStringLiteral("report.pdf"), ReportBytes(s, pictures, pages, sheets, title)});
    // the note among the first files a question about replacing an earlier export names: the
    // designer may have added to it
    if (parts.Has(ExportPart::Note))
        for (ExportedFile& file : NoteFiles(s, pictures, designName, people, texts))
            files.push_back(std::move(file));
    // The paths use "/" on every system, and the folder "tables" is part of the file's name here;
    // nothing in this function creates it.
    if (parts.Has(ExportPart::Tables)) {
        // Unlike the three tables that are written straight from the pages, this one is formed
        // anew from the state, the pages and the system names, so it need not match page "0" of
        // results.json cell for cell.
        files.push_back({QStringLiteral("tables/segments.csv"),
                         CsvBytes(core::ExportedSegmentsTable(s, pages, drawing::SystemNames()))});
        files.push_back(
            {QStringLiteral("tables/symmetric-diameters.csv"), CsvBytes(pages.symmetricDiameters)});
        files.push_back({QStringLiteral("tables/steps.csv"), CsvBytes(pages.steps)});
        files.push_back({QStringLiteral("tables/axial-lengths.csv"), CsvBytes(pages.axialLengths)});
        // Written even for a withheld cutter, since the checks are what explain why the cutter's
        // files are absent.
        files.push_back({QStringLiteral("tables/design-checks.csv"),
                         CsvBytes(core::DesignCheckTable(pages.checks))});
    }
    // Not tied to the withheld flag: scripts get the numbers and the checks in either case.
    if (parts.Has(ExportPart::Results))
        files.push_back({QStringLiteral("results.json"), ResultsJson(s, pages)});
    // For a withheld cutter this part adds no file at all, so a caller cannot count on one file
    // for each part it asked for.
    if (parts.Has(ExportPart::Profile) && !pages.checks.cutterWithheld)
        files.push_back({QStringLiteral("cutter-profile.csv"), ProfileCsv(s, edge)});
    if (parts.Has(ExportPart::Drawings)) {
        // The part does not depend on the cutter, so its drawing is written even when the cutter
        // is withheld.
        files.push_back({QStringLiteral("part.dxf"), Bytes(drawing::PartDxf(points))});
        // With the drawings part wanted, the sheets were skipped only if the cutter is withheld,
        // so this test also keeps cutter.dxf out. The indexes 0, 1 and 2 rely on DrawingSheetsOf
        // returning the working drawing, the template and the counter-template in that order.
        if (!sheets.empty()) {
            files.push_back(
                {QStringLiteral("cutter.dxf"), Bytes(drawing::CutterDxf(edge, s.CutterKind))});
            files.push_back({QStringLiteral("drawing.dxf"), Bytes(drawing::DrawingDxf(sheets[0]))});
            files.push_back(
                {QStringLiteral("template.dxf"), Bytes(drawing::DrawingDxf(sheets[1]))});
            files.push_back(
                {QStringLiteral("counter-template.dxf"), Bytes(drawing::DrawingDxf(sheets[2]))});
        }
    }
    return files;
}

// Looks at the disk as it is at the moment of the call. The names come back relative, as they
// stand in the list and in its order.
QStringList ExistingExportFiles(const std::vector<ExportedFile>& files, const QString& folder)
{
    QStringList existing;
    const QDir target(folder);
    // Only a regular file, or a link to one, counts as existing. A folder that bears the name of
    // an export file is not reported.
    for (const ExportedFile& file : files)
        if (QFileInfo(target.filePath(file.path)).isFile())
            existing << file.path;
    return existing;
}

} // namespace files
