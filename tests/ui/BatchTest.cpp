#include "app/Batch.h"
#include "files/DesignFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <variant>

namespace {

const QString Program = QStringLiteral(FORMCUTTER_BINARY);
const QString Examples = QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples");

// The program run as a script runs it: exit code, standard output and error.
struct ProgramRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun RunProgram(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // the batch needs no display and must not ask for one
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(Program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class Batch : public ::testing::Test
{
protected:
    QString Write(const QByteArray& bytes, const char* name)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray Example(const char* name)
    {
        QFile file(Examples + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }

    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

TEST_F(Batch, WritesEveryOutputAndOneSummaryLine)
{
    const QString out = dir.filePath("out");
    const ProgramRun run = RunProgram({"--batch", Examples + "/stepped-shaft.fcut", "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(run.out.count('\n'), 1);
    EXPECT_TRUE(run.out.startsWith(QString::fromUtf8("stepped-shaft.fcut: круглый резец")))
        << run.out.toStdString();
    // the guide's cone is cut out of tolerance by a straight edge; its arc keeps 6°
    EXPECT_TRUE(run.out.contains(
        QString::fromUtf8("; проверки: конусов вне допуска 1, малых задних углов 0; ")))
        << run.out.toStdString();
    for (const char* file :
         {"results.json", "report.pdf", "cutter-profile.csv", "cutter.dxf", "part.dxf",
          "tables/segments.csv", "tables/symmetric-diameters.csv", "tables/steps.csv",
          "tables/axial-lengths.csv", "tables/design-checks.csv"})
        EXPECT_TRUE(QFileInfo(out + "/" + file).isFile()) << file;
    EXPECT_EQ(Entries(), QStringList{"out"}) << "nothing is left beside the folder";
}

TEST_F(Batch, CommandLineErrorsExitWithOne)
{
    const QString file = Examples + "/stepped-shaft.fcut";
    const QStringList usages[] = {
        {"--batch", file},
        {"--out", dir.path()},
        {"--batch", file, "--out", dir.path(), "extra"},
        {"--batch", file, "--out", dir.path(), "--frobnicate"},
        {"--batch"},
    };
    for (const QStringList& arguments : usages) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("--batch")) << run.err.toStdString();
    }
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(Batch, HelpAndVersionExitWithZero)
{
    const ProgramRun help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--batch <FILE.fcut>"));
    EXPECT_TRUE(help.out.contains("--out <DIR>"));
    const ProgramRun version = RunProgram({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "formcutter " FORMCUTTER_VERSION "\n");
}

TEST_F(Batch, ARefusedFileExitsWithTwoItsExactTextAndNoOutput)
{
    QByteArray text = Example("stepped-shaft.fcut");
    text.replace("\"-0.05\"", "\"-0.0.5x\"");
    const QString path = Write(text, "refused.fcut");
    const QString out = dir.filePath("out");
    const ProgramRun run = RunProgram({"--batch", path, "--out", out});
    EXPECT_EQ(run.exitCode, 2);
    auto refusal = files::ReadDesignFile(path, '.');
    ASSERT_TRUE(std::holds_alternative<QString>(refusal));
    EXPECT_EQ(run.err, std::get<QString>(refusal) + "\n");
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(Batch, ACalculationFaultExitsWithTwoAndTheFaultsText)
{
    // alfa + gamma = 90 degrees: the prismatic cutter's depths divide by cos 90
    QByteArray text = Example("twenty-segments.fcut");
    text.replace("\"alfa\": \"8\"", "\"alfa\": \"78\"");
    const QString out = dir.filePath("out");
    const ProgramRun run = RunProgram({"--batch", Write(text, "fault.fcut"), "--out", out});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "Floating point division by zero\n");
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(Batch, ARefusalOfTheInputExitsWithTwoNamingFileSegmentAndField)
{
    // the journal's es is asked, and the file lacks it
    QByteArray text = Example("stepped-shaft.fcut");
    const QByteArray asked = "\"es1\": \"0\",";
    ASSERT_TRUE(text.contains(asked));
    text.replace(text.indexOf(asked), asked.size(), "");
    const QString out = dir.filePath("out");
    const ProgramRun run = RunProgram({"--batch", Write(text, "short.fcut"), "--out", out});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(
        QString::fromUtf8("Внимание: файл расчета «short.fcut» не открыт.\nУчасток 1, поле «es1»")))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(Batch, AnOutputThatCannotBeWrittenExitsWithThreeLeavingNothing)
{
    const QString blocker = Write("not a folder", "blocker");
    const ProgramRun run =
        RunProgram({"--batch", Examples + "/stepped-shaft.fcut", "--out", blocker + "/out"});
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("blocker")) << run.err.toStdString();
    // an output folder holding a folder where a file must go: the other files stay as they were
    const QString out = dir.filePath("out");
    QDir().mkpath(out + "/results.json");
    Write("old", "out/part.dxf");
    const ProgramRun blocked =
        RunProgram({"--batch", Examples + "/stepped-shaft.fcut", "--out", out});
    EXPECT_EQ(blocked.exitCode, 3) << blocked.err.toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"part.dxf", "results.json"}));
    QFile old(out + "/part.dxf");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(Entries(), (QStringList{"blocker", "out"}));
}

} // namespace
