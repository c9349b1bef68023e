#include "app/Batch.h"

#include "Poppler.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The example with every length and diameter multiplied, the deviations kept, and the kind
// of cutter given.
QByteArray Scaled(const char* example, const char* kind, double factor)
{
    QFile file(QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/") + QString::fromUtf8(example));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << example;
    QJsonObject design = QJsonDocument::fromJson(file.readAll()).object();
    const auto scale = [&](QJsonObject& object, std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            if (object.contains(QString::fromUtf8(key)))
                object[QString::fromUtf8(key)] = QString::number(
                    object[QString::fromUtf8(key)].toString().toDouble() * factor, 'g', 17);
    };
    QJsonObject cutter = design[QStringLiteral("cutter")].toObject();
    scale(cutter, {"Dmax", "Lmax", "Rmax"});
    cutter[QStringLiteral("kind")] = QString::fromUtf8(kind);
    if (std::string(kind) == "prismatic")
        cutter.remove(QStringLiteral("Rmax"));
    design[QStringLiteral("cutter")] = cutter;
    QJsonArray segments = design[QStringLiteral("segments")].toArray();
    for (qsizetype i = 0; i < segments.size(); ++i) {
        QJsonObject segment = segments[i].toObject();
        scale(segment, {"L", "D1", "D2", "Dm", "R"});
        segments[i] = segment;
    }
    design[QStringLiteral("segments")] = segments;
    return QJsonDocument(design).toJson();
}

struct ExtremeCase
{
    const char* example;
    const char* kind;
    double factor;
};

// Diameters of billions of millimetres put the working drawing's profile, at the smallest scale
// of a sheet, billions of device units off its page: the report must still be a file that a PDF
// reader accepts whole, and the run must say it wrote it.
TEST(ExtremeSizes, EveryAcceptedDesignWritesAReportThatQpdfFindsSound)
{
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    ASSERT_FALSE(qpdf.isEmpty()) << "qpdf is missing: scripts/install-deps.sh test installs it";
    const ExtremeCase cases[] = {
        {"stepped-shaft.fcut", "circular", 1},
        {"stepped-shaft.fcut", "circular", 3e8},   // Dmax 1.5e10
        {"stepped-shaft.fcut", "circular", 1.2e9}, // diameters of some 5e10
        {"stepped-shaft.fcut", "circular", 1e12},
        {"twenty-segments.fcut", "prismatic", 3e8},
        {"twenty-segments.fcut", "prismatic", 1e12},
    };
    for (const ExtremeCase& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " " + c.kind + " x" + std::to_string(c.factor));
        QTemporaryDir dir;
        const QString design = dir.filePath(QStringLiteral("extreme.fcut"));
        QFile file(design);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Scaled(c.example, c.kind, c.factor));
        file.close();
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int code = app::RunBatch(design, dir.filePath(QStringLiteral("out")), out, err);
        std::fclose(out);
        std::fclose(err);
        ASSERT_EQ(code, app::BatchDone);
        const QString report = dir.filePath(QStringLiteral("out/report.pdf"));
        QProcess check;
        check.start(qpdf, {QStringLiteral("--check"), report});
        ASSERT_TRUE(check.waitForFinished(60000));
        // qpdf exits 0 only when it found neither an error nor a warning
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                       << check.readAllStandardError().toStdString();
        // and the pages are there: the results, the working drawing with its title block, the
        // template and the counter-template
        EXPECT_EQ(PageCount(report), 4);
        EXPECT_TRUE(PdfText(report).contains(QString::fromUtf8("Резец фасонный")));
    }
}

} // namespace
