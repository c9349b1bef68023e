#include "files/DesignFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

// The example of the user guide: both inherited and asked deviations, every segment field.
const char* const StepShaft = R"({
  "format": "formcutter-design", "version": 1, "decimalSeparator": ".",
  "cutter": {"kind": "circular", "gamma": "15", "alfa": "10", "Rmax": "40", "Lmax": "60", "Dmax": "50"},
  "segments": [
    {"kind": "cylinder", "L": "12", "D1": "30", "es1": "0", "ei1": "-0.05"},
    {"kind": "cone", "L": "10", "D1": "30", "D2": "40", "es2": "0", "ei2": "-0.4"},
    {"kind": "cylinder", "L": "14", "D1": "40"},
    {"kind": "convex", "L": "14", "D1": "40", "D2": "36", "es2": "0", "ei2": "-0.4",
     "R": "10", "Dm": "44", "esm": "0", "eim": "-0.4"},
    {"kind": "cylinder", "L": "10", "D1": "32", "es1": "0", "ei1": "-0.4"}
  ],
  "axial": ["open", "open", "enveloping", "open", "enveloped"]
})";

class DesignFile : public ::testing::Test
{
protected:
    QString Write(const std::string& text, const char* name = "design.fcut")
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return path;
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    static core::Design Opened(const QString& path, char separator = '.')
    {
        auto result = files::ReadDesignFile(path, separator);
        if (const QString* refusal = std::get_if<QString>(&result))
            ADD_FAILURE() << refusal->toStdString();
        return std::holds_alternative<core::Design>(result) ? std::get<core::Design>(result)
                                                            : core::Design{};
    }

    QTemporaryDir dir;
};

TEST_F(DesignFile, ReadsEveryFieldAsTheTextTheFileHolds)
{
    const core::Design d = Opened(Write(StepShaft));
    EXPECT_EQ(d.cutter.kind, core::CutterKind::Circular);
    EXPECT_EQ(d.cutter.gamma, "15");
    EXPECT_EQ(d.cutter.Rmax, "40");
    EXPECT_EQ(d.cutter.Dmax, "50");
    ASSERT_EQ(d.segments.size(), 5u);
    EXPECT_EQ(d.segments[0].kind, core::SegmentKind::Cylindrical);
    EXPECT_EQ(d.segments[0].ei1, "-0.05");
    // an inherited deviation is absent, not empty
    EXPECT_EQ(d.segments[1].es1, std::nullopt);
    EXPECT_EQ(d.segments[1].D2, "40");
    EXPECT_EQ(d.segments[3].kind, core::SegmentKind::ConvexArc);
    EXPECT_EQ(d.segments[3].R, "10");
    EXPECT_EQ(d.segments[3].eim, "-0.4");
    const std::vector<core::DimensioningSystem> axial{
        core::DimensioningSystem::Open, core::DimensioningSystem::Open,
        core::DimensioningSystem::Enveloping, core::DimensioningSystem::Open,
        core::DimensioningSystem::Enveloped};
    EXPECT_EQ(d.axial, axial);
}

TEST_F(DesignFile, SaveOpenSaveGivesTheIdenticalFileOnEitherDesktop)
{
    for (char system : {'.', ','}) {
        SCOPED_TRACE(system);
        const core::Design design = Opened(Write(StepShaft), system);
        const QString first = dir.filePath(QStringLiteral("first.fcut"));
        const QString second = dir.filePath(QStringLiteral("second.fcut"));
        QString error;
        ASSERT_TRUE(files::WriteDesignFile(design, first, system, &error)) << error.toStdString();
        const core::Design reopened = Opened(first, system);
        EXPECT_EQ(reopened, design);
        ASSERT_TRUE(files::WriteDesignFile(reopened, second, system, &error));
        EXPECT_EQ(Bytes(first), Bytes(second));
        // files always hold the point
        EXPECT_TRUE(Bytes(first).contains("\"-0.05\""));
        EXPECT_FALSE(Bytes(first).contains("\"-0,05\""));
    }
}

TEST_F(DesignFile, TextsGetTheSystemSeparatorOnOpening)
{
    std::string commaFile = StepShaft;
    commaFile.replace(commaFile.find("\"decimalSeparator\": \".\""), 23,
                      "\"decimalSeparator\": \",\"");
    commaFile.replace(commaFile.find("\"-0.05\""), 7, "\"-0,05\"");
    // a Russian desktop's file opened on an English one, and the other way round
    EXPECT_EQ(Opened(Write(commaFile), '.').segments[0].ei1, "-0.05");
    EXPECT_EQ(Opened(Write(StepShaft), ',').segments[0].ei1, "-0,05");
    // a point in a comma file is the typed point, which converts on every desktop
    EXPECT_EQ(Opened(Write(commaFile), ',').segments[1].ei2, "-0.4");
}

struct RefusalCase
{
    const char* name;
    std::string from;  // replaced in the example...
    std::string to;    // ...by this
    const char* place; // what the box names, besides the file
};

std::string Edited(const RefusalCase& c)
{
    std::string text = StepShaft;
    const std::size_t at = text.find(c.from);
    if (at == std::string::npos)
        ADD_FAILURE() << "not in the example: " << c.from;
    else
        text.replace(at, c.from.size(), c.to);
    return text;
}

std::string TwentyOneSegments()
{
    std::string segments;
    for (int i = 0; i < 21; ++i)
        segments += std::string(i ? "," : "") + R"({"kind": "cylinder", "L": "1", "D1": "30"})";
    return segments;
}

TEST_F(DesignFile, RefusesTheWholeFileWithOneTextNamingFileSegmentAndField)
{
    const RefusalCase cases[] = {
        {"invalid JSON", R"("axial": [)", R"("axial": [,)", "JSON"},
        {"not an object", std::string(StepShaft), "[1, 2]", "объект JSON"},
        {"wrong format", "formcutter-design", "formcutter-report", "Поле «format»"},
        {"missing format", R"("format": "formcutter-design", )", "",
         "Поле «format»: поле отсутствует"},
        {"wrong version", R"("version": 1)", R"("version": 2)", "Поле «version»"},
        {"version as text", R"("version": 1)", R"("version": "1")", "Поле «version»"},
        {"unknown separator", R"("decimalSeparator": ".")", R"("decimalSeparator": ";")",
         "Поле «decimalSeparator»"},
        {"unknown top key", R"("axial":)", R"("comment": "x", "axial":)",
         "Поле «comment»: неизвестное"},
        {"unknown cutter kind", R"("kind": "circular")", R"("kind": "round")",
         "Резец, поле «kind»"},
        {"Rmax of a prismatic cutter", R"("kind": "circular")", R"("kind": "prismatic")",
         "Резец, поле «Rmax»: неизвестное"},
        {"missing cutter field", R"("alfa": "10", )", "", "Резец, поле «alfa»: поле отсутствует"},
        {"empty cutter text", R"("Lmax": "60")", R"("Lmax": "")", "Резец, поле «Lmax»"},
        {"number not in quotes", R"("Dmax": "50")", R"("Dmax": 50)", "Резец, поле «Dmax»"},
        {"unknown segment kind", R"({"kind": "cone")", R"({"kind": "sphere")",
         "Участок 2, поле «kind»"},
        {"unknown segment key", R"("L": "14", "D1": "40"})", R"("L": "14", "D1": "40", "X": "1"})",
         "Участок 3, поле «X»"},
        {"arc field on a cylinder", R"("L": "14", "D1": "40"})",
         R"("L": "14", "D1": "40", "R": "5"})", "Участок 3, поле «R»"},
        {"D2 on a cylinder", R"("L": "14", "D1": "40"})", R"("L": "14", "D1": "40", "D2": "40"})",
         "Участок 3, поле «D2»"},
        {"text that does not convert", R"("esm": "0")", R"("esm": "0.1.2x")",
         "Участок 4, поле «esm»"},
        {"two signs", R"("ei1": "-0.4")", R"("ei1": "--0.4")", "Участок 5, поле «ei1»"},
        {"segment not an object", R"({"kind": "cylinder", "L": "10")",
         R"(7, {"kind": "cylinder", "L": "10")", "Участок 5: ожидается объект"},
        {"more than 20 segments", R"("segments": [)", "\"segments\": [" + TwentyOneSegments() + ",",
         "Поле «segments»: участков 26"},
        {"unknown system", R"("enveloped"])", R"("closed"])", "Поле «axial», элемент 5"},
        {"missing axial", R"(,
  "axial": ["open", "open", "enveloping", "open", "enveloped"])",
         "", "Поле «axial»: поле отсутствует"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(Edited(c), "refused.fcut");
        auto result = files::ReadDesignFile(path, '.');
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        const QString text = std::get<QString>(result);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8("Внимание: файл расчета «") + path +
                                    QString::fromUtf8("» не открыт.")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.place))) << text.toStdString();
    }
}

TEST_F(DesignFile, RefusesAFileOverOneMegabyteAndOneThatCannotBeRead)
{
    std::string big = StepShaft;
    big.insert(big.size() - 1, std::string(files::MaxDesignFileSize, ' '));
    auto result = files::ReadDesignFile(Write(big), '.');
    ASSERT_TRUE(std::holds_alternative<QString>(result));
    EXPECT_TRUE(std::get<QString>(result).contains(QString::fromUtf8("больше 1 МБ")));

    result = files::ReadDesignFile(dir.filePath(QStringLiteral("missing.fcut")), '.');
    ASSERT_TRUE(std::holds_alternative<QString>(result));
    EXPECT_TRUE(std::get<QString>(result).contains(QString::fromUtf8("не читается")));
}

TEST_F(DesignFile, AcceptsANumberTooLargeForTheRunToReportAsTypingWould)
{
    const RefusalCase huge{"", R"("Lmax": "60")", R"("Lmax": "1E99999")", ""};
    EXPECT_EQ(Opened(Write(Edited(huge))).cutter.Lmax, "1E99999");
}

TEST_F(DesignFile, AFileThatCannotBeWrittenLeavesTheOldOneWhole)
{
    const QString path = Write(StepShaft);
    const core::Design design = Opened(path);
    QString error;
    EXPECT_FALSE(files::WriteDesignFile(design, dir.filePath(QStringLiteral("no/such/dir/x.fcut")),
                                        '.', &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8("не сохранен"))) << error.toStdString();
    EXPECT_EQ(Bytes(path), QByteArray(StepShaft));
}

} // namespace
