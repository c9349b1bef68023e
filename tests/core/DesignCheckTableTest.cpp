// The table of design checks: each check's test sits here, a design that trips it beside one
// that does not, and what the table's readers take of it.
#include "core/DesignCheckTable.h"
#include "core/AxialTolerances.h"

#include "ProfileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace core;
using namespace profile;

namespace {

const DesignCheckOutcome& OutcomeOf(const DesignCheckTexts& texts, const std::string& id)
{
    const auto found =
        std::find_if(texts.outcomes.begin(), texts.outcomes.end(),
                     [&](const DesignCheckOutcome& outcome) { return outcome.id == id; });
    if (found == texts.outcomes.end())
        throw std::logic_error("no check " + id);
    return *found;
}

// Each check is counted on the summary line under its own name, in the table's order, and the
// outcomes name every check whether it found anything or not.
TEST(DesignCheckTable, EveryCheckIsNamedOnceAndCountedOnTheSummaryLine)
{
    CalculationState s = Cutter(CutterKind::Prismatic, 10, 0, 0, 20);
    AddCylinder(s, 5, Sym(20));
    AddCylinder(s, 5, Sym(30)); // a face
    const DesignCheckTexts texts = DesignCheckTextsOf(s);
    std::set<std::string> ids, names;
    std::string summary = "проверки: ";
    ASSERT_EQ(texts.outcomes.size(), DesignCheckTable().size());
    for (std::size_t k = 0; k < DesignCheckTable().size(); ++k) {
        const DesignCheck& check = DesignCheckTable()[k];
        EXPECT_TRUE(ids.insert(check.id).second) << check.id;
        EXPECT_TRUE(names.insert(check.summaryName).second) << check.summaryName;
        EXPECT_FALSE(check.description.empty()) << check.id;
        EXPECT_EQ(texts.outcomes[k].id, std::string(check.id));
        summary += (k ? ", " : "") + std::string(check.summaryName) + " " +
                   (check.id == std::string("faces") ? "1" : "0");
    }
    EXPECT_EQ(texts.summary, summary);
}

// The enveloped system puts the cutter's band at L - 2 I / 3 .. L - I / 3, so a segment shorter
// than two thirds of its IT14 (0.25 up to 3 mm) gets a width below zero. A segment of no length
// is a face, whose width of zero in the open system is what it means.
TEST(DesignCheckTable, ACutterWidthAtOrBelowZeroWithholdsTheCutter)
{
    struct Case
    {
        const char* name;
        double L;
        DimensioningSystem system;
        std::string item; // empty: not found
    };
    const Case cases[] = {
        {"enveloped, 0.15 mm", 0.15, DimensioningSystem::Enveloped, "1 (-0.017мм)"},
        {"enveloped, 0.1 mm", 0.1, DimensioningSystem::Enveloped, "1 (-0.067мм)"},
        {"enveloped, no length", 0, DimensioningSystem::Enveloped, "1 (-0.167мм)"},
        {"enveloped, 0.2 mm", 0.2, DimensioningSystem::Enveloped, ""},
        {"open, no length", 0, DimensioningSystem::Open, ""},
        {"open, 0.1 mm", 0.1, DimensioningSystem::Open, ""},
        {"enveloping, 0.1 mm", 0.1, DimensioningSystem::Enveloping, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationState s = Cutter(CutterKind::Prismatic, 10, 0, 0, 20);
        AddCylinder(s, c.L, Sym(20));
        AddCylinder(s, 1, Sym(20));
        s.AxialRow = 1;
        ApplyDimensioningSystem(s, c.system);
        ApplyDimensioningSystem(s, DimensioningSystem::Open);
        const DesignCheckTexts texts = DesignCheckTextsOf(s);
        const DesignCheckOutcome& widths = OutcomeOf(texts, "nonPositiveWidths");
        EXPECT_EQ(texts.cutterWithheld, !c.item.empty());
        if (c.item.empty()) {
            EXPECT_TRUE(widths.findings.empty());
            EXPECT_TRUE(texts.notes.empty());
            continue;
        }
        EXPECT_EQ(widths.findings, (std::vector<DesignCheckFinding>{{1, c.item, 0}}));
        ASSERT_EQ(texts.notes.size(), 2u);
        EXPECT_EQ(texts.notes[0].Text(),
                  "Ширина резца Lин не больше нуля: участок " + c.item +
                      "; допуск длины шире участка: удлините участок или выберите другую "
                      "систему простановки");
        EXPECT_EQ(texts.notes[1].Text(), "Чертеж резца, cutter.dxf, drawing.dxf и "
                                         "cutter-profile.csv не выводятся, пока ширина Lин не "
                                         "больше нуля");
        EXPECT_NE(texts.summary.find("ширин резца не больше нуля 1"), std::string::npos);
    }
    // a segment whose system is not chosen yet has no width to judge
    CalculationState unchosen = Cutter(CutterKind::Prismatic, 10, 0, 0, 20);
    AddCylinder(unchosen, 0.1, Sym(20));
    unchosen.AxialRow = 1;
    EXPECT_TRUE(OutcomeOf(DesignCheckTextsOf(unchosen), "nonPositiveWidths").findings.empty());
}

} // namespace

namespace {

// The circular body's wall and chip gap against the least values the design sets: a body that
// trips each, beside the one of the defaults that trips neither; a prismatic cutter has neither.
TEST(DesignCheckTable, TheBodysWallAndChipGapAgainstTheirLeastValues)
{
    struct Case
    {
        const char* name;
        CutterKind kind;
        std::optional<std::string> DesignBody::*field;
        const char* text;
        std::size_t walls, gaps;
        const char* note; // empty: none of theirs
    };
    const Case cases[] = {
        {"the defaults", CutterKind::Circular, &DesignBody::bore, nullptr, 0, 0, ""},
        {"a least wall above the wall", CutterKind::Circular, &DesignBody::leastWall, "40", 1, 0,
         "Стенка от отверстия до самой глубокой точки кромки"},
        {"a chip gap below its least", CutterKind::Circular, &DesignBody::chipGap, "0.5", 0, 1,
         "Выемка для стружки за самой глубокой точкой кромки 0.5мм меньше наименьшей 2мм: "
         "углубите выемку"},
        {"a prismatic cutter", CutterKind::Prismatic, &DesignBody::leastWall, "40", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationState s = Cutter(c.kind, 10, 15, c.kind == CutterKind::Circular ? 40 : 0, 30);
        AddCylinder(s, 10, Sym(30));
        AddCone(s, 10, Sym(30), Sym(40));
        s.Lmax = 20;
        CalculateCutter(s);
        DesignBody body;
        if (c.text)
            body.*c.field = c.text;
        if (c.field == &DesignBody::leastWall && c.text)
            body.bore = "40"; // the default bore keeps to the least wall
        ASSERT_FALSE(DesignCutterBody(s, body));
        const DesignCheckTexts texts = DesignCheckTextsOf(s);
        EXPECT_EQ(OutcomeOf(texts, "thinWalls").findings.size(), c.walls);
        EXPECT_EQ(OutcomeOf(texts, "shallowChipGaps").findings.size(), c.gaps);
        const bool noted = std::any_of(texts.notes.begin(), texts.notes.end(), [&](const auto& n) {
            return *c.note && n.Text().rfind(c.note, 0) == 0 &&
                   n.Text().find("меньше наименьшей") != std::string::npos;
        });
        EXPECT_EQ(noted, *c.note != 0);
    }
}

} // namespace
