/*
 * Runs the built program as a separate process and checks its exit code, its standard error and
 * the design file it leaves. The runs share one temporary folder and, where a design is to be
 * written there, mostly the same path. The first run writes that design and it is read back only
 * after the last, so a failing run that spoiled it would show as well.
 */
#include "files/DesignFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ProgramRun
{
    int code;
    QString err;
};

ProgramRun Formcutter(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(FORMCUTTER_BINARY), arguments);
    // Blocks for at most 60 seconds; the error text is read afterwards, once the process has
    // finished writing it.
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// formcutter --import part.dxf --out design.fcut, with the batch's exit codes.
TEST(ImportCommand, WritesTheDesignOrSaysWhyNotWithTheBatchsCodes)
{
    QTemporaryDir dir;
    const QString fixtures = QStringLiteral(FORMCUTTER_DXF_FIXTURES);
    const QString design = dir.filePath(QStringLiteral("part.fcut"));
    // Creates the file with no bytes in it; the temporary QFile closes it at the end of the
    // statement.
    QFile(dir.filePath(QStringLiteral("text.dxf"))).open(QIODevice::WriteOnly);
    struct Case
    {
        const char* name;
        QStringList arguments;
        int code;
        const char* says;
    };
    // Code 1 is for wrong arguments, 2 for a drawing that cannot be read, 3 for a design that
    // cannot be written.
    const Case cases[] = {
        {"written",
         {"--import", fixtures + "/ezdxf-r12.dxf", "--out", design, "--tolerance", "0.1/-0.1"},
         0,
         ""},
        {"a circular cutter without its radius",
         {"--import", fixtures + "/ezdxf-r12.dxf", "--out", design, "--kind", "circular"},
         1,
         "--rmax"},
        {"no design named", {"--import", fixtures + "/ezdxf-r12.dxf"}, 1, "--out"},
        {"a cutter option alone", {"--gamma", "5"}, 1, "--import"},
        {"an empty file", {"--import", dir.filePath("text.dxf"), "--out", design}, 2, "EOF"},
        {"no such drawing", {"--import", dir.filePath("none.dxf"), "--out", design}, 2, "нет"},
        {"a folder that is not there",
         {"--import", fixtures + "/ezdxf-r12.dxf", "--out", dir.filePath("no/part.fcut")},
         3,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = Formcutter(c.arguments);
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    }
    const auto read = files::ReadDesignFile(design, '.');
    ASSERT_TRUE(std::holds_alternative<core::Design>(read));
    const core::Design& d = std::get<core::Design>(read);
    // No run that writes the design gives a gamma, so this is the program's default.
    EXPECT_EQ(d.cutter.gamma, "10");
    EXPECT_EQ(d.segments.size(), 7u);
    EXPECT_EQ(d.segments[0].es1, "0.1");
    EXPECT_EQ(d.segments[0].D1, "18");
}

} // namespace
