#include "app/Batch.h"
#include "files/DesignFile.h"
#include "files/ResultsExport.h"
#include "support/DesignTexts.h"

#include "Poppler.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <variant>
#include <vector>
// POSIX by nature, and left out of the Windows build with the tests that need them: FIFOs,
// /dev/full, users and permission bits, symbolic links, signals, names that are bytes
#ifndef _WIN32
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

struct RunOptions
{
    QString workingDirectory;
    QString standardOutputFile; // instead of reading what the run prints
    int timeoutMs = 60000;
    QString program = Program;
    QString locale;     // the desktop's, for LC_ALL, LC_NUMERIC and LANG; empty: the tests' own
    QString configHome; // where the program's settings are, XDG_CONFIG_HOME; empty: the user's
};

RunOptions InFolder(const QString& folder)
{
    RunOptions options;
    options.workingDirectory = folder;
    return options;
}

// A run that must end at once: one that waits is stopped after ten seconds.
RunOptions Quick()
{
    RunOptions options;
    options.timeoutMs = 10000;
    return options;
}

#ifndef _WIN32
// Its standard output a disk that is full.
RunOptions IntoFullDisk()
{
    RunOptions options;
    options.standardOutputFile = QStringLiteral("/dev/full");
    return options;
}
#endif

ProgramRun RunProgram(const QStringList& arguments, const RunOptions& options = RunOptions())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt takes the desktop's locale from these, installed on the system or not
    if (!options.locale.isEmpty())
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
            environment.insert(QString::fromUtf8(name), options.locale);
    if (!options.configHome.isEmpty())
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), options.configHome);
    // the batch needs no display and must not ask for one
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    if (!options.standardOutputFile.isEmpty())
        process.setStandardOutputFile(options.standardOutputFile);
    process.start(options.program, arguments);
    const bool finished = process.waitForFinished(options.timeoutMs);
    EXPECT_TRUE(finished) << "the run did not end";
    if (!finished) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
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
        QString::fromUtf8("; проверки: конусов вне допуска 1, малых задних углов "
                          "0, участков не обрабатывается 0, дуг с изломом 0, "
                          "торцов без заднего угла 1, ширин резца не больше "
                          "нуля 0, тонких стенок 0, мелких выемок 0, глубин без допуска 0; ")))
        << run.out.toStdString();
    for (const char* file :
         {"results.json", "report.pdf", "note.pdf", "note.odt", "cutter-profile.csv", "cutter.dxf",
          "part.dxf", "drawing.dxf", "template.dxf", "counter-template.dxf", "tables/segments.csv",
          "tables/symmetric-diameters.csv", "tables/steps.csv", "tables/axial-lengths.csv",
          "tables/design-checks.csv"})
        EXPECT_TRUE(QFileInfo(out + "/" + file).isFile()) << file;
    EXPECT_EQ(Entries(), QStringList{"out"}) << "nothing is left beside the folder";
}

// Segments shorter than two thirds of their IT14 in the enveloped system get a cutter width
// below zero: the checks say so everywhere, and no cutter is drawn with it.
TEST_F(Batch, ACutterWidthBelowZeroIsReportedAndNoCutterIsDrawnWithIt)
{
    const QString design = Write(R"({"format": "formcutter-design", "version": 1,
        "decimalSeparator": ".",
        "cutter": {"kind": "prismatic", "gamma": "10", "alfa": "8", "Lmax": "0.5", "Dmax": "3"},
        "segments": [
            {"kind": "cylinder", "L": "0.15", "D1": "2", "es1": "0", "ei1": "-0.05"},
            {"kind": "cylinder", "L": "0.1", "D1": "2.5", "es1": "0", "ei1": "-0.05"},
            {"kind": "cylinder", "L": "0.25", "D1": "2", "es1": "0", "ei1": "-0.05"}],
        "axial": ["enveloped", "enveloped", "open"]})",
                                 "narrow.fcut");
    const QString out = dir.filePath("out");
    const ProgramRun run = RunProgram({"--batch", design, "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(
        "ширин резца не больше нуля 2, тонких стенок 0, мелких выемок 0, глубин без допуска 1; "
        "файлов 10 ")))
        << run.out.toStdString();
    for (const char* file : {"cutter-profile.csv", "cutter.dxf", "drawing.dxf"})
        EXPECT_FALSE(QFileInfo::exists(out + "/" + file)) << file;
    for (const char* file :
         {"results.json", "report.pdf", "note.pdf", "part.dxf", "tables/axial-lengths.csv"})
        EXPECT_TRUE(QFileInfo(out + "/" + file).isFile()) << file;
    // the report is the results' page alone, without the cutter's drawing
    EXPECT_EQ(PageCount(out + "/report.pdf"), 1);
    QFile results(out + "/results.json");
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(results.readAll()).object();
    const QJsonObject widths = root["checks"].toObject()["nonPositiveWidths"].toObject();
    EXPECT_EQ(widths["count"].toInt(), 2);
    EXPECT_EQ(widths["segments"].toArray(), (QJsonArray{1, 2}));
    const QString page7 = QString::fromUtf8(QJsonDocument(root["pages"]["7"].toArray()).toJson());
    EXPECT_TRUE(page7.contains(
        QString::fromUtf8("Ширина резца Lин не больше нуля: участки 1 (-0.017мм) и 2 (-0.067мм)")))
        << page7.toStdString();
    EXPECT_TRUE(page7.contains(QString::fromUtf8("Чертеж резца, cutter.dxf, drawing.dxf и "
                                                 "cutter-profile.csv не выводятся")))
        << page7.toStdString();
}

// The shipped examples are what a newcomer reads first: their arcs lie on their circles and
// their page "7" shows only what each means to show, the shafts' cone cut out of tolerance by a
// straight edge and the faces of their shoulders.
TEST_F(Batch, TheExamplesChecksShowOnlyWhatTheyMeanToShow)
{
    struct Case
    {
        const char* file;
        const char* checks;
    };
    const Case cases[] = {
        {"stepped-shaft.fcut",
         "конусов вне допуска 1, малых задних углов 0, участков не "
         "обрабатывается 0, дуг с изломом 0, торцов без заднего угла 1, "
         "ширин резца не больше нуля 0, тонких стенок 0, мелких выемок 0, глубин без допуска 0"},
        {"classed-shaft.fcut",
         "конусов вне допуска 1, малых задних углов 0, участков не "
         "обрабатывается 0, дуг с изломом 0, торцов без заднего угла 1, "
         "ширин резца не больше нуля 0, тонких стенок 0, мелких выемок 0, глубин без допуска 0"},
        {"twenty-segments.fcut",
         "конусов вне допуска 0, малых задних углов 0, участков не "
         "обрабатывается 0, дуг с изломом 0, торцов без заднего угла 3, "
         "ширин резца не больше нуля 0, тонких стенок 0, мелких выемок 0, глубин без допуска 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString out = dir.filePath(QString::fromUtf8(c.file) + ".out");
        const ProgramRun run =
            RunProgram({"--batch", Examples + "/" + QString::fromUtf8(c.file), "--out", out});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8("; проверки: ") +
                                     QString::fromUtf8(c.checks) + QStringLiteral("; ")))
            << run.out.toStdString();
    }
}

// A diameter with its class is longer than page "0"'s column of 44: on paper its column widens
// to hold it, and no text runs into the next column's.
TEST_F(Batch, ThePrintedSegmentsTableHoldsEveryClassedDiameterWhole)
{
    const QString design = Write(R"({"format": "formcutter-design", "version": 1,
        "decimalSeparator": ".",
        "cutter": {"kind": "prismatic", "gamma": "10", "alfa": "8", "Lmax": "30", "Dmax": "160"},
        "segments": [
            {"kind": "cylinder", "L": "10", "D1": "140.125", "fit1": "js11", "es1": "0.125",
             "ei1": "-0.125"},
            {"kind": "cone", "L": "10", "D1": "125.5", "fit1": "js12", "es1": "0.2", "ei1": "-0.2",
             "D2": "130.123456789012", "es2": "0.0000123456789", "ei2": "-0.0000123456789"},
            {"kind": "cylinder", "L": "10", "D1": "130.123456789012"}],
        "axial": ["open", "open", "open"]})",
                                 "classes.fcut");
    const QString out = dir.filePath("out");
    const ProgramRun run = RunProgram({"--batch", design, "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QSizeF size;
    const std::vector<PdfWord> words = PdfWords(out + "/report.pdf", 1, &size);
    ASSERT_FALSE(words.empty());
    // on the lines of the segments' rows no word runs into the next one
    int lines = 0;
    for (const PdfWord& row : words) {
        if (row.text != "js11" && row.text != "js12")
            continue;
        ++lines;
        std::vector<PdfWord> line;
        for (const PdfWord& w : words)
            if (std::abs(w.box.top() - row.box.top()) < 0.5)
                line.push_back(w);
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        for (std::size_t k = 0; k + 1 < line.size(); ++k)
            EXPECT_LE(line[k].box.right(), line[k + 1].box.left())
                << line[k].text.toStdString() << " runs into " << line[k + 1].text.toStdString();
    }
    EXPECT_EQ(lines, 2);
}

// The shipped file of a shaft drawn with tolerance classes: its tables and results show each
// class beside its diameter; the file saved again is the same file.
TEST_F(Batch, TheClassedExampleShowsItsClassesBesideTheDiameters)
{
    const QString out = dir.filePath("out");
    const ProgramRun run = RunProgram({"--batch", Examples + "/classed-shaft.fcut", "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile csv(out + "/tables/segments.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray table = csv.readAll();
    // each row behind the segment's number and kind
    for (const char* row :
         {"\r\n1,Цилиндрический,30 h9,0,-0.052, -,",
          ",40 js12,0.125,-0.125,36 js6,0.008,-0.008,44 js11,0.08,-0.08,10,14,Открытая\r\n",
          "\r\n5,Цилиндрический,32 f7,-0.025,-0.05, -,"})
        EXPECT_TRUE(table.contains(row)) << row << "\n" << table.toStdString();

    const auto read = files::ReadDesignFile(Examples + "/classed-shaft.fcut", '.');
    ASSERT_TRUE(std::holds_alternative<core::Design>(read));
    EXPECT_EQ(std::get<core::Design>(read), design_texts::ClassedShaftExample());
    EXPECT_EQ(files::DesignFileBytes(std::get<core::Design>(read), '.'),
              Example("classed-shaft.fcut"));
}

TEST_F(Batch, CommandLineErrorsExitWithOneSayingWhyInRussian)
{
    const QString file = Examples + "/stepped-shaft.fcut";
    const QString out = dir.filePath("out");
    struct Usage
    {
        QStringList arguments;
        const char* why;
    };
    const Usage usages[] = {
        {{"--batch", file}, "пакетному режиму нужна папка --out DIR"},
        {{"--out", out}, "--out служит только пакетному режиму --batch"},
        {{"--batch", file, "--out", out, "extra"}, "лишний аргумент extra"},
        {{"--batch", file, "--out", out, "--frobnicate"}, "неизвестный параметр --frobnicate"},
        {{"--batch"}, "нужен файл расчета"},
        {{"--batch=", "--out", out}, "--batch= без имени файла расчета"},
        {{"--batch", file, "--out", ""}, "--out задан пустым именем папки"},
        {{"--batch", file, "--out="}, "--out задан пустым именем папки"},
        {{"--batch", file, "--out=", "--out", out}, "--out задается один раз"},
        // the windows' options are not the batch's: no display is asked for
        {{"-platform", "xcb", "--batch", file, "--out", out}, "параметр окон -platform"},
        // an unknown option never reaches the windows as a file to open
        {{"--bogus"}, "неизвестный параметр --bogus"},
        {{"--bogus", file}, "неизвестный параметр --bogus"},
        {{file, file}, "окна открывают один файл расчета"},
        {{"--batch", file, "a/stepped-shaft.fcut", "--out", out}, "в одну папку stepped-shaft"},
        {{"--no-report"}, "--no-report служит только пакетному режиму --batch"},
        {{"--batch", file, "--out", out, "--no-pictures"}, "неизвестный параметр --no-pictures"},
    };
    for (const Usage& usage : usages) {
        SCOPED_TRACE(usage.arguments.join(' ').toStdString());
        // in the folder, so that what an empty --out would write there is seen
        const ProgramRun run = RunProgram(usage.arguments, InFolder(dir.path()));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("formcutter: ")));
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(usage.why))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8("Использование:")));
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(Batch, WithoutADisplayTheWindowsExitWithOneAndAClearMessage)
{
    for (const QStringList& arguments : {QStringList{}, QStringList{"-platform", "xcb"},
                                         QStringList{Examples + "/stepped-shaft.fcut"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.startsWith(
            QString::fromUtf8("formcutter: окна программы не открываются: нет экрана")))
            << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("qt.qpa")) << run.err.toStdString();
    }
}

TEST_F(Batch, HelpAndVersionExitWithZero)
{
    const ProgramRun help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QString::fromUtf8("Использование:")));
    EXPECT_TRUE(help.out.contains("--batch FILE.fcut... --out DIR"));
    EXPECT_TRUE(help.out.contains("--help-all"));
    EXPECT_FALSE(help.out.contains("-platform"));
    // listed, and then given: the help with the windows' own options
    const ProgramRun all = RunProgram({"--help-all"});
    EXPECT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_TRUE(all.out.startsWith(help.out));
    EXPECT_TRUE(all.out.contains("-platform"));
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
    // the first segment's tolerance overflows where the steps take half of it
    QByteArray text = Example("twenty-segments.fcut");
    const QByteArray first = "\"es1\": \"0\",";
    ASSERT_TRUE(text.contains(first));
    text.replace(text.indexOf(first), first.size(), "\"es1\": \"1e300\",");
    const QString out = dir.filePath("out");
    const ProgramRun run = RunProgram({"--batch", Write(text, "fault.fcut"), "--out", out});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "Floating point overflow\n");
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
    Write(text, "short.fcut");
    const ProgramRun run =
        RunProgram({"--batch", "short.fcut", "--out", out}, InFolder(dir.path()));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(
        QString::fromUtf8("Внимание: файл расчета «short.fcut» не открыт.\nУчасток 1, поле «es1»")))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

// What the file holds reaches the terminal as one message: a line feed, a mark that turns the
// direction of the text or a line separator inside a value or a field name is shown by a
// visible symbol, and a long value is cut.
TEST_F(Batch, TextsFromTheFileAreEchoedVisiblyAndCut)
{
    const QByteArray longClass = "h" + QByteArray(100000, '9');
    struct Case
    {
        const char* name;
        QByteArray from, to; // in the stepped shaft's text
        QString shown;       // what the refusal shows of it
    };
    const Case cases[] = {
        {"a line feed in a value", "\"es1\": \"0\",", "\"es1\": \"0\\n5\",",
         QString::fromUtf8("значение «0␊5» не является числом")},
        {"a line feed in a field name", "\"es1\": \"0\",", "\"es\\n1\": \"0\",",
         QString::fromUtf8("поле «es␊1»: неизвестное поле")},
        {"a mark turning the text", "\"es1\": \"0\",", "\"es1\": \"0\u202e5\",",
         QString::fromUtf8("значение «0\\u202E5» не является")},
        {"a line separator in a name", "\"es1\": \"0\",", "\"e\u2028s1\": \"0\",",
         QString::fromUtf8("поле «e\\u2028s1»")},
        {"a class of 100,001 characters", "\"es1\": \"0\",",
         "\"es1\": \"0\", \"fit1\": \"" + longClass + "\",",
         QString::fromUtf8("«h999999999999999999999999999999999999999…» не класс допуска вала")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = Example("stepped-shaft.fcut");
        ASSERT_TRUE(text.contains(c.from));
        text.replace(text.indexOf(c.from), c.from.size(), c.to);
        const ProgramRun run =
            RunProgram({"--batch", Write(text, "echo.fcut"), "--out", dir.filePath("out")});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(c.shown)) << run.err.toStdString();
        // the message's own line break after the file's name, and its end
        EXPECT_EQ(run.err.count(QChar('\n')), 2) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QChar(0x202E)));
        EXPECT_FALSE(run.err.contains(QChar(0x2028)));
        EXPECT_LT(run.err.size(), 400);
    }
}

// A file is named one way in every refusal: the path as it was given, whether the reader
// refuses it or the run.
TEST_F(Batch, RefusalsOfTheReaderAndOfTheRunNameTheFileAlike)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("repro/names"));
    QByteArray unread = "{ not json";
    QByteArray unrun = Example("stepped-shaft.fcut");
    const QByteArray asked = "\"es1\": \"0\",";
    unrun.replace(unrun.indexOf(asked), asked.size(), "");
    Write(unread, "repro/names/reader-refusal.fcut");
    Write(unrun, "repro/names/run-refusal.fcut");
    for (const char* file : {"repro/names/reader-refusal.fcut", "repro/names/run-refusal.fcut"}) {
        SCOPED_TRACE(file);
        const ProgramRun run =
            RunProgram({"--batch", QString::fromUtf8(file), "--out", "out"}, InFolder(dir.path()));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8("Внимание: файл расчета «") +
                                       QString::fromUtf8(file) +
                                       QString::fromUtf8("» не открыт.\n")))
            << run.err.toStdString();
    }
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

// The files of one complete output folder.
const QStringList OutputFiles{"counter-template.dxf",
                              "cutter-profile.csv",
                              "cutter.dxf",
                              "drawing.dxf",
                              "note.odt",
                              "note.pdf",
                              "part.dxf",
                              "report.pdf",
                              "results.json",
                              "tables/axial-lengths.csv",
                              "tables/design-checks.csv",
                              "tables/segments.csv",
                              "tables/steps.csv",
                              "tables/symmetric-diameters.csv",
                              "template.dxf"};

// Every file under the folder, hidden ones too, relative to it; folders only by what they hold.
QStringList Tree(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

QStringList HiddenEntries(const QString& folder)
{
    return QDir(folder).entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Each --no-NAME leaves out its files and nothing else, wherever it stands; the summary counts
// what was written.
TEST_F(Batch, EachLeftOutPartIsMissingFromTheFolderAndTheSummaryCountsTheRest)
{
    const QStringList tables{"tables/axial-lengths.csv", "tables/design-checks.csv",
                             "tables/segments.csv", "tables/steps.csv",
                             "tables/symmetric-diameters.csv"};
    const QStringList drawings{"counter-template.dxf", "cutter.dxf", "drawing.dxf", "part.dxf",
                               "template.dxf"};
    struct LeftOut
    {
        QStringList options;
        QStringList missing;
    };
    const LeftOut cases[] = {
        {{}, {}},
        {{"--no-report"}, {"report.pdf"}},
        {{"--no-tables"}, tables},
        {{"--no-results"}, {"results.json"}},
        {{"--no-profile"}, {"cutter-profile.csv"}},
        {{"--no-dxf"}, drawings},
        {{"--no-note"}, {"note.odt", "note.pdf"}},
        {{"--no-report", "--no-dxf", "--no-report"}, QStringList{"report.pdf"} + drawings},
    };
    // every part the batch can leave out has its case above
    for (const files::ExportPartName& part : files::ExportPartNames) {
        const QString option = "--no-" + QString::fromUtf8(part.name.data(), part.name.size());
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const LeftOut& c) {
            return c.options == QStringList{option};
        })) << option.toStdString();
    }
    const QString out = dir.filePath("out");
    QStringList every;
    for (const LeftOut& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        QDir(out).removeRecursively();
        // the options before --batch and after --out alike
        const QStringList arguments =
            c.options.mid(0, 1) +
            QStringList{"--batch", Examples + "/stepped-shaft.fcut", "--out", out} +
            c.options.mid(1);
        const ProgramRun run = RunProgram(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList written = Tree(out);
        if (c.options.isEmpty())
            every = written;
        QStringList expected = every;
        for (const QString& file : c.missing)
            expected.removeAll(file);
        EXPECT_EQ(written, expected);
        EXPECT_TRUE(run.out.contains(QString::fromUtf8("; файлов %1 в ").arg(expected.size())))
            << run.out.toStdString();
    }
    // what each case leaves out is a file of the whole export
    for (const LeftOut& c : cases)
        for (const QString& file : c.missing)
            EXPECT_TRUE(every.contains(file)) << file.toStdString();
}

TEST_F(Batch, SystemReasonsReadInRussian)
{
    const ProgramRun run =
        RunProgram({"--batch", dir.filePath("missing.fcut"), "--out", dir.filePath("out")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(
        run.err.contains(QString::fromUtf8("Файл не читается: нет такого файла или папки.")))
        << run.err.toStdString();
}

TEST_F(Batch, AFifoOrAFolderGivenAsTheDesignIsRefusedWithoutWaiting)
{
    QDir().mkpath(dir.filePath("folder.fcut"));
    struct Case
    {
        const char* name;
        const char* why;
    };
    std::vector<Case> cases{{"folder.fcut", "Это папка, а не файл."}};
#ifndef _WIN32
    const QString fifo = dir.filePath("pipe.fcut");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    cases.push_back({"pipe.fcut", "Это не обычный файл."});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run =
            RunProgram({"--batch", dir.filePath(c.name), "--out", dir.filePath("out")}, Quick());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.why))) << run.err.toStdString();
        // the windows open a file through the same reader
        const auto read = files::ReadDesignFile(dir.filePath(c.name), '.');
        ASSERT_TRUE(std::holds_alternative<QString>(read));
        EXPECT_EQ(std::get<QString>(read) + "\n", run.err);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out")));
}

TEST_F(Batch, TextsFromTheFileReachTheTerminalEscapedAndNamesAreNeverFormats)
{
    // a file name with what a format would fill in
    const QString percent = Write(Example("stepped-shaft.fcut"), "shaft%1.fcut");
    const ProgramRun run = RunProgram({"--batch", percent, "--out", dir.filePath("out%2")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QString::fromUtf8("shaft%1.fcut: круглый резец, участков 5,")))
        << run.out.toStdString();
    EXPECT_TRUE(
        run.out.endsWith(QString::fromUtf8("; файлов 15 в ") + dir.filePath("out%2") + "\n"))
        << run.out.toStdString();

    // a kind the reader refuses and quotes: an escape sequence, a bell and a NUL in it
    QByteArray text = Example("stepped-shaft.fcut");
    const QByteArray kind = "\"kind\": \"cylinder\"";
    ASSERT_TRUE(text.contains(kind));
    text.replace(text.indexOf(kind), kind.size(),
                 "\"kind\": \"\\u001b[2J\\u0007cyl\\u0000inder\\u0085\"");
    QProcess process;
    process.start(Program, {"--batch", Write(text, "hostile.fcut"), "--out", dir.filePath("o")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    const QByteArray err = process.readAllStandardError();
    for (const char raw : {'\x1b', '\x07', '\0'})
        EXPECT_FALSE(err.contains(raw)) << int(raw);
    EXPECT_FALSE(err.contains("\xc2\x85"));
    EXPECT_TRUE(err.contains(QString::fromUtf8("«␛[2J␇cyl␀inder\\x85»").toUtf8()))
        << err.constData();
}

#ifndef _WIN32
TEST_F(Batch, ALostSummaryExitsWithThree)
{
    const ProgramRun run =
        RunProgram({"--batch", Examples + "/stepped-shaft.fcut", "--out", dir.filePath("out")},
                   IntoFullDisk());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("итог расчета не записан: на диске нет места")))
        << run.err.toStdString();
}
#endif

TEST_F(Batch, RunsIntoOneFolderAtOnceEachSucceedAndLeaveOneWholeFolder)
{
    const QString out = dir.filePath("out");
    const QString design = Examples + "/stepped-shaft.fcut";
    for (int pair = 0; pair < 30; ++pair) {
        SCOPED_TRACE(pair);
        QProcess first, second;
        for (QProcess* p : {&first, &second}) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("DISPLAY"));
            p->setProcessEnvironment(environment);
            p->start(Program, {"--batch", design, "--out", out});
        }
        for (QProcess* p : {&first, &second}) {
            ASSERT_TRUE(p->waitForFinished(60000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        }
        ASSERT_EQ(Tree(out), OutputFiles);
    }
    EXPECT_EQ(Entries(), QStringList{"out"});
}

#ifndef _WIN32
TEST_F(Batch, AFolderWhoseParentTheUserCannotWriteTakesTheOutputs)
{
    // a folder of the user's under one of the system's, as the temporary folder is under "/"
    const QString parent = dir.filePath("system");
    const QString out = parent + "/mine";
    ASSERT_TRUE(QDir().mkpath(out));
    RunOptions options;
    QStringList arguments{"--batch", Examples + "/stepped-shaft.fcut", "--out", out};
    if (::geteuid() == 0) {
        // the superuser writes anywhere: the run is made as nobody, who owns only "mine"
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || !QFileInfo(QStringLiteral("/usr/bin/setpriv")).isExecutable())
            GTEST_SKIP() << "no user to run as";
        ASSERT_EQ(::chown(QFile::encodeName(out).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        arguments =
            QStringList{"--reuid=" + QString::number(nobody->pw_uid),
                        "--regid=" + QString::number(nobody->pw_gid), "--clear-groups", Program} +
            arguments;
        options.program = QStringLiteral("/usr/bin/setpriv");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(parent).constData(), 0555), 0);
    const ProgramRun run = RunProgram(arguments, options);
    ::chmod(QFile::encodeName(parent).constData(), 0755);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Tree(out), OutputFiles);
}
#endif

TEST_F(Batch, AStoppedRunLeavesNoFolderHalfWrittenAndTheNextRunCleansUp)
{
    // what a run killed outright leaves: its staging folders, beside a new folder and inside one
    const QString out = dir.filePath("out");
    QDir().mkpath(out + "/.formcutter-staging-0123456789ab/tables");
    Write("half", "out/.formcutter-staging-0123456789ab/tables/steps.csv");
    QDir().mkpath(dir.filePath(".formcutter-staging-ba9876543210"));
    Write("half", ".formcutter-staging-ba9876543210/results.json");
    ProgramRun run = RunProgram({"--batch", Examples + "/stepped-shaft.fcut", "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Tree(out), OutputFiles);
    run = RunProgram({"--batch", Examples + "/stepped-shaft.fcut", "--out", dir.filePath("new")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Entries(), (QStringList{"new", "out"}));

#ifndef _WIN32
    // stopped while a hundred designs run: every folder there is whole, nothing is left beside
    QStringList designs;
    for (int i = 0; i < 100; ++i)
        designs << Write(Example("twenty-segments.fcut"),
                         QStringLiteral("d%1.fcut").arg(i).toUtf8().constData());
    const QString many = dir.filePath("many");
    for (int delayMs : {100, 250, 400, 600}) {
        SCOPED_TRACE(delayMs);
        QDir(many).removeRecursively();
        QProcess process;
        process.start(Program, QStringList{"--batch"} + designs + QStringList{"--out", many});
        ASSERT_TRUE(process.waitForStarted());
        QThread::msleep(delayMs);
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        ASSERT_TRUE(process.waitForFinished(60000));
        if (process.exitStatus() == QProcess::NormalExit)
            EXPECT_EQ(process.exitCode(), 0) << "ended before the signal";
        else
            EXPECT_EQ(process.exitCode(), SIGTERM);
        for (const QString& folder :
             QDir(many).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            EXPECT_FALSE(folder.startsWith('.')) << folder.toStdString();
            EXPECT_EQ(Tree(many + "/" + folder), OutputFiles) << folder.toStdString();
        }
    }
#endif
}

#ifndef _WIN32
TEST_F(Batch, WritesOnlyIntoRealFoldersAndResolvesPathsAsTheSystemDoes)
{
    // out/tables a link to a folder elsewhere: the run refuses rather than write through it
    const QString out = dir.filePath("out");
    const QString elsewhere = dir.filePath("elsewhere");
    QDir().mkpath(out);
    QDir().mkpath(elsewhere);
    Write("theirs", "elsewhere/steps.csv");
    ASSERT_TRUE(QFile::link(elsewhere, out + "/tables"));
    ProgramRun run = RunProgram({"--batch", Examples + "/stepped-shaft.fcut", "--out", out});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("на месте папки лежит символическая ссылка")))
        << run.err.toStdString();
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList{"steps.csv"});
    QFile theirs(elsewhere + "/steps.csv");
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    EXPECT_EQ(theirs.readAll(), "theirs");
    EXPECT_EQ(HiddenEntries(out), QStringList{});
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"tables"});
    // a link where a file of the output goes is replaced by the file, never written through
    ASSERT_TRUE(QFile::remove(out + "/tables"));
    ASSERT_TRUE(QFile::link(elsewhere + "/steps.csv", out + "/results.json"));
    run = RunProgram({"--batch", Examples + "/stepped-shaft.fcut", "--out", out});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Tree(out), OutputFiles);
    EXPECT_FALSE(QFileInfo(out + "/results.json").isSymLink());
    QFile untouched(elsewhere + "/steps.csv");
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), "theirs");

    // "link/../result" is beside the link's target, not beside the link
    QDir().mkpath(dir.filePath("a/b"));
    ASSERT_TRUE(QFile::link(dir.filePath("a/b"), dir.filePath("link")));
    run = RunProgram(
        {"--batch", Examples + "/stepped-shaft.fcut", "--out", dir.filePath("link/../result")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Tree(dir.filePath("a/result")), OutputFiles);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("result")));
}
#endif

#ifndef _WIN32
TEST_F(Batch, NamesThatAreNotUtf8AreTheSystemsBytes)
{
    const QByteArray folder = QFile::encodeName(dir.path());
    {
        QFile design(QFile::decodeName(folder + "/x"));
        ASSERT_TRUE(design.open(QIODevice::WriteOnly));
        design.write(Example("stepped-shaft.fcut"));
    }
    ASSERT_EQ(::rename((folder + "/x").constData(), (folder + "/\xff.fcut").constData()), 0);
    // QProcess passes texts; the shell passes the bytes
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral("/bin/sh"),
                  {"-c",
                   "exec \"$0\" --batch \"$(printf '\\377.fcut')\" --out \"$(printf 'd\\377')\"",
                   Program});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("\\xFF.fcut: "));
    struct stat st;
    EXPECT_EQ(::stat((folder + "/d\xff/results.json").constData(), &st), 0);
}
#endif

TEST_F(Batch, SeveralDesignsWriteAFolderEachAndExitWithTheWorstCode)
{
    QByteArray refused = Example("stepped-shaft.fcut");
    refused.replace("\"-0.05\"", "\"-0.0.5x\"");
    const QString a = Write(Example("stepped-shaft.fcut"), "a.fcut");
    const QString b = Write(refused, "b.fcut");
    const QString c = Write(Example("twenty-segments.fcut"), "c.FCUT");
    const QString out = dir.filePath("out");
    const ProgramRun run = RunProgram({"--batch", a, b, c, "--out", out});
    EXPECT_EQ(run.exitCode, 2);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("a.fcut: ") && lines[0].endsWith(out + "/a"));
    EXPECT_TRUE(lines[1].startsWith("c.FCUT: ") && lines[1].endsWith(out + "/c"));
    EXPECT_TRUE(run.err.startsWith(QString::fromUtf8("Внимание: файл расчета «") + b))
        << run.err.toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"a", "c"}));
    EXPECT_EQ(Tree(out + "/a"), OutputFiles);
    EXPECT_EQ(Tree(out + "/c"), OutputFiles);
}

// A design's folder among several is its file's name without the folders before it, split on
// every separator of the system; a name outside ASCII reaches the summary and the folder whole.
TEST_F(Batch, DesignsNamedThroughOtherFoldersWriteIntoTheirOwnFolders)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("sub")));
    const QString cyrillic = QString::fromUtf8("вал");
    Write(Example("stepped-shaft.fcut"), "a.fcut");
    Write(Example("stepped-shaft.fcut"), (cyrillic + ".fcut").toUtf8().constData());
    QStringList names{"../a.fcut", "../" + cyrillic + ".fcut"};
#ifdef _WIN32
    names = QStringList{"..\\a.fcut", "..\\" + cyrillic + ".fcut"};
#endif
    const ProgramRun run = RunProgram(QStringList{"--batch"} + names + QStringList{"--out", "d"},
                                      InFolder(dir.filePath("sub")));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(cyrillic + ".fcut: ")) << run.out.toStdString();
    EXPECT_EQ(Tree(dir.filePath("sub/d/a")), OutputFiles);
    EXPECT_EQ(Tree(dir.filePath("sub/d/") + cyrillic), OutputFiles);
    EXPECT_EQ(Entries(), (QStringList{"a.fcut", "sub", cyrillic + ".fcut"}));
}

} // namespace

namespace {

TEST_F(Batch, TheExportedPageWritesThePointInItsPicturesOnARussianDesktopToo)
{
    // the guide's shaft with a journal of 12.5: the sketch's length label has a fraction
    QByteArray design = Example("stepped-shaft.fcut");
    design.replace("\"L\": \"12\"", "\"L\": \"12.5\"")
        .replace("\"Lmax\": \"60\"", "\"Lmax\": \"60.5\"");
    const QString file = Write(design, "half.fcut");
    const QString out = dir.filePath("out");
    RunOptions russian;
    russian.locale = QStringLiteral("ru_RU.UTF-8");
    const ProgramRun run = RunProgram({"--batch", file, "--out", out}, russian);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // the page of results; the drawings' sheets after it write the comma, as ESKD does
    const QString text =
        Poppler("pdftotext", {"-enc", "UTF-8", "-l", "1", out + "/report.pdf", "-"});
    ASSERT_FALSE(text.isEmpty());
    // the sketch's label, the tables and the lines: the point throughout, the comma nowhere
    EXPECT_GE(text.count(QStringLiteral("12.5")), 3) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d,\\d"))))
        << text.toStdString();
}

TEST_F(Batch, TheTitleBlockStaysInsideThePageOfTwentySegments)
{
    const QString out = dir.filePath("out");
    const ProgramRun run =
        RunProgram({"--batch", Examples + "/twenty-segments.fcut", "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QSizeF page;
    const std::vector<PdfWord> words = PdfWords(out + "/report.pdf", 1, &page);
    ASSERT_FALSE(words.empty());
    double lowest = 0; // the lowest word above the block
    const PdfWord* file = nullptr;
    for (const PdfWord& word : words) {
        EXPECT_LE(word.box.bottom(), page.height()) << word.text.toStdString();
        if (word.text == QString::fromUtf8("Файл:"))
            file = &word;
    }
    ASSERT_NE(file, nullptr) << "no title block";
    for (const PdfWord& word : words)
        if (word.box.bottom() < file->box.top())
            lowest = std::max(lowest, word.box.bottom());
    // the block is the page's last row, and the file is named
    for (const PdfWord& word : words)
        EXPECT_LE(word.box.top(), file->box.bottom()) << word.text.toStdString();
    EXPECT_GT(file->box.top(), lowest);
    QStringList texts;
    for (const PdfWord& word : words)
        texts << word.text;
    EXPECT_TRUE(texts.contains("twenty-segments.fcut")) << texts.join(' ').toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("призматический")));
}

} // namespace

namespace {

// The drawings' title blocks name the people of the program's settings, or of the file --people
// gives; a file the batch cannot take refuses the run before anything is written.
TEST_F(Batch, TheDrawingsAreSignedByThePeopleOfTheSettingsOrOfAFile)
{
    RunOptions options;
    options.configHome = dir.filePath("config");
    ASSERT_TRUE(QDir().mkpath(options.configHome + "/formcutter"));
    QFile settings(options.configHome + "/formcutter/formcutter.conf");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[people]\ndeveloper=Saved Developer\nchecker=Saved Checker\n");
    settings.close();
    const QString shaft = Examples + "/stepped-shaft.fcut";
    const auto drawing = [&](const QString& out) {
        QFile file(out + "/drawing.dxf");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ProgramRun run = RunProgram({"--batch", shaft, "--out", dir.filePath("saved")}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(drawing(dir.filePath("saved")).contains("Saved Developer"));
    EXPECT_TRUE(drawing(dir.filePath("saved")).contains("Saved Checker"));

    const QString people =
        Write(R"({"developer": "File Developer", "approver": "File Approver"})", "people.json");
    run =
        RunProgram({"--batch", shaft, "--out", dir.filePath("given"), "--people", people}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray given = drawing(dir.filePath("given"));
    EXPECT_TRUE(given.contains("File Developer") && given.contains("File Approver"));
    EXPECT_FALSE(given.contains("Saved Developer"));
    // the template's sheet is signed alike
    QFile gauge(dir.filePath("given") + "/template.dxf");
    ASSERT_TRUE(gauge.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gauge.readAll().contains("File Developer"));

    for (const char* bad : {R"({"nobody": "x"})", R"({"developer": 5})", "[1, 2]"}) {
        SCOPED_TRACE(bad);
        const QString file = Write(bad, "bad.json");
        run = RunProgram({"--batch", shaft, "--out", dir.filePath("refused"), "--people", file},
                         options);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8("файл подписей"))) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("refused")));
    }
}

} // namespace

namespace {

// The working drawing's own words come from the design file, which keeps them when written
// again; a file without them takes the defaults, and a malformed one is refused.
TEST_F(Batch, TheDrawingsWordsComeFromTheDesignFile)
{
    QByteArray text = Example("stepped-shaft.fcut");
    const qsizetype open = text.indexOf('{');
    ASSERT_GE(open, 0);
    text.insert(open + 1, R"("drawing": {"designation": "FR-12.001", "material": "R18",
                           "requirements": ["Custom requirement one.", "Custom two."]},)");
    const QString file = Write(text, "worded.fcut");
    const ProgramRun run = RunProgram({"--batch", file, "--out", dir.filePath("out")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile drawing(dir.filePath("out/drawing.dxf"));
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    const QByteArray bytes = drawing.readAll();
    for (const char* worded : {"FR-12.001", "R18", "Custom requirement one.", "Custom two."})
        EXPECT_TRUE(bytes.contains(worded)) << worded;
    QFile gauge(dir.filePath("out/template.dxf"));
    ASSERT_TRUE(gauge.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gauge.readAll().contains("FR-12.001.01"));

    // read and written again, the words stay; a design of the defaults writes no "drawing"
    const auto read = files::ReadDesignFile(file, '.');
    ASSERT_TRUE(std::holds_alternative<core::Design>(read));
    const core::Design& design = std::get<core::Design>(read);
    EXPECT_EQ(design.drawing.requirements,
              (std::vector<std::string>{"Custom requirement one.", "Custom two."}));
    EXPECT_TRUE(files::DesignFileBytes(design, '.').contains("\"FR-12.001\""));
    core::Design plain = design;
    plain.drawing = {};
    EXPECT_FALSE(files::DesignFileBytes(plain, '.').contains("\"drawing\""));

    for (const char* bad : {R"("drawing": {"notes": "x"},)", R"("drawing": {"material": 5},)",
                            R"("drawing": {"requirements": "one"},)"}) {
        SCOPED_TRACE(bad);
        QByteArray broken = Example("stepped-shaft.fcut");
        broken.insert(open + 1, bad);
        const ProgramRun refused =
            RunProgram({"--batch", Write(broken, "broken.fcut"), "--out", dir.filePath("refused")});
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_TRUE(refused.err.contains("drawing", Qt::CaseInsensitive))
            << refused.err.toStdString();
    }
}

} // namespace
