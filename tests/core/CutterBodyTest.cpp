#include "core/CutterBody.h"
#include "core/BodyChecks.h"
#include "core/CutterProfile.h"
#include "core/DesignChecks.h"
#include "core/NumericEntry.h"

#include "ProfileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace core;
using namespace profile;

namespace {

constexpr double Pi = 3.14159265358979323846;

// The dovetail sizes worked by hand with a calculator, from the corner construction: the
// rollers' centres stand r cot(a/2) out from the corners of the root width A - 2 t cot a.
struct DovetailCase
{
    double A, t, a, dr;
    double rootWidth; // worked
    double M;         // worked
};
constexpr DovetailCase HandWorkedDovetails[] = {
    {30, 10, 60, 10, 18.452995, 45.773503}, {40, 8, 45, 6, 24.000000, 44.485281},
    {25, 5, 55, 4, 17.997925, 29.681853},   {50, 12, 60, 8, 36.143594, 58.000000},
    {20, 5, 90, 5, 20.000000, 30.000000}, // square shoulders: the width and both rollers
};

TEST(DovetailMeasuringSize, MatchesTheHandWorkedTable)
{
    for (const DovetailCase& c : HandWorkedDovetails) {
        SCOPED_TRACE(testing::Message() << "A " << c.A << " t " << c.t << " a " << c.a);
        EXPECT_NEAR(DovetailRootWidth(c.A, c.t, c.a), c.rootWidth, 2e-6);
        EXPECT_NEAR(DovetailMeasuringSize(c.A, c.t, c.a, c.dr), c.M, 2e-6);
    }
}

TEST(DovetailMeasuringSize, PutsEachRollerTangentToItsShoulderAndFlank)
{
    // An independent check of the same size: a roller whose outer side is at M/2 has its
    // centre r inside it and r above the shoulder; its distance to the flank line through the
    // root corner must be r as well.
    for (const DovetailCase& c : HandWorkedDovetails) {
        const double r = c.dr / 2;
        const double M = DovetailMeasuringSize(c.A, c.t, c.a, c.dr);
        const double cx = M / 2 - r, cy = r;
        const double corner = DovetailRootWidth(c.A, c.t, c.a) / 2;
        const double a = c.a * Pi / 180;
        // the flank runs from the corner up and outwards at a to the shoulder
        const double distance = std::abs((cx - corner) * std::sin(a) - cy * std::cos(a));
        EXPECT_NEAR(distance, r, 1e-9) << "a " << c.a;
        EXPECT_GT(cx, corner) << "the roller lies in the corner outside the root";
    }
}

// A stepped profile, depths up to the 40 mm diameter, under a circular cutter of Rmax 40 or a
// prismatic one.
CalculationState Stepped(CutterKind kind)
{
    const bool circular = kind == CutterKind::Circular;
    CalculationState s = Cutter(kind, circular ? 10 : 12, circular ? 15 : 10, circular ? 40 : 0, 0);
    AddCylinder(s, 12, Tol(30, 0, -0.05));
    AddCone(s, 10, Tol(30, 0, -0.05), Tol(40, 0, -0.4));
    AddCylinder(s, 14, Tol(40, 0, -0.4));
    s.Lmax = 36;
    s.Dmax = 50;
    CalculateCutter(s);
    if (circular)
        s.H = 40 * std::sin(25 * Pi / 180);
    return s;
}

CalculationState SteppedCircular()
{
    return Stepped(CutterKind::Circular);
}

CalculationState SteppedPrismatic()
{
    return Stepped(CutterKind::Prismatic);
}

double DeepestStep(const CalculationState& s)
{
    double deepest = 0;
    for (int k = 1; k <= s.StepCount; ++k)
        deepest = std::max(deepest, s.StepP[k]);
    return deepest;
}

TEST(CutterBody, CircularDefaultsFollowTheirRulesAndLeaveTheLeastWall)
{
    const CalculationState s = SteppedCircular();
    const CutterBodyOutcome outcome = CutterBodyOf(s, {});
    ASSERT_FALSE(outcome.refusal) << outcome.refusal->text;
    const CutterBody& b = outcome.body;
    const CircularBody& c = b.circle;
    EXPECT_TRUE(b.computed);
    EXPECT_TRUE(b.circular);
    EXPECT_EQ(c.outerDiameter, 80);
    EXPECT_DOUBLE_EQ(b.profileDepth, DeepestStep(s));
    EXPECT_GT(b.profileDepth, 0);
    EXPECT_EQ(b.profileWidth, 36);
    EXPECT_EQ(b.overallWidth, 36); // no extra edges unless given
    EXPECT_EQ(c.width, 36);
    // a tenth of the outer diameter, and the bore the largest whole millimetre within 0.4 of it
    // that leaves it
    EXPECT_DOUBLE_EQ(c.leastWall, 8);
    const double reach = 40 - b.deepestDepth;
    EXPECT_EQ(c.bore, std::floor(std::min(32.0, 2 * (reach - 8))));
    EXPECT_DOUBLE_EQ(c.wall, reach - c.bore / 2);
    EXPECT_GE(c.wall, c.leastWall);
    // H7: EI 0, ES +IT7 of the bore's range (18-30 mm: 21 µm, 30-50 mm: 25 µm)
    EXPECT_EQ(c.boreLower, 0);
    EXPECT_DOUBLE_EQ(c.boreUpper, c.bore > 30 ? 0.025 : c.bore > 18 ? 0.021 : 0.018);
    EXPECT_EQ(c.lock, BodyLock::Serrations);
    EXPECT_EQ(c.lockDiameter, std::floor(c.bore + c.wall)) << "halfway across the wall";
    EXPECT_GT(c.lockDiameter, c.bore);
    EXPECT_DOUBLE_EQ(c.chipGap, 4);
    EXPECT_DOUBLE_EQ(c.leastChipGap, 2);
    EXPECT_DOUBLE_EQ(c.chipBottomRadius, reach - 4);
    EXPECT_DOUBLE_EQ(c.rakeOffset, s.H);
    EXPECT_EQ(b.prism, PrismaticBody{});
}

TEST(CutterBody, TheBoreTakesItsIT7FromTheTable)
{
    const CalculationState s = SteppedCircular();
    // the ranges are "over ... up to and including"
    const struct
    {
        const char* bore;
        double es;
    } cases[] = {{"10", 0.015}, {"10.001", 0.018}, {"18", 0.018}, {"22", 0.021}, {"32", 0.025}};
    for (const auto& c : cases) {
        DesignBody texts;
        texts.bore = c.bore;
        texts.leastWall = "0";
        const CutterBodyOutcome outcome = CutterBodyOf(s, texts);
        ASSERT_FALSE(outcome.refusal) << c.bore << ": " << outcome.refusal->text;
        EXPECT_DOUBLE_EQ(outcome.body.circle.boreUpper, c.es) << c.bore;
    }
}

TEST(CutterBody, ExtraEdgesWidenTheCutterAndRunDeeperAtTheirAngle)
{
    const CalculationState s = SteppedPrismatic();
    DesignBody texts;
    texts.leftEdgeWidth = "2";
    texts.leftEdgeAngle = "45";
    texts.rightEdgeWidth = "1.5";
    texts.rightEdgeAngle = "0";
    const CutterBodyOutcome outcome = CutterBodyOf(s, texts);
    ASSERT_FALSE(outcome.refusal) << outcome.refusal->text;
    const CutterBody& b = outcome.body;
    EXPECT_EQ(b.overallWidth, 2 + 36 + 1.5);
    EXPECT_DOUBLE_EQ(b.left.startDepth, ProfileDepth(s, RakeFaceDistance(s, s.D1[1].value)));
    EXPECT_EQ(b.left.startDepth, 0); // the part starts on its smallest diameter
    EXPECT_NEAR(b.left.endDepth, 2, 1e-12);
    EXPECT_DOUBLE_EQ(b.right.startDepth, DeepestStep(s));
    EXPECT_EQ(b.right.endDepth, b.right.startDepth);
    EXPECT_DOUBLE_EQ(b.deepestDepth, std::max(2.0, DeepestStep(s)));
    // the dovetail's defaults are proportions of the overall width, rounded down to 1 mm and
    // 0.5 mm: 0.8 of 39.5 is 31.6, a quarter of 31 is 7.75; the roller 7.5 / (1 + cos 60°)
    const PrismaticBody& p = b.prism;
    EXPECT_EQ(p.dovetailWidth, 31);
    EXPECT_EQ(p.dovetailDepth, 7.5);
    EXPECT_EQ(p.dovetailAngle, 60);
    EXPECT_NEAR(p.rollerDiameter, 5, 1e-12);
    EXPECT_DOUBLE_EQ(p.measuringSize,
                     DovetailMeasuringSize(p.dovetailWidth, p.dovetailDepth, 60, p.rollerDiameter));
    EXPECT_EQ(p.thickness, std::ceil(7.5 + b.deepestDepth + std::max(b.deepestDepth, 7.5)));
    EXPECT_DOUBLE_EQ(p.wall, p.thickness - 7.5 - b.deepestDepth);
    EXPECT_DOUBLE_EQ(p.height, 3 * p.thickness);
    EXPECT_EQ(b.circle, CircularBody{});
}

struct RefusalCase
{
    const char* name;
    bool circular;
    std::optional<std::string> DesignBody::*field;
    const char* text;
    const char* refusedField;
    std::optional<BodyLock> lock = std::nullopt;
};

TEST(CutterBody, RefusesWhatCannotBeMadeAtTheFieldThatAsksIt)
{
    const RefusalCase cases[] = {
        {"a bore that leaves no wall", true, &DesignBody::bore, "72", "bore"},
        {"a bore of nothing", true, &DesignBody::bore, "0", "bore"},
        {"a bore beyond the table", true, &DesignBody::bore, "4000", "bore"},
        {"serrations inside the bore", true, &DesignBody::lockDiameter, "10", "lockDiameter"},
        {"serrations beyond the profile", true, &DesignBody::lockDiameter, "79", "lockDiameter"},
        {"a pin hole wider than the wall", true, &DesignBody::pinDiameter, "30", "pinDiameter",
         BodyLock::PinHole},
        {"a chip gap into the bore", true, &DesignBody::chipGap, "30", "chipGap"},
        {"a negative chip gap", true, &DesignBody::chipGap, "-1", "chipGap"},
        {"a chip angle of 90°", true, &DesignBody::chipAngle, "90", "chipAngle"},
        {"a body narrower than its edge", true, &DesignBody::width, "30", "width"},
        {"a negative least wall", true, &DesignBody::leastWall, "-1", "leastWall"},
        {"an edge of negative width", true, &DesignBody::leftEdgeWidth, "-2", "leftEdgeWidth"},
        {"an edge at 90°", false, &DesignBody::rightEdgeAngle, "90", "rightEdgeAngle"},
        {"a dovetail wider than the cutter", false, &DesignBody::dovetailWidth, "37",
         "dovetailWidth"},
        {"flanks that meet", false, &DesignBody::dovetailDepth, "30", "dovetailDepth"},
        {"a dovetail angle of 0", false, &DesignBody::dovetailAngle, "0", "dovetailAngle"},
        {"a roller above the flank", false, &DesignBody::rollerDiameter, "20", "rollerDiameter"},
        {"a roller inside the dovetail", false, &DesignBody::rollerDiameter, "0.5",
         "rollerDiameter"},
        {"no body behind the profile", false, &DesignBody::thickness, "9", "thickness"},
        {"no height", false, &DesignBody::height, "0", "height"},
        {"a text that is no number", false, &DesignBody::height, "7a", "height"},
    };
    const CalculationState circular = SteppedCircular();
    const CalculationState prismatic = SteppedPrismatic();
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesignBody texts;
        texts.*c.field = c.text;
        texts.lock = c.lock;
        CalculationState s = c.circular ? circular : prismatic;
        const CalculationState before = s;
        const std::optional<BodyRefusal> refusal = DesignCutterBody(s, texts);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->field, c.refusedField);
        if (std::string(c.name) != "a text that is no number") {
            EXPECT_EQ(refusal->text.rfind("Внимание ошибка: ", 0), 0u) << refusal->text;
        }
        EXPECT_EQ(s, before) << "a refusal changes nothing";
    }
}

TEST(CutterBody, AcceptedTextsAreStoredInTheState)
{
    CalculationState s = SteppedCircular();
    DesignBody texts;
    texts.bore = "22";
    texts.lock = BodyLock::PinHole;
    texts.lockDiameter = "36";
    texts.pinDiameter = "6";
    texts.width = "40";
    ASSERT_FALSE(DesignCutterBody(s, texts));
    EXPECT_TRUE(s.Body.computed);
    EXPECT_EQ(s.Body.circle.bore, 22);
    EXPECT_EQ(s.Body.circle.lock, BodyLock::PinHole);
    EXPECT_EQ(s.Body.circle.pinDiameter, 6);
    EXPECT_EQ(s.Body.circle.width, 40);
    ResetState(s);
    EXPECT_EQ(s.Body, CutterBody{});
}

// The defaults the user did not set give way to a value set: a large bore leaves a thin wall,
// and the chip gap of the default keeps to half of it instead of cutting into the bore.
TEST(CutterBody, TheChipGapsDefaultKeepsOutOfALargeBore)
{
    const CalculationState s = SteppedCircular();
    DesignBody texts;
    texts.bore = "64";
    const CutterBodyOutcome outcome = CutterBodyOf(s, texts);
    ASSERT_FALSE(outcome.refusal) << outcome.refusal->text;
    const CircularBody& c = outcome.body.circle;
    EXPECT_LT(c.wall, 8) << "thinner than the least wall";
    EXPECT_DOUBLE_EQ(c.chipGap, c.wall / 2);
    EXPECT_GT(c.chipBottomRadius, c.bore / 2);
    EXPECT_GT(c.lockDiameter, c.bore);
    EXPECT_LT(c.lockDiameter, 80 - 2 * outcome.body.deepestDepth);
}

// A dovetail of a sharp angle set alone: the default depth leaves half the width at the root
// instead of making the flanks meet at a field the user never set.
TEST(CutterBody, TheDovetailsDefaultDepthLeavesItsRootAtASharpAngle)
{
    for (const char* angle : {"20", "44", "45", "75"}) {
        SCOPED_TRACE(angle);
        DesignBody texts;
        texts.dovetailAngle = angle;
        const CutterBodyOutcome outcome = CutterBodyOf(SteppedPrismatic(), texts);
        ASSERT_FALSE(outcome.refusal) << outcome.refusal->text;
        const PrismaticBody& p = outcome.body.prism;
        EXPECT_GE(p.dovetailRootWidth, p.dovetailWidth / 2 - 1e-9);
        EXPECT_LE(p.dovetailDepth, 0.25 * p.dovetailWidth);
    }
}

// The defaults alone never refuse: over cutters small and large, steep and flat angles, a part
// short or long, every default body is designed, and its checks' least values are met.
TEST(CutterBody, TheDefaultsFitEveryCutterOfTheSweep)
{
    for (CutterKind kind : {CutterKind::Circular, CutterKind::Prismatic})
        for (double Rmax : {12.0, 25.0, 60.0})
            for (double angles : {5.0, 20.0, 35.0})
                for (double L : {0.5, 12.0, 400.0}) {
                    SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " Rmax " << Rmax
                                                    << " angles " << angles << " L " << L);
                    CalculationState s =
                        Cutter(kind, angles, angles, kind == CutterKind::Circular ? Rmax : 0, 0);
                    AddCylinder(s, L / 2, Tol(20, 0, -0.05));
                    AddCone(s, L / 2, Tol(20, 0, -0.05), Tol(22, 0, -0.1));
                    s.Lmax = L;
                    CalculateCutter(s);
                    const CutterBodyOutcome outcome = CutterBodyOf(s, {});
                    ASSERT_FALSE(outcome.refusal) << outcome.refusal->text;
                    for (const BodyCheck& check : BodyChecksOf(outcome.body))
                        EXPECT_FALSE(check.Short()) << check.name;
                }
}

TEST(CutterBody, DefaultTextsConvertToTheDefaults)
{
    for (const CalculationState& s : {SteppedCircular(), SteppedPrismatic()}) {
        const DesignBody defaults = DefaultBodyTexts(s);
        const CutterBodyOutcome fromTexts = CutterBodyOf(s, defaults);
        ASSERT_FALSE(fromTexts.refusal) << fromTexts.refusal->text;
        const CutterBody fromNothing = CutterBodyOf(s, {}).body;
        // the texts are rounded to 0.001 mm
        EXPECT_NEAR(fromTexts.body.overallWidth, fromNothing.overallWidth, 1e-3);
        EXPECT_NEAR(fromTexts.body.circle.bore, fromNothing.circle.bore, 1e-3);
        EXPECT_NEAR(fromTexts.body.prism.measuringSize, fromNothing.prism.measuringSize, 1e-2);
        for (const BodyField& field : BodyFields())
            EXPECT_EQ(bool(defaults.*field.text), field.Of(s.CutterKind == CutterKind::Circular))
                << field.name;
    }
}

// Page "7" of a designed body: its sizes, then each check against its least value, with what
// to change when it falls short; the batch's summary counts the short ones.
TEST(BodyChecks, WeighTheWallAndTheChipGapAgainstTheirLeastValues)
{
    struct Case
    {
        const char* name;
        const char* bore;
        const char* leastChipGap;
        bool wallShort, gapShort;
    };
    // the least wall 8 mm and the chip gap 4 mm by default
    const Case cases[] = {
        {"both enough", "32", "2", false, false},
        {"a wall too thin", "60", "2", true, false},
        {"a chip gap too shallow", "32", "5", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationState s = SteppedCircular();
        DesignBody texts;
        texts.bore = c.bore;
        texts.leastChipGap = c.leastChipGap;
        ASSERT_FALSE(DesignCutterBody(s, texts));
        const std::vector<BodyCheck> checks = BodyChecksOf(s.Body);
        ASSERT_EQ(checks.size(), 2u);
        EXPECT_DOUBLE_EQ(checks[0].value, s.Body.circle.wall);
        EXPECT_EQ(checks[0].Short(), c.wallShort);
        EXPECT_EQ(checks[1].Short(), c.gapShort);

        const DesignCheckTexts page = DesignCheckTextsOf(s, ',');
        std::vector<std::string> notes;
        for (const DesignCheckNote& note : page.notes)
            notes.push_back(note.Text());
        const auto has = [&](const std::string& part) {
            return std::any_of(notes.begin(), notes.end(), [&](const std::string& n) {
                return n.find(part) != std::string::npos;
            });
        };
        EXPECT_TRUE(has(std::string("Корпус: D = 80мм, d = ") + c.bore + "H7(+0," +
                        (c.bore == std::string("60") ? "03" : "025") +
                        "), рифления на торце на Ø"));
        EXPECT_EQ(has("возьмите меньший d или больший Rmax"), c.wallShort);
        EXPECT_EQ(has("меньше наименьшей 5мм: углубите выемку"), c.gapShort);
        EXPECT_TRUE(page.summary.find(std::string(", тонких стенок ") + (c.wallShort ? "1" : "0") +
                                      ", мелких выемок " + (c.gapShort ? "1" : "0")) !=
                    std::string::npos)
            << page.summary;
    }
}

TEST(BodyChecks, APrismaticBodyStatesItsRollerSizeAndTheEdgesTheirWidths)
{
    CalculationState s = SteppedPrismatic();
    DesignBody texts;
    texts.dovetailWidth = "30";
    texts.dovetailDepth = "10";
    texts.rollerDiameter = "10";
    texts.rightEdgeWidth = "2";
    ASSERT_FALSE(DesignCutterBody(s, texts));
    EXPECT_TRUE(BodyChecksOf(s.Body).empty()) << "the wall and the gap are a circular cutter's";
    const DesignCheckTexts page = DesignCheckTextsOf(s);
    std::vector<std::string> notes;
    for (const DesignCheckNote& note : page.notes)
        notes.push_back(note.Text());
    // the first case of the hand-worked table
    EXPECT_NE(std::find(notes.begin(), notes.end(), "Размер по роликам Ø10мм: M = 45.774мм"),
              notes.end());
    EXPECT_EQ(ExtraEdgesNote(s.Body),
              "Дополнительные кромки: слева 0мм под 45°, справа 2мм под 45°; ширина резца 38мм");
    EXPECT_EQ(notes.back(), ExtraEdgesNote(s.Body));
    s.Body.right.width = 0;
    EXPECT_EQ(ExtraEdgesNote(s.Body), "") << "no note without an extra edge";
}

TEST(BodyChecks, SayWhyTheDefaultsDoNotFitAProfileTooDeepForThem)
{
    // A profile reaching all but 0.1 mm to the axis: no bore leaves a wall. No profile of a
    // real run goes so deep, the cutter's reach stops short of it, so its depth is set here.
    CalculationState s = SteppedCircular();
    s.StepP[s.StepCount] = 39.9;
    EXPECT_TRUE(CutterBodyOf(s, {}).refusal);
    EXPECT_FALSE(s.Body.computed);
    const std::string why = UndesignedBodyReason(s);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(why.rfind("Внимание", 0), std::string::npos) << why;
    const DesignCheckTexts page = DesignCheckTextsOf(s);
    ASSERT_FALSE(page.notes.empty());
    EXPECT_EQ(page.notes.back().Text(), "Корпус резца не рассчитан: " + why);
}

} // namespace
