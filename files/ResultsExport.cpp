#include "files/ResultsExport.h"

#include "files/Numbers.h"

#include "core/ProfileCoordinates.h"
#include "drawing/ProfileDxf.h"
#include "drawing/ResultsPages.h"
#include "drawing/TemplateSheets.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace files {

namespace {

QJsonArray JsonRows(const drawing::TextTable& table)
{
    QJsonArray rows;
    for (const drawing::TextRow& row : table) {
        QJsonArray cells;
        for (const std::string& cell : row)
            cells.append(QString::fromStdString(cell));
        rows.append(cells);
    }
    return rows;
}

QJsonObject JsonPages(const drawing::ResultsPages& pages)
{
    drawing::TextTable lines;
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
    object.insert(QStringLiteral("7"), JsonRows(drawing::DesignCheckRows(pages.checks)));
    return object;
}

// The unrounded numbers behind the texts; JSON numbers read back as the same doubles.
QJsonObject JsonNumbers(const core::CalculationState& s)
{
    QJsonArray nodes;
    for (int i = 1; i <= s.NodeCount; ++i)
        nodes.append(QJsonObject{{QStringLiteral("D"), s.Nodes[i].value},
                                 {QStringLiteral("es"), s.Nodes[i].es},
                                 {QStringLiteral("ei"), s.Nodes[i].ei}});
    QJsonArray steps;
    for (int i = 1; i <= s.StepCount; ++i)
        steps.append(QJsonObject{{QStringLiteral("tdet"), s.PartStepDepth[i]},
                                 {QStringLiteral("Ttdet"), s.PartStepTol[i]},
                                 {QStringLiteral("T"), s.CutterStepDepth[i]},
                                 {QStringLiteral("Tt"), s.CutterStepTol[i]},
                                 {QStringLiteral("P"), s.StepP[i]}});
    // the profile in symmetric form and the cutter's angles: what a reader needs to follow the
    // exact curves of part and cutter between the exported points
    QJsonArray segments;
    for (int i = 1; i <= s.SegmentCount; ++i)
        segments.append(QJsonObject{{QStringLiteral("L"), s.SegmentLength[i]},
                                    {QStringLiteral("D1"), s.D1[i].value},
                                    {QStringLiteral("D2"), s.D2[i].value},
                                    {QStringLiteral("Dm"), s.Dm[i].value},
                                    {QStringLiteral("R"), s.R[i]},
                                    {QStringLiteral("cutterWidth"), core::CutterWidth(s, i)}});
    QJsonObject numbers{{QStringLiteral("segments"), segments}, {QStringLiteral("gamma"), s.gamma},
                        {QStringLiteral("alfa"), s.alfa},       {QStringLiteral("Rmax"), s.Rmax},
                        {QStringLiteral("Dmin"), s.Dmin},       {QStringLiteral("nodes"), nodes},
                        {QStringLiteral("steps"), steps},       {QStringLiteral("Talfa"), s.Talfa},
                        {QStringLiteral("Tgamma"), s.Tgamma}};
    // a prismatic cutter has no setting and sharpening heights
    if (s.CutterKind == core::CutterKind::Circular) {
        numbers.insert(QStringLiteral("h"), s.h);
        numbers.insert(QStringLiteral("H"), s.H);
        numbers.insert(QStringLiteral("Th"), s.Th);
        numbers.insert(QStringLiteral("TH"), s.TH);
    }
    return numbers;
}

QByteArray ResultsJson(const core::CalculationState& s, const drawing::ResultsPages& pages)
{
    QJsonObject root{
        {QStringLiteral("format"), QStringLiteral("formcutter-results")},
        {QStringLiteral("version"), 1},
        {QStringLiteral("cutter"), s.CutterKind == core::CutterKind::Circular
                                       ? QStringLiteral("circular")
                                       : QStringLiteral("prismatic")},
        {QStringLiteral("pages"), JsonPages(pages)},
        {QStringLiteral("nodeGrid"), JsonRows(drawing::NodeTable(s))},
        {QStringLiteral("axialTable"), JsonRows(drawing::AxialWindowTable(s))},
        {QStringLiteral("numbers"), JsonNumbers(s)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray Bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray CsvRecords(const std::vector<std::vector<std::string>>& rows)
{
    QByteArray out;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += ',';
            const QByteArray field = Bytes(row[c]);
            if (field.contains(',') || field.contains('"') || field.contains('\n') ||
                field.contains('\r')) {
                QByteArray quoted = field;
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
    if (circular)
        rows.front().push_back("cutter_radius");
    for (const core::ProfilePoint& p : points) {
        rows.push_back({std::to_string(p.segment), p.node ? "1" : "0", drawing::DxfNumber(p.x),
                        drawing::DxfNumber(p.partRadius), drawing::DxfNumber(p.cutterX),
                        drawing::DxfNumber(p.depth)});
        if (circular)
            rows.back().push_back(drawing::DxfNumber(p.cutterRadius));
    }
    // plain ASCII for the programs that read coordinates: no byte order mark
    return CsvRecords(rows);
}

} // namespace

QByteArray CsvBytes(const std::vector<std::vector<std::string>>& rows)
{
    return QByteArray("\xEF\xBB\xBF") + CsvRecords(rows);
}

drawing::TitleData TitleOf(const QString& designName)
{
    return {designName.toStdString(), QDate::currentDate().toString(Qt::ISODate).toStdString(),
            FORMCUTTER_VERSION};
}

std::vector<ExportedFile> ExportFiles(const core::CalculationState& s,
                                      const PictureSource& pictures, ExportReport withReport,
                                      const QString& designName, const core::DocumentPeople& people,
                                      const core::DrawingTexts& texts)
{
    const drawing::ResultsPages pages = drawing::BuildResultsPages(s);
    const std::vector<core::ProfilePoint> points = core::ProfileCoordinates(s);
    const drawing::TitleData title = TitleOf(designName);
    const std::vector<drawing::CutterSheet> sheets =
        drawing::DrawingSheetsOf(s, points, {title, people, texts});
    std::vector<ExportedFile> files;
    if (withReport == ExportReport::Included) {
        // the pictures as the windows drew them, their numbers with the point
        const char separator = SystemDecimalSeparator();
        std::map<core::Picture, drawing::CanvasRecording> pointed;
        for (core::Picture picture : {core::Picture::PartSketch, core::Picture::CutterProfile})
            if (const drawing::CanvasRecording* drawn = pictures ? pictures(picture) : nullptr)
                pointed.emplace(picture, drawing::WithDecimalPoint(*drawn, separator));
        const PictureSource exported =
            [&pointed](core::Picture picture) -> const drawing::CanvasRecording* {
            const auto found = pointed.find(picture);
            return found == pointed.end() ? nullptr : &found->second;
        };
        // the exported page speaks as its tables and files do: the point in every number,
        // whatever the desktop's separator; its lines are the pages' own, so the checks run once
        const QByteArray report =
            ReportPdf({s, drawing::ReportTablesOf(pages), exported,
                       drawing::ReportLines(pages.parameterLines, pages.checks), sheets, title});
        if (report.isEmpty())
            throw ExportError("Внимание: отчет report.pdf не сформирован.");
        files.push_back({QStringLiteral("report.pdf"), report});
    }
    for (ExportedFile& file : std::vector<ExportedFile>{
             {QStringLiteral("tables/segments.csv"),
              CsvBytes(drawing::ExportedSegmentsTable(s, pages))},
             {QStringLiteral("tables/symmetric-diameters.csv"), CsvBytes(pages.symmetricDiameters)},
             {QStringLiteral("tables/steps.csv"), CsvBytes(pages.steps)},
             {QStringLiteral("tables/axial-lengths.csv"), CsvBytes(pages.axialLengths)},
             {QStringLiteral("tables/design-checks.csv"),
              CsvBytes(drawing::DesignCheckTable(pages.checks))},
             {QStringLiteral("results.json"), ResultsJson(s, pages)},
             {QStringLiteral("cutter-profile.csv"), ProfileCsv(s, points)},
             {QStringLiteral("cutter.dxf"), Bytes(drawing::CutterDxf(points, s.CutterKind))},
             {QStringLiteral("part.dxf"), Bytes(drawing::PartDxf(points))},
             {QStringLiteral("drawing.dxf"), Bytes(drawing::DrawingDxf(sheets[0]))},
             {QStringLiteral("template.dxf"), Bytes(drawing::DrawingDxf(sheets[1]))},
             {QStringLiteral("counter-template.dxf"), Bytes(drawing::DrawingDxf(sheets[2]))},
         })
        files.push_back(std::move(file));
    return files;
}

QStringList ExistingExportFiles(const std::vector<ExportedFile>& files, const QString& folder)
{
    QStringList existing;
    const QDir target(folder);
    for (const ExportedFile& file : files)
        if (QFileInfo(target.filePath(file.path)).isFile())
            existing << file.path;
    return existing;
}

} // namespace files
