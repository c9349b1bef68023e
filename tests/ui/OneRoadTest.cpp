// Opening a design file in the windows and running it with --batch take the same road through
// core: every refused or hostile file gives the same text both ways, and a file whose typing
// shows a box and goes on gives that box both ways and the same results.
#include "UiFixture.h"
#include "app/Batch.h"
#include "files/DesignFile.h"
#include "files/ShownText.h"
#include "ui/DesignEditor.h"
#include "ui/OpenDesign.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

QByteArray DesignBytes(const char* cutter, const char* segments, const char* axial)
{
    return QByteArray(R"({"format": "formcutter-design", "version": 1, "decimalSeparator": ".",)") +
           R"("cutter": )" + cutter + R"(, "segments": )" + segments + R"(, "axial": )" + axial +
           "}";
}

const char* const Prismatic10 =
    R"({"kind": "prismatic", "gamma": "10", "alfa": "10", "Lmax": "20", "Dmax": "50"})";
const char* const Cylinder20 =
    R"([{"kind": "cylinder", "L": "20", "D1": "30", "es1": "0", "ei1": "-0.1"}])";

struct Road
{
    int exitCode = -1;
    QString err;
};

class OneRoad : public UiFixture
{
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("вал.fcut"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    Road Batch(const QString& path)
    {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        Road road;
        road.exitCode = app::RunBatch(path, dir.filePath(QStringLiteral("out")), out, err);
        std::rewind(err);
        QByteArray text;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, err)) > 0;)
            text.append(buffer, static_cast<qsizetype>(n));
        std::fclose(out);
        std::fclose(err);
        QDir(dir.filePath(QStringLiteral("out"))).removeRecursively();
        road.err = QString::fromUtf8(text);
        return road;
    }

    // The boxes opening shows, each as the batch prints it: its text and a new line, written
    // to the terminal with its control characters shown rather than obeyed.
    QString Open(const QString& path, bool* opened)
    {
        errors.clear();
        *opened = ui::OpenDesignFile(*windows, state, path);
        QString printed;
        for (const QString& box : errors)
            printed += box + '\n';
        return QString::fromUtf8(files::TerminalBytes(printed));
    }

    QTemporaryDir dir;
};

TEST_F(OneRoad, EveryRefusedOrHostileFileGivesOneTextByBothRoads)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"not JSON", "{\"format\": "},
        {"not a design", R"({"format": "something-else", "version": 1})"},
        {"a field missing from the file",
         R"({"format": "formcutter-design", "decimalSeparator": "."})"},
        {"an unknown field of a kind",
         DesignBytes(Prismatic10,
                     R"([{"kind": "cylinder", "L": "20", "D1": "30", "es1": "0", "ei1": "-0.1",
                          "R": "4"}])",
                     R"(["open"])")},
        {"a number the file's separator does not write",
         DesignBytes(
             Prismatic10,
             R"([{"kind": "cylinder", "L": "1.2.5", "D1": "30", "es1": "0", "ei1": "-0.1"}])",
             R"(["open"])")},
        {"a value the input refuses",
         DesignBytes(Prismatic10,
                     R"([{"kind": "cylinder", "L": "20", "D1": "30", "es1": "0", "ei1": "0"}])",
                     R"(["open"])")},
        {"a field the input does not ask for",
         DesignBytes(Prismatic10,
                     R"([{"kind": "cone", "L": "20", "D1": "30", "es1": "0", "ei1": "-0.1",
                          "D2": "32", "es2": "0", "ei2": "-0.1", "esm": "0"}])",
                     R"(["open"])")},
        {"a profile short of Lmax",
         DesignBytes(Prismatic10,
                     R"([{"kind": "cylinder", "L": "10", "D1": "30", "es1": "0", "ei1": "-0.1"}])",
                     R"(["open"])")},
        {"a dimensioning system missing", DesignBytes(Prismatic10, Cylinder20, "[]")},
        {"a system too many", DesignBytes(Prismatic10, Cylinder20, R"(["open", "open"])")},
        {"a fault of the tolerance search",
         DesignBytes(R"({"kind": "prismatic", "gamma": "45", "alfa": "45", "Lmax": "20",
                         "Dmax": "50"})",
                     Cylinder20, R"(["open"])")},
        // typing meets the axial table's first row, which cannot be shown to 0.001 mm, before
        // the tolerance search divides by zero
        {"a length no table can show, on a cutter of a right angle",
         DesignBytes(R"({"kind": "prismatic", "gamma": "45", "alfa": "45", "Lmax": "1e16",
                         "Dmax": "40"})",
                     R"([{"kind": "cylinder", "L": "1e16", "D1": "30", "es1": "0",
                          "ei1": "-0.1"}])",
                     R"(["open"])")},
        {"a convex arc no circle fits",
         DesignBytes(Prismatic10,
                     R"([{"kind": "convex", "L": "20", "D1": "30", "es1": "0", "ei1": "-0.1",
                          "D2": "30", "es2": "0", "ei2": "-0.1", "R": "12", "Dm": "20",
                          "esm": "0", "eim": "-0.1"}])",
                     R"(["open"])")},
        {"a field the input asks for missing",
         DesignBytes(Prismatic10, R"([{"kind": "cylinder", "L": "20", "D1": "30", "es1": "0"}])",
                     R"(["open"])")},
        {"a segment of no kind known",
         DesignBytes(Prismatic10, R"([{"kind": "sphere", "L": "20"}])", R"(["open"])")},
        {"no segments", DesignBytes(Prismatic10, "[]", "[]")},
        {"a segment past the complete profile",
         DesignBytes(Prismatic10,
                     R"([{"kind": "cylinder", "L": "20", "D1": "30", "es1": "0", "ei1": "-0.1"},
                         {"kind": "cylinder", "L": "5", "D1": "20", "es1": "0", "ei1": "-0.1"}])",
                     R"(["open", "open"])")},
        {"a quarter arc's extreme given against the end the input takes",
         DesignBytes(Prismatic10,
                     R"([{"kind": "convex", "L": "10", "D1": "20", "es1": "0", "ei1": "-0.1",
                          "D2": "40", "es2": "0", "ei2": "-0.1", "R": "10", "Dm": "30"},
                         {"kind": "cylinder", "L": "10", "D1": "40"}])",
                     R"(["open", "open"])")},
        {"a cutter parameter the dialog refuses",
         DesignBytes(R"({"kind": "prismatic", "gamma": "10", "alfa": "10", "Lmax": "-20",
                         "Dmax": "50"})",
                     Cylinder20, R"(["open"])")},
        {"an overflow of the setting heights",
         DesignBytes(R"({"kind": "circular", "gamma": "10", "alfa": "10", "Rmax": "1e308",
                         "Lmax": "20", "Dmax": "50"})",
                     R"([{"kind": "cylinder", "L": "10", "D1": "30", "es1": "0", "ei1": "-0.1"},
                         {"kind": "cone", "L": "10", "D1": "30", "D2": "40", "es2": "0",
                          "ei2": "-0.1"}])",
                     R"(["open", "open"])")},
        {"control characters and an escape in a text",
         DesignBytes(Prismatic10,
                     "[{\"kind\": \"cylinder\", \"L\": \"2\\u001b[31m0\", \"D1\": \"30\", "
                     "\"es1\": \"0\", \"ei1\": \"-0.1\"}]",
                     R"(["open"])")},
    };
    // a file that is not there is refused by both alike too
    {
        SCOPED_TRACE("no such file");
        const QString path = dir.filePath(QStringLiteral("нет.fcut"));
        const Road batch = Batch(path);
        bool opened = true;
        EXPECT_EQ(Open(path, &opened), batch.err);
        EXPECT_FALSE(opened);
        EXPECT_EQ(batch.exitCode, app::BatchRefused);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.bytes);
        const Road batch = Batch(path);
        bool opened = true;
        const QString boxes = Open(path, &opened);
        EXPECT_EQ(batch.exitCode, app::BatchRefused) << batch.err.toStdString();
        EXPECT_FALSE(windows->Form9->Button2->isEnabled()) << "no results published";
        if (std::holds_alternative<QString>(files::ReadDesignFile(path, '.'))) {
            EXPECT_FALSE(opened);
            EXPECT_FALSE(boxes.isEmpty());
            EXPECT_EQ(boxes, batch.err);
            continue;
        }
        // a design that does not run is the user's to finish: it opens in the editor, which
        // says why where the batch says it
        EXPECT_TRUE(opened);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.toStdString();
        ASSERT_TRUE(windows->Editor);
        EXPECT_TRUE(windows->Editor->isVisible());
        // what the editor sets right itself (a system fitted, a taken value given otherwise)
        // makes a design the file does not hold yet
        EXPECT_NE(windows->Editor->ResultsStale(), windows->Document().modified);
        const QString why =
            QString::fromUtf8(files::TerminalBytes(windows->Editor->statusBar()->currentMessage()));
        const QString reason = batch.err.trimmed().section('\n', -1);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_TRUE(why.startsWith(reason))
            << batch.err.toStdString() << " / " << why.toStdString();
        windows->Editor->close();
    }
}

// Lmax 99.9 and one cylinder of 100.15 at 250 / 62.6 pixels per mm: the length passes its own
// check with the pixel's slack, the finished segment's drawn length then does not, and typing
// shows the box and completes the profile. The file gives the same box, the batch prints it,
// and both go on to the same results.
TEST_F(OneRoad, ABoxTypingGoesOnAfterIsShownAndTheRunCompletes)
{
    const QString path = Write(DesignBytes(
        R"({"kind": "prismatic", "gamma": "10", "alfa": "10", "Lmax": "99.9", "Dmax": "62.6"})",
        R"([{"kind": "cylinder", "L": "100.15", "D1": "30", "es1": "0", "ei1": "-0.1"}])",
        R"(["open"])"));
    const QString box =
        QString::fromUtf8("Внимание ошибка: превышена заданная максимальная длина детали Lmax!");
    const Road batch = Batch(path);
    EXPECT_EQ(batch.exitCode, app::BatchDone);
    EXPECT_EQ(batch.err, box + '\n');

    bool opened = false;
    EXPECT_EQ(Open(path, &opened), box + '\n');
    EXPECT_TRUE(opened);
    EXPECT_EQ(state.SegmentCount, 1);
    EXPECT_EQ(state.AxialRow, 2) << "the axial table complete";
    EXPECT_TRUE(windows->Form9->Button2->isEnabled()) << "the results published";
    EXPECT_EQ(windows->Form8->PublishedDesign().segments.size(), 1u);
}

} // namespace
