/*
 * Checks shaft tolerance classes from typed text to filled cells. ReadToleranceClass turns a text
 * into a class, DeviationsOfClass gives es and ei at a diameter, and SetDiameterClass and
 * RecomputeClassDeviations write them into a DesignSegment. Known classes and their range edges
 * are checked by hand-written tables, and the whole deviation table is then compared with the CSV
 * files. Refusals are returned as message texts, so the tests look at those before trusting a
 * value.
 */
#include "core/ToleranceClasses.h"
#include "core/AxialTolerances.h"
#include "core/NumericEntry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace core;

namespace {

// The check does not stop the test, so after a refusal the unset class is still returned and the
// caller's own checks fail as well.
ToleranceClass Read(const std::string& text)
{
    const ClassReading reading = ReadToleranceClass(text);
    EXPECT_EQ(reading.refusal, "") << text;
    return reading.fit;
}

// A refusal at this diameter is passed on in the result, not checked here, because the refusal
// tests need it. Other callers compare refusal with the empty string themselves.
ClassDeviations Of(const std::string& fit, double D)
{
    return DeviationsOfClass(Read(fit), D);
}

// The classes of ISO 286-2 the tables must give, in micrometres.
struct StandardClass
{
    const char* fit;
    double D;
    double es;
    double ei;
};

TEST(ToleranceClasses, ReproduceTheClassesOfIso286Part2)
{
    // The rows can be checked against each other. At 30 mm h7 spans 0 to -21, so the grade is 21
    // wide; f7 starts at -20 and ends at -20 - 21 = -41, and js7 splits the same 21 into 10.5 on
    // either side. For k6 the lower deviation 2 is the fixed one, and es is 2 + 13 = 15, with 13
    // also the width of g6.
    const StandardClass table[] = {
        {"h7", 30, 0, -21},      {"f7", 30, -20, -41},  {"g6", 30, -7, -20},
        {"k6", 30, 15, 2},       {"k8", 30, 33, 0},     {"js7", 30, 10.5, -10.5},
        {"j6", 30, 9, -4},       {"h14", 40, 0, -620},  {"e8", 50, -50, -89},
        {"h9", 12, 0, -43},      {"d9", 25, -65, -117}, {"m6", 40, 25, 9},
        {"n6", 40, 33, 17},      {"p6", 40, 42, 26},    {"s7", 20, 56, 35},
        {"u6", 25, 61, 48},      {"h11", 100, 0, -220}, {"f9", 300, -56, -186},
        {"js12", 30, 105, -105}, {"h12", 2, 0, -100},
    };
    for (const StandardClass& c : table) {
        SCOPED_TRACE(std::string(c.fit) + " at " + std::to_string(c.D));
        const ClassDeviations d = Of(c.fit, c.D);
        ASSERT_EQ(d.refusal, "");
        EXPECT_EQ(d.esMicrometres, c.es);
        EXPECT_EQ(d.eiMicrometres, c.ei);
        // in mm as the es and ei fields take them: the text converts to the value itself
        EXPECT_EQ(d.es, c.es / 1000);
        EXPECT_EQ(d.ei, c.ei / 1000);
        // The text is what ends up in an input field, so converting it back has to give the
        // identical double, not a close one.
        EXPECT_EQ(static_cast<double>(TextToReal(d.EsText())), d.es);
        EXPECT_EQ(static_cast<double>(TextToReal(d.EiText())), d.ei);
    }
    // The separator is an argument; without one the text has a point, as the next check shows.
    EXPECT_EQ(Of("js7", 30).EsText(','), "0,0105") << "±IT/2 exactly, not rounded to even";
    EXPECT_EQ(Of("h7", 30).EiText(), "-0.021");
    EXPECT_EQ(Of("h7", 30).EsText(), "0") << "never -0";
}

// The other test file has a type of the same name with different fields. The unnamed namespaces
// keep them apart and have to stay if either is moved.
struct RefusalCase
{
    const char* fit;
    double D;
    const char* text;
};

TEST(ToleranceClasses, RefuseWhatTheStandardDoesNotDefineSayingWhy)
{
    // The refusals have different grounds: a letter that starts above or ends at some diameter, a
    // grade that j does not have, and a diameter outside 0 to 500 mm, where 0 itself is excluded.
    // The message tells which, so the whole text is compared.
    const RefusalCase cases[] = {
        {"t7", 20, "Внимание ошибка: класс t7 не определен для диаметров до 24 мм!"},
        // a range holds its upper bound, so 24 itself is still below t
        {"t7", 24, "Внимание ошибка: класс t7 не определен для диаметров до 24 мм!"},
        {"v6", 14, "Внимание ошибка: класс v6 не определен для диаметров до 14 мм!"},
        {"y6", 10, "Внимание ошибка: класс y6 не определен для диаметров до 18 мм!"},
        {"a11", 1, "Внимание ошибка: класс a11 не определен для диаметров до 1 мм!"},
        {"cd7", 12, "Внимание ошибка: класс cd7 не определен для диаметров свыше 10 мм!"},
        {"fg5", 10.5, "Внимание ошибка: класс fg5 не определен для диаметров свыше 10 мм!"},
        {"j8", 4, "Внимание ошибка: класс j8 не определен для диаметров свыше 3 мм!"},
        {"j9", 30,
         "Внимание ошибка: класс j9 не определен: у отклонения j есть только квалитеты 5, 6, 7, "
         "8!"},
        {"j4", 2,
         "Внимание ошибка: класс j4 не определен: у отклонения j есть только квалитеты 5, 6, 7, "
         "8!"},
        {"h9", 500.5,
         "Внимание ошибка: класс h9 не определен для диаметра 500.5 мм: ISO 286-2 задает классы "
         "валов для диаметров свыше 0 до 500 мм!"},
        {"js6", 2000,
         "Внимание ошибка: класс js6 не определен для диаметра 2000 мм: ISO 286-2 задает классы "
         "валов для диаметров свыше 0 до 500 мм!"},
        {"h9", 0,
         "Внимание ошибка: класс h9 не определен для диаметра 0 мм: ISO 286-2 задает классы "
         "валов для диаметров свыше 0 до 500 мм!"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(std::string(c.fit) + " at " + std::to_string(c.D));
        EXPECT_EQ(Of(c.fit, c.D).refusal, c.text);
    }
    // just inside the edges the same classes are given
    for (const StandardClass& c : std::vector<StandardClass>{{"t7", 24.001, 62, 41},
                                                             {"a11", 1.001, -270, -330},
                                                             {"cd7", 10, -56, -71},
                                                             {"j8", 3, 8, -6},
                                                             {"h9", 500, 0, -155}}) {
        // These are the counterparts of the refusals above: t7 fails at 24 and is given at 24.001,
        // and h9 fails at 500.5 and is given at 500.
        SCOPED_TRACE(c.fit);
        const ClassDeviations d = Of(c.fit, c.D);
        EXPECT_EQ(d.refusal, "");
        EXPECT_EQ(d.esMicrometres, c.es);
        EXPECT_EQ(d.eiMicrometres, c.ei);
    }
}

TEST(ToleranceClasses, KTakesItsRowOnlyInGradesFourToSevenOverThreeMillimetres)
{
    EXPECT_EQ(Of("k6", 3).eiMicrometres, 0);
    EXPECT_EQ(Of("k6", 3.5).eiMicrometres, 1);
    EXPECT_EQ(Of("k7", 400).eiMicrometres, 4);
    EXPECT_EQ(Of("k4", 450).eiMicrometres, 5);
    // 450 mm is used because k4 has a lower deviation of 5 there, so a zero can come only from the
    // grade and not from the size.
    for (const char* fit : {"k3", "k8", "k01", "k0", "k18"})
        EXPECT_EQ(Of(fit, 450).eiMicrometres, 0) << fit;
    // With a lower deviation of 0, es is the bare grade width, and it may be a fraction of a
    // micrometre.
    EXPECT_EQ(Of("k01", 2).esMicrometres, 0.3);
}

struct ReadingCase
{
    const char* typed;
    const char* fit; // the class read, or null when refused
};

TEST(ToleranceClasses, ReadLowerCaseShaftClassesAlsoTypedWithTheRussianLayout)
{
    // A Cyrillic letter is read as the Latin one on the same key: р is h, о and ы are j and s, so
    // оы12 becomes js12. Surrounding spaces are dropped. Case matters, because capitals name hole
    // classes.
    const ReadingCase cases[] = {
        {"h9", "h9"},      {" js12 ", "js12"}, {"zc11", "zc11"}, {"h01", "h01"},  {"k0", "k0"},
        {"р9", "h9"},      {"оы12", "js12"},   {"л6", "k6"},     {"яс7", "zc7"},  {"св8", "cd8"},
        {"фи11", nullptr}, // "ab" is no letter of the table
        {"H7", nullptr},   {"Р9", nullptr},    {"h", nullptr},   {"9", nullptr},  {"h19", nullptr},
        {"h00", nullptr},  {"h9a", nullptr},   {"w7", nullptr},  {"i7", nullptr}, {"l7", nullptr},
    };
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const ClassReading reading = ReadToleranceClass(c.typed);
        if (c.fit) {
            EXPECT_EQ(reading.refusal, "");
            EXPECT_EQ(ClassText(reading.fit), c.fit);
        } else {
            EXPECT_FALSE(reading.fit.IsSet());
            EXPECT_NE(reading.refusal, "");
        }
    }
    EXPECT_EQ(ReadToleranceClass("H7").refusal,
              "Внимание ошибка: «H7» - класс отверстия; диаметры профиля - валы, их классы "
              "пишутся строчными буквами: «h7»!");
    // The message quotes the text as typed, in Cyrillic, but suggests the class in Latin letters.
    EXPECT_EQ(ReadToleranceClass("Р9").refusal,
              "Внимание ошибка: «Р9» - класс отверстия; диаметры профиля - валы, их классы "
              "пишутся строчными буквами: «h9»!");
    EXPECT_EQ(ReadToleranceClass("q9").refusal,
              "Внимание ошибка: «q9» не класс допуска вала: буква от a до zc и квалитет 01, 0, "
              "1 … 18, например h9!");
    const ClassReading empty = ReadToleranceClass("  ");
    // A blank cell gives neither a class nor a refusal. An empty refusal alone therefore does not
    // mean that a class was read; IsSet has to be asked too.
    EXPECT_FALSE(empty.fit.IsSet());
    EXPECT_EQ(empty.refusal, "") << "an empty cell is no class";
}

// The CSV files as plain rows of fields; quoted fields may hold commas and doubled quotes.
std::vector<std::vector<std::string>> CsvRows(const std::string& name)
{
    // The build has to define FORMCUTTER_ISO286_DIR as the folder of the tables. A file that
    // cannot be opened fails the check below and gives no rows, which the callers catch by the row
    // count.
    std::ifstream in(std::string(FORMCUTTER_ISO286_DIR) + "/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        // Starts with one empty field so that back() is valid from the first character. The quote
        // state is reset per line, so a quoted field cannot run over a line break.
        std::vector<std::string> fields{""};
        bool quoted = false;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const char c = line[k];
            // The doubled quote has to be tested before the single one, or it would close and
            // reopen the field and be lost. The field "a,""b""" is read as a,"b" this way.
            if (c == '"' && quoted && k + 1 < line.size() && line[k + 1] == '"')
                fields.back() += line[++k];
            else if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                fields.emplace_back();
            else
                fields.back() += c;
        }
        rows.push_back(fields);
    }
    return rows;
}

// The grade a row of shaft-deviations.csv holds for first: any grade of its group.
std::string AGradeOf(const std::string& group)
{
    // A group that names several grades has to be turned into one that can be read as a class: a k
    // row for 4-7 becomes k5. Any other text is taken to be a single grade and used as it is.
    if (group == "all" || group == "5-6")
        return group == "all" ? "9" : "6";
    if (group == "4-7")
        return "5";
    if (group == "<=3,>7")
        return "11";
    return group;
}

// Every row of the deviations table at both of its edges: the first diameter over its lower
// bound and its upper bound itself. A sub-range shifted by one row, a bound read as the wrong
// side, a grade group or a deviation mixed up in the generated table shows here.
TEST(ToleranceClasses, EveryRowOfTheDeviationTableHoldsFromOverItsLowerBoundUpToItsUpperOne)
{
    const auto rows = CsvRows("shaft-deviations.csv");
    // Guards against a missing or shortened file, with which the loop would pass without checking
    // much.
    ASSERT_GT(rows.size(), 400u);
    for (const auto& row : rows) {
        // The columns are lower bound, upper bound, letters, which deviation is given, its value
        // and the grade group. A row from 24 to 30 is tried at 24.001 and at 30.
        const double over = std::stod(row[0]), upTo = std::stod(row[1]);
        const std::string fit = row[2] + AGradeOf(row[5]);
        for (const double D : {over + 0.001, upTo}) {
            SCOPED_TRACE(fit + " at " + std::to_string(D));
            const ClassDeviations d = Of(fit, D);
            ASSERT_EQ(d.refusal, "");
            // A row fixes just one of the two deviations; the other follows from the grade. Rows
            // that name neither are the symmetric js, where es has to equal -ei.
            if (row[3] == "es")
                EXPECT_EQ(d.esMicrometres, std::stod(row[4]));
            else if (row[3] == "ei")
                EXPECT_EQ(d.eiMicrometres, std::stod(row[4]));
            else
                EXPECT_EQ(d.esMicrometres, -d.eiMicrometres) << "js";
            EXPECT_GT(d.esMicrometres, d.eiMicrometres);
            EXPECT_EQ(static_cast<double>(TextToReal(d.EsText())), d.es);
            EXPECT_EQ(static_cast<double>(TextToReal(d.EiText())), d.ei);
        }
    }
}

// The axial tolerances' IT14 is the IT14 column of it-grades.csv, for every whole millimetre.
TEST(ToleranceClasses, TheAxialIt14IsTheIt14OfTheGradeTable)
{
    const auto rows = CsvRows("it-grades.csv");
    ASSERT_EQ(rows.size(), 21u);
    // IT01 is in column 2 and IT0 in column 3, so IT1 is in 4 and IT14 in 17.
    const std::size_t it14 = 2 + 15; // over, up to, IT01, IT0, IT1 ... IT14
    // Declared outside the loop so that the next row goes on where the last one stopped. With an
    // upper bound of 3, for example, the first row covers 0 to 3 and the second begins at 4.
    int n = 0;
    for (const auto& row : rows) {
        const int upTo = std::stoi(row[1]);
        for (; n <= upTo; ++n)
            ASSERT_EQ(It14Tolerance(n), std::stod(row[it14]) / 1000) << n;
    }
    // A length of 3151 mm is expected to take the tolerance of the last row as well.
    EXPECT_EQ(It14Tolerance(3151), std::stod(rows.back()[it14]) / 1000);
    // the grade table itself gives the classes: h14 at 40 mm is IT14 of 30-50
    EXPECT_EQ(-Of("h14", 40).ei, It14Tolerance(40));
}

// Class and deviations are left unset, so a test can tell a filled cell from an untouched one.
DesignSegment Cylinder(const char* D1)
{
    DesignSegment s;
    s.kind = SegmentKind::Cylindrical;
    s.L = "10";
    s.D1 = D1;
    return s;
}

const ClassedDiameter& D1Cell()
{
    // Relies on D1 coming first in the list; the test of the cells per kind fixes that order as
    // fit1, fit2, fitm.
    return ClassedDiameters()[0];
}

TEST(ToleranceClasses, TheClassCellFillsTheDeviationsOrLeavesTheSegmentAsItWas)
{
    DesignSegment s = Cylinder("20");
    // No value returned means success; otherwise the result is the message to show. The class is
    // stored in its Latin spelling even when typed as р7, and the deviations are written with the
    // separator asked for.
    EXPECT_EQ(SetDiameterClass(s, D1Cell(), "р7", ','), std::nullopt);
    EXPECT_EQ(s.fit1, "h7");
    EXPECT_EQ(s.es1, "0");
    EXPECT_EQ(s.ei1, "-0,021");

    const DesignSegment before = s;
    EXPECT_EQ(SetDiameterClass(s, D1Cell(), "t7", ','),
              "Внимание ошибка: класс t7 не определен для диаметров до 24 мм!");
    // The whole segment is compared, so a refusal may not leave a new class beside old deviations
    // or the other way round.
    EXPECT_EQ(s, before);
    EXPECT_NE(SetDiameterClass(s, D1Cell(), "x", ','), std::nullopt);
    EXPECT_EQ(s, before);

    DesignSegment noDiameter;
    noDiameter.kind = SegmentKind::Cylindrical;
    // Without a diameter there is no range to look the class up in, so even a valid h7 is refused.
    EXPECT_NE(SetDiameterClass(noDiameter, D1Cell(), "h7"), std::nullopt);
    EXPECT_EQ(noDiameter.es1, std::nullopt);

    // typing a deviation by hand: the class goes, the other deviation stays
    SetDeviationByHand(s, D1Cell(), Deviation::Ei, "-0,03");
    EXPECT_EQ(s.fit1, std::nullopt);
    EXPECT_EQ(s.es1, "0");
    EXPECT_EQ(s.ei1, "-0,03");
}

TEST(ToleranceClasses, ADiameterInAnotherRangeGetsItsClassesDeviationsAgain)
{
    DesignSegment s = Cylinder("30");
    ASSERT_EQ(SetDiameterClass(s, D1Cell(), "h7"), std::nullopt);
    s.D1 = "30.5"; // over 30: the next range
    EXPECT_EQ(RecomputeClassDeviations(s), std::nullopt);
    EXPECT_EQ(s.fit1, "h7");
    EXPECT_EQ(s.ei1, "-0.025");

    ASSERT_EQ(SetDiameterClass(s, D1Cell(), "t7"), std::nullopt);
    const std::string ei = *s.ei1;
    s.D1 = "20";
    // Taken after D1 was changed, so it shows that the refused recomputation alone wrote nothing:
    // D1 keeps the new 20 while class and deviations remain those found at 30.5.
    const DesignSegment changed = s;
    EXPECT_EQ(RecomputeClassDeviations(s),
              "Внимание ошибка: класс t7 не определен для диаметров до 24 мм!");
    EXPECT_EQ(s, changed) << "refused: the deviations stay those of the class at 30.5";
    EXPECT_EQ(*s.ei1, ei);

    // With no class set there is nothing to recompute, so moving D1 from 30 to 60 succeeds and
    // leaves the typed 0.1 in place.
    DesignSegment typed = Cylinder("30");
    typed.es1 = "0.1";
    typed.ei1 = "-0.1";
    const DesignSegment unclassed = typed;
    typed.D1 = "60";
    EXPECT_EQ(RecomputeClassDeviations(typed), std::nullopt);
    EXPECT_EQ(typed.es1, unclassed.es1) << "typed deviations are the user's";
}

TEST(ToleranceClasses, EachKindHasTheClassCellsOfItsDiameters)
{
    // Collects the names of the cells a kind has, in list order, so one string checks both which
    // cells exist and how they are ordered.
    const auto cells = [](SegmentKind kind) {
        std::string names;
        for (const ClassedDiameter& d : ClassedDiameters())
            if (d.Of(kind))
                names += std::string(names.empty() ? "" : " ") + d.fitName;
        return names;
    };
    EXPECT_EQ(cells(SegmentKind::Cylindrical), "fit1");
    EXPECT_EQ(cells(SegmentKind::Conical), "fit1 fit2");
    EXPECT_EQ(cells(SegmentKind::ConcaveArc), "fit1 fit2 fitm");
    EXPECT_EQ(cells(SegmentKind::ConvexArc), "fit1 fit2 fitm");
    EXPECT_EQ(cells(SegmentKind::None), "");
}

TEST(ToleranceClasses, ADiameterIsShownWithItsClass)
{
    EXPECT_EQ(WithClass("30", Read("h9")), "30 h9");
    // An unset class adds nothing, not even the space.
    EXPECT_EQ(WithClass("30", {}), "30");
}

} // namespace
