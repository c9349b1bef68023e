#include "files/ResultsExport.h"

#include "core/ProfileCoordinates.h"
#include "drawing/ProfileDxf.h"
#include "drawing/ResultsPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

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
    QJsonObject numbers{{QStringLiteral("nodes"), nodes},
                        {QStringLiteral("steps"), steps},
                        {QStringLiteral("Talfa"), s.Talfa},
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

QByteArray ProfileCsv(const core::CalculationState& s,
                      const std::vector<core::ProfilePoint>& points)
{
    const bool circular = s.CutterKind == core::CutterKind::Circular;
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"segment", "node", "x", "part_radius", "depth"});
    if (circular)
        rows.front().push_back("cutter_radius");
    for (const core::ProfilePoint& p : points) {
        rows.push_back({std::to_string(p.segment), p.node ? "1" : "0", drawing::DxfNumber(p.x),
                        drawing::DxfNumber(p.partRadius), drawing::DxfNumber(p.depth)});
        if (circular)
            rows.back().push_back(drawing::DxfNumber(p.cutterRadius));
    }
    // plain ASCII for the programs that read coordinates: no byte order mark
    return CsvRecords(rows);
}

QString FileError(const QString& path, const QString& why)
{
    return QString::fromUtf8("Внимание: файл «%1» не записан: %2")
        .arg(QDir::toNativeSeparators(path), why);
}

} // namespace

QByteArray CsvBytes(const std::vector<std::vector<std::string>>& rows)
{
    return QByteArray("\xEF\xBB\xBF") + CsvRecords(rows);
}

std::vector<ExportedFile> ExportFiles(const core::CalculationState& s,
                                      const PictureSource& pictures)
{
    const drawing::ResultsPages pages = drawing::BuildResultsPages(s);
    const std::vector<core::ProfilePoint> points = core::ProfileCoordinates(s);
    // the exported page speaks as its tables and files do: the point in every number, whatever
    // the desktop's separator; its lines are the pages' own, so the checks run once
    const QByteArray report = ReportPdf({s, drawing::ReportTablesOf(pages), pictures,
                                         drawing::ReportLines(pages.parameterLines, pages.checks)});
    if (report.isEmpty())
        throw ExportError("Внимание: отчет report.pdf не сформирован.");
    return {
        {QStringLiteral("report.pdf"), report},
        {QStringLiteral("tables/segments.csv"), CsvBytes(pages.enteredSegments)},
        {QStringLiteral("tables/symmetric-diameters.csv"), CsvBytes(pages.symmetricDiameters)},
        {QStringLiteral("tables/steps.csv"), CsvBytes(pages.steps)},
        {QStringLiteral("tables/axial-lengths.csv"), CsvBytes(pages.axialLengths)},
        {QStringLiteral("tables/design-checks.csv"),
         CsvBytes(drawing::DesignCheckTable(pages.checks))},
        {QStringLiteral("results.json"), ResultsJson(s, pages)},
        {QStringLiteral("cutter-profile.csv"), ProfileCsv(s, points)},
        {QStringLiteral("cutter.dxf"), Bytes(drawing::CutterDxf(points, s.CutterKind))},
        {QStringLiteral("part.dxf"), Bytes(drawing::PartDxf(points))},
    };
}

namespace {

// Moves the written files into the folder one by one, each older file of the same name put
// aside first; undoes every move when one fails.
class FolderSwap
{
public:
    FolderSwap(const QString& staged, const QString& aside, const QString& folder)
        : m_staged(staged), m_aside(aside), m_folder(folder)
    {}

    bool MoveIn(const QString& path, QString* error)
    {
        const QString target = m_folder.filePath(path);
        Moved move{target, QString()};
        if (!MakeParent(target, error))
            return false;
        // an older file of the name is replaced; a folder of the name is the user's, and stays
        if (QFileInfo(target).isDir()) {
            *error = FileError(target, QString::fromUtf8("на месте файла лежит папка"));
            return false;
        }
        if (QFileInfo::exists(target)) {
            move.aside = m_aside.filePath(path);
            QDir().mkpath(QFileInfo(move.aside).path());
            if (!QFile::rename(target, move.aside)) {
                *error = FileError(target, QString::fromUtf8("файл занят или защищен"));
                return false;
            }
        }
        m_moves.push_back(move);
        if (!QFile::rename(m_staged.filePath(path), target)) {
            *error = FileError(target, QString::fromUtf8("папка защищена от записи"));
            return false;
        }
        return true;
    }

    void Undo()
    {
        for (auto move = m_moves.rbegin(); move != m_moves.rend(); ++move) {
            QFile::remove(move->target);
            if (!move->aside.isEmpty())
                QFile::rename(move->aside, move->target);
        }
        for (auto dir = m_createdDirs.rbegin(); dir != m_createdDirs.rend(); ++dir)
            QDir().rmdir(*dir);
    }

private:
    struct Moved
    {
        QString target;
        QString aside;
    };

    bool MakeParent(const QString& target, QString* error)
    {
        // the folders this export creates, outermost first, so that undoing removes them
        QStringList missing;
        for (QString dir = QFileInfo(target).absolutePath(); !QFileInfo::exists(dir);
             dir = QFileInfo(dir).absolutePath())
            missing.prepend(dir);
        for (const QString& dir : missing) {
            if (!QDir().mkdir(dir)) {
                *error = FileError(target, QString::fromUtf8("папка не создается"));
                return false;
            }
            m_createdDirs.push_back(dir);
        }
        if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
            *error = FileError(target, QString::fromUtf8("на месте папки лежит файл"));
            return false;
        }
        return true;
    }

    QDir m_staged;
    QDir m_aside;
    QDir m_folder;
    std::vector<Moved> m_moves;
    std::vector<QString> m_createdDirs;
};

} // namespace

bool WriteExportFolder(const std::vector<ExportedFile>& files, const QString& folder,
                       QString* error)
{
    QString ignored;
    QString& why = error ? *error : ignored;
    const QFileInfo target(QDir::cleanPath(QDir(folder).absolutePath()));
    if (target.exists() && !target.isDir()) {
        why = FileError(target.filePath(), QString::fromUtf8("это файл, а не папка"));
        return false;
    }
    const QDir parent = target.dir();
    if (!parent.exists()) {
        why = FileError(
            target.filePath(),
            QString::fromUtf8("нет папки %1").arg(QDir::toNativeSeparators(parent.path())));
        return false;
    }
    QTemporaryDir staged(parent.filePath(QStringLiteral(".formcutter-export-XXXXXX")));
    QTemporaryDir aside(parent.filePath(QStringLiteral(".formcutter-aside-XXXXXX")));
    if (!staged.isValid() || !aside.isValid()) {
        why = FileError(target.filePath(), QString::fromUtf8("папка %1 защищена от записи")
                                               .arg(QDir::toNativeSeparators(parent.path())));
        return false;
    }
    for (const ExportedFile& file : files) {
        const QString path = staged.filePath(file.path);
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() ||
            !out.flush()) {
            why = FileError(QDir(target.filePath()).filePath(file.path), out.errorString());
            return false;
        }
    }
    FolderSwap swap(staged.path(), aside.path(), target.filePath());
    for (const ExportedFile& file : files)
        if (!swap.MoveIn(file.path, &why)) {
            swap.Undo();
            return false;
        }
    return true;
}

} // namespace files
