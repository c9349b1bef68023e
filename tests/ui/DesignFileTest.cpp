#include "files/DesignFile.h"
#include "support/DesignTexts.h"

#include "core/NumericEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Classes are written beside the deviations they give and read back as they were; a design
// without them (the example above) writes no class key at all.
TEST_F(DesignFile, ClassesGoIntoTheFileBesideTheirDeviationsAndComeBack)
{
    for (char system : {'.', ','}) {
        SCOPED_TRACE(system);
        const core::Design design =
            design_texts::WithSeparator(design_texts::ClassedShaft(), system);
        const QString path = dir.filePath(QStringLiteral("classed.fcut"));
        QString error;
        ASSERT_TRUE(files::WriteDesignFile(design, path, system, &error)) << error.toStdString();
        const QByteArray bytes = Bytes(path);
        EXPECT_TRUE(bytes.contains("\"fit1\": \"h9\"")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("\"fit2\": \"js12\""));
        EXPECT_TRUE(bytes.contains("\"fitm\": \"h11\""));
        EXPECT_TRUE(bytes.contains("\"ei1\": \"-0.052\"")) << "the deviations it gives";
        EXPECT_EQ(Opened(path, system), design);
    }
    const core::Design plain = Opened(Write(StepShaft));
    for (const core::DesignSegment& s : plain.segments)
        EXPECT_FALSE(s.fit1 || s.fit2 || s.fitm);
    EXPECT_FALSE(files::DesignFileBytes(plain, '.').contains("fit"));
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

double Number(const std::string& text, char separator)
{
    return static_cast<double>(core::TextToReal(text, separator));
}

TEST_F(DesignFile, EveryNumberReadsBackToTheSameDoubleOnEverySystem)
{
    const struct
    {
        const char* typed;
        char desktop; // the separator where it was typed and saved
        const char* saved;
    } cases[] = {
        // the point typed on a Russian desktop is the input's exponent: 12,5E-3
        {"1.2,5", ',', "0.0125"}, {"12,5", ',', "12.5"}, {"-0,06", ',', "-0.06"},
        {"1.5", ',', "1.5"},      {"12.5", '.', "12.5"}, {"1.2.5", '.', "0.0125"},
        {"0", ',', "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " typed with " + c.desktop);
        core::Design design = Opened(Write(StepShaft), c.desktop);
        design.cutter.gamma = c.typed;
        const QByteArray bytes = files::DesignFileBytes(design, c.desktop);
        EXPECT_TRUE(bytes.contains("\"gamma\": \"" + QByteArray(c.saved) + "\""))
            << bytes.constData();
        const QString path = Write(bytes.toStdString(), "saved.fcut");
        for (char system : {'.', ','}) {
            SCOPED_TRACE(std::string("opened with ") + system);
            const std::string opened = Opened(path, system).cutter.gamma;
            EXPECT_EQ(Number(opened, system), Number(c.typed, c.desktop)) << opened;
        }
    }
}

TEST_F(DesignFile, ANumberReadsAsItsFilesSeparatorSaysOnEverySystem)
{
    const struct
    {
        char file;
        const char* text;
        bool accepted;
    } cases[] = {
        {'.', "-0,06", false}, {',', "-0,06", true}, {',', "1.2,5", true},
        {'.', "1.2.5", true},  {'.', "-0.06", true}, {',', "-0.06", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in a file of " + c.file);
        std::string text = StepShaft;
        text.replace(text.find("\"decimalSeparator\": \".\""), 23,
                     std::string("\"decimalSeparator\": \"") + c.file + "\"");
        text.replace(text.find("\"-0.05\""), 7, std::string("\"") + c.text + "\"");
        const QString path = Write(text);
        for (char system : {'.', ','}) {
            SCOPED_TRACE(std::string("opened with ") + system);
            const auto read = files::ReadDesignFile(path, system);
            ASSERT_EQ(std::holds_alternative<core::Design>(read), c.accepted);
            if (c.accepted) {
                const std::string opened = *std::get<core::Design>(read).segments[0].ei1;
                EXPECT_EQ(Number(opened, system), Number(c.text, c.file)) << opened;
            } else {
                EXPECT_TRUE(std::get<QString>(read).contains(QString::fromUtf8(
                    "Участок 1, поле «ei1»: значение «-0,06» не является числом.")))
                    << std::get<QString>(read).toStdString();
            }
        }
    }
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
        {"invalid JSON", R"("axial": [)", R"("axial": [,)",
         "Файл не является документом JSON: недопустимое значение (символ "},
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
        {"a class on a cylinder's right end", R"("L": "14", "D1": "40"})",
         R"("L": "14", "D1": "40", "fit2": "h9"})", "Участок 3, поле «fit2»: неизвестное"},
        {"a class not in quotes", R"("ei1": "-0.05"})", R"("ei1": "-0.05", "fit1": 9})",
         "Участок 1, поле «fit1»: значение должно быть текстом"},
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
        {"body not an object", R"("axial":)", R"("body": "22", "axial":)",
         "Поле «body»: ожидается объект"},
        {"unknown body key", R"("axial":)", R"("body": {"boreX": "22"}, "axial":)",
         "Корпус резца, поле «boreX»: неизвестное поле"},
        {"body number not a number", R"("axial":)", R"("body": {"bore": "2x"}, "axial":)",
         "Корпус резца, поле «bore»: значение «2x» не является числом"},
        {"unknown lock", R"("axial":)", R"("body": {"lock": "glue"}, "axial":)",
         "Корпус резца, поле «lock»: неизвестное крепление «glue»"},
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

// A file without a body is today's file: it opens with the defaults and is written back the same;
// the fields set travel with the file, with the system's separator, and only those.
TEST_F(DesignFile, TheBodyTakesItsDefaultsWhenAbsentAndKeepsTheFieldsSet)
{
    const core::Design plain = Opened(Write(StepShaft));
    EXPECT_EQ(plain.body, core::DesignBody{});
    EXPECT_FALSE(files::DesignFileBytes(plain, '.').contains("body"));
    for (char system : {'.', ','}) {
        SCOPED_TRACE(system);
        core::Design design = Opened(Write(StepShaft), system);
        const std::string bore = system == '.' ? "22.5" : "22,5";
        design.body.bore = bore;
        design.body.lock = core::BodyLock::PinHole;
        design.body.leftEdgeWidth = "2";
        const QString path = dir.filePath(QStringLiteral("body.fcut"));
        QString error;
        ASSERT_TRUE(files::WriteDesignFile(design, path, system, &error)) << error.toStdString();
        const QByteArray bytes = Bytes(path);
        EXPECT_TRUE(bytes.contains("\"bore\": \"22.5\"")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("\"lock\": \"pin\""));
        EXPECT_FALSE(bytes.contains("chipGap")) << "a default is not written";
        EXPECT_EQ(Opened(path, system), design);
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
    core::Design design = Opened(path);
    QString error;
    EXPECT_FALSE(files::WriteDesignFile(design, dir.filePath(QStringLiteral("no/such/dir/x.fcut")),
                                        '.', &error));
    // the system's reason, in Russian as the rest
    EXPECT_TRUE(error.endsWith(QString::fromUtf8("» не сохранен: нет такого файла или папки")))
        << error.toStdString();
    EXPECT_EQ(Bytes(path), QByteArray(StepShaft));
    // replaced whole (Windows' rename does not replace: this is the second save of a design),
    // its bytes the file's own (no line end turned into CR LF), keeping the older file's
    // permissions, nothing left beside
#ifndef _WIN32 // the owner's permission bits are POSIX's
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
#endif
    design.cutter.gamma = "16";
    ASSERT_TRUE(files::WriteDesignFile(design, path, '.', &error)) << error.toStdString();
    EXPECT_TRUE(Bytes(path).contains("\"gamma\": \"16\""));
    EXPECT_EQ(Bytes(path), files::DesignFileBytes(design, '.'));
#ifndef _WIN32
    EXPECT_EQ(QFileInfo(path).permissions() & 0x7077, // the owner, group and others
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"design.fcut"});
}

} // namespace
