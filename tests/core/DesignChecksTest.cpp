#include "core/DesignChecks.h"
#include "core/ArithmeticFault.h"
#include "core/CutterProfile.h"
#include "core/DesignCheckTexts.h"
#include "core/ProfileCoordinates.h"
#include "core/SketchCircle.h"

#include "ProfileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

using namespace core;
using namespace profile;

namespace {

constexpr double Pi = 3.14159265358979323846;

using profile::Cutter;

// The radius a depth makes, by inverting the two formulas in closed form: C from P for the
// cutter kind, then the radius whose rake face point lies C along it.
double RadiusOfDepthClosedForm(const CalculationState& s, double P)
{
    const double eps = (s.alfa + s.gamma) * Pi / 180, g = s.gamma * Pi / 180;
    const double a = std::cos(g) * s.Dmin / 2, b = std::sin(g) * s.Dmin / 2;
    const double c = s.CutterKind == CutterKind::Prismatic
                         ? P / std::cos(eps)
                         : s.Rmax * std::cos(eps) - std::sqrt((s.Rmax - P) * (s.Rmax - P) -
                                                              std::pow(s.Rmax * std::sin(eps), 2));
    return std::sqrt((a + c) * (a + c) + b * b);
}

struct Worked
{
    double deviation; // on the radius
    double place;
};

// The deviation of cone D1 -> D2 over L read at a hundred thousand fractions of its length.
Worked SampledConeError(const CalculationState& s, double D1, double D2, double L)
{
    const double p1 = ProfileDepth(s, RakeFaceDistance(s, D1));
    const double p2 = ProfileDepth(s, RakeFaceDistance(s, D2));
    Worked worst{0, 0};
    const int n = 100000;
    for (int k = 0; k <= n; ++k) {
        const double t = static_cast<double>(k) / n;
        const double dev =
            RadiusOfDepthClosedForm(s, p1 + (p2 - p1) * t) - (D1 + (D2 - D1) * t) / 2;
        if (std::abs(dev) > std::abs(worst.deviation))
            worst = {dev, L * t};
    }
    return worst;
}

TEST(ConeError, MatchesTheDeviationSampledFinelyForRakedCutters)
{
    struct Case
    {
        const char* name;
        CutterKind kind;
        double gamma;
        double D1, D2, L;
        double diameterDeviation; // worked at 0.001 mm, to 1e-4
    };
    // The deviation depends on the fraction along the cone only: the short cones deviate as
    // much as the long ones over the same diameters, though a reading every 0.1 mm has no point
    // inside 0.1 mm and only a few inside 0.3 mm.
    const Case cases[] = {
        {"prismatic, rising", CutterKind::Prismatic, 15, 20, 40, 10, -0.05979},
        {"prismatic, falling", CutterKind::Prismatic, 15, 40, 20, 10, -0.05979},
        {"prismatic, short", CutterKind::Prismatic, 15, 30, 40, 5, -0.00820},
        {"circular, rising", CutterKind::Circular, 15, 20, 40, 10, -0.19626},
        {"circular without rake", CutterKind::Circular, 0, 20, 40, 10, -0.02127},
        {"circular, a tenth of a millimetre", CutterKind::Circular, 15, 20, 40, 0.1, -0.19626},
        {"circular, three tenths", CutterKind::Circular, 15, 20, 40, 0.3, -0.19626},
        {"prismatic, a hundredth", CutterKind::Prismatic, 15, 20, 40, 0.01, -0.05979},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationState s = Cutter(c.kind, 10, c.gamma, 50, 20);
        AddCone(s, c.L, Sym(c.D1, 0.05), Sym(c.D2, 0.05));
        const ConeError cone = ConeErrorOf(s, 1);
        const Worked worked = SampledConeError(s, c.D1, c.D2, c.L);
        EXPECT_EQ(cone.segment, 1);
        EXPECT_NEAR(cone.DiameterDeviation(), c.diameterDeviation, 1e-4);
        // the refined worst is as bad as the finest reading, to the precision of the radius;
        // the peak is flat, so its place is known less well than its height
        EXPECT_GE(std::abs(cone.deviation), std::abs(worked.deviation) - 2 * RadiusPrecision);
        EXPECT_NEAR(cone.deviation, worked.deviation, 1e-6 * std::abs(worked.deviation));
        EXPECT_NEAR(cone.place, worked.place, 1e-3 * c.L);
        // and at the place found the bisection agrees with the closed form
        const double t = cone.place / c.L;
        const double P = (1 - t) * ProfileDepth(s, RakeFaceDistance(s, c.D1)) +
                         t * ProfileDepth(s, RakeFaceDistance(s, c.D2));
        EXPECT_NEAR(cone.deviation, RadiusOfDepthClosedForm(s, P) - (c.D1 + (c.D2 - c.D1) * t) / 2,
                    2e-9);
    }
}

TEST(ConeError, AConeOfATenthOfAMillimetreIsOutOfItsTolerance)
{
    // circular 15 / 10, Rmax 40; the cone 20 -> 30 (0/-0.05) over 0.1 mm in symmetric form: a
    // straight edge leaves it 0.062 mm under size at its middle, out of its 0.05
    CalculationState s = Cutter(CutterKind::Circular, 10, 15, 40, 19.975);
    AddCone(s, 0.1, Sym(19.975, 0.025), Sym(29.975, 0.025));
    const ConeError cone = ConeErrorOf(s, 1);
    EXPECT_NEAR(cone.DiameterDeviation(), -0.062, 0.0005);
    EXPECT_NEAR(cone.place, 0.05, 0.01);
    EXPECT_FALSE(cone.WithinTolerance());
    const DesignCheckTexts texts = DesignCheckTextsOf(s);
    ASSERT_EQ(texts.rows.size(), 1u);
    EXPECT_EQ(texts.rows[0].verdict, "вне допуска");
}

TEST(ConeError, IsZeroForAPrismaticCutterWithoutRake)
{
    // Without rake C = r - r0 and P = C cos alfa: the depth is linear in the radius, so a
    // straight edge makes the cone exactly.
    for (double alfa : {0.0, 8.0, 15.0}) {
        SCOPED_TRACE(alfa);
        CalculationState s = Cutter(CutterKind::Prismatic, alfa, 0, 0, 20);
        AddCone(s, 7.3, Sym(24, 0.01), Sym(37.5, 0.01));
        const ConeError cone = ConeErrorOf(s, 1);
        EXPECT_LE(std::abs(cone.deviation), RadiusPrecision);
        EXPECT_TRUE(cone.WithinTolerance());
    }
}

TEST(ConeError, ComparesTwiceTheDeviationWithTheTighterEndTolerance)
{
    // 2 x the deviation of this cone is 0.05979 mm on the diameter
    struct Case
    {
        double halfTol1, halfTol2;
        double tolerance;
        bool within;
    };
    const Case cases[] = {
        {0.03, 0.03, 0.06, true},    {0.0295, 0.0295, 0.059, false},
        {0.1, 0.0295, 0.059, false}, // the tighter end decides
        {0.0295, 0.1, 0.059, false}, {0.1, 0.2, 0.2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.halfTol1 << " / " << c.halfTol2);
        CalculationState s = Cutter(CutterKind::Prismatic, 10, 15, 0, 20);
        AddCone(s, 10, Sym(20, c.halfTol1), Sym(40, c.halfTol2));
        const ConeError cone = ConeErrorOf(s, 1);
        EXPECT_NEAR(cone.tolerance, c.tolerance, 1e-15);
        EXPECT_EQ(cone.WithinTolerance(), c.within);
    }
}

TEST(RadiusOfDepth, FindsTheRadiusWhicheverWayTheEndsAreGiven)
{
    const CalculationState s = Cutter(CutterKind::Circular, 12, 8, 60, 20);
    for (double r : {10.0, 13.7, 19.999}) {
        const double P = ProfileDepth(s, RakeFaceDistance(s, 2 * r));
        EXPECT_NEAR(RadiusOfDepth(s, P, 10, 20), r, RadiusPrecision);
        EXPECT_NEAR(RadiusOfDepth(s, P, 20, 10), r, RadiusPrecision);
    }
}

TEST(ConeError, AConeBelowTheBaseOfARakedCutterIsAFaultNotANumber)
{
    // with rake the rake face passes the axis at r0 sin gamma: no point of it cuts a smaller
    // radius, and the square root of the C-distance is taken of a negative
    CalculationState s = Cutter(CutterKind::Prismatic, 10, 30, 0, 40);
    AddCone(s, 10, Sym(4), Sym(30));
    try {
        ConeErrorOf(s, 1);
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.Kind(), FaultKind::InvalidOperation);
    }
}

TEST(SideClearance, FollowsTheInclinationOfConesArcsAndSteps)
{
    // tan aN = tan 10 deg * cos kappa
    struct Case
    {
        const char* name;
        double kappaDegrees;
        double clearance;
        bool small;
    };
    const Case cones[] = {
        {"cone of 30", 30, 8.682203901046, false},
        {"cone of 60", 60, 5.038368773297, false},
        {"cone of 89", 89, 0.176317472228, true},
    };
    for (const Case& c : cones) {
        SCOPED_TRACE(c.name);
        CalculationState s = Cutter(CutterKind::Prismatic, 10, 0, 0, 20);
        const double rise = 2 * 10 * std::tan(c.kappaDegrees * Pi / 180);
        AddCone(s, 10, Sym(20), Sym(20 + rise));
        const DesignCheckResults checks = CheckDesign(s);
        ASSERT_EQ(checks.clearances.size(), 1u);
        EXPECT_EQ(checks.clearances[0].kind, SegmentKind::Conical);
        EXPECT_NEAR(checks.clearances[0].inclination * 180 / Pi, c.kappaDegrees, 1e-9);
        EXPECT_NEAR(checks.clearances[0].clearance, c.clearance, 1e-9);
        EXPECT_EQ(checks.clearances[0].IsSmall(), c.small);
    }
}

TEST(SideClearance, TakesTheSteepestEndOfAnArcOnTheSketchCircle)
{
    struct Case
    {
        const char* name;
        double L, R, D1, D2, Dm;
        SegmentKind kind;
        double kappaDegrees;
    };
    const Case arcs[] = {
        // a circle of 10 whose centre lies 8 across the axis from the ends and 6 along: the
        // radius to either end leans atan(6/8) from the extreme's direction
        {"convex, symmetric", 12, 10, 30, 30, 34, SegmentKind::ConvexArc, 36.86989764584},
        {"concave, symmetric", 12, 10, 30, 30, 26, SegmentKind::ConcaveArc, 36.86989764584},
        // centre 8 across and 6 along from the left end, 2 along from the right end
        {"convex, steeper on the left", 8, 10, 30, 30, 34, SegmentKind::ConvexArc, 36.86989764584},
        // a quarter arc starts or ends across the axis
        {"convex quarter rising", 10, 10, 20, 40, 40, SegmentKind::ConvexArc, 90},
        {"concave quarter rising", 10, 10, 20, 40, 20, SegmentKind::ConcaveArc, 90},
        // the ends below the circle's widest point: the arc passes it
        {"convex past its widest", 19.9, 10, 14, 14, 36, SegmentKind::ConvexArc, 90},
        // a drop of exactly 2 R puts the left end on the far side of the circle, straight
        // across the axis from the centre: the arc runs through the widest point on its way
        {"concave dropping 2 R", 0.6, 1, 40, 36.4, 36, SegmentKind::ConcaveArc, 90},
        {"convex rising 2 R", 0.6, 1, 36, 39.6, 40, SegmentKind::ConvexArc, 90},
        {"concave dropping 1.99 R", 0.6, 1, 40, 36.4, 36.02, SegmentKind::ConcaveArc, 90},
    };
    for (const Case& c : arcs) {
        SCOPED_TRACE(c.name);
        CalculationState s = Cutter(CutterKind::Prismatic, 10, 0, 0, 20);
        AddArc(s, c.L, c.R, Sym(c.D1), Sym(c.D2), Sym(c.Dm), c.kind);
        const DesignCheckResults checks = CheckDesign(s);
        ASSERT_EQ(checks.clearances.size(), 1u);
        EXPECT_EQ(checks.clearances[0].kind, c.kind);
        EXPECT_NEAR(checks.clearances[0].inclination * 180 / Pi, c.kappaDegrees, 1e-9);
        EXPECT_NEAR(checks.clearances[0].clearance,
                    std::atan(std::tan(10 * Pi / 180) * std::cos(c.kappaDegrees * Pi / 180)) * 180 /
                        Pi,
                    1e-9);
        EXPECT_TRUE(checks.cones.empty());
    }
    // cos kappa = 0.8: tan aN = 0.8 tan 10
    EXPECT_NEAR(NormalClearance(10, std::atan2(6.0, 8.0)), 8.029256754216, 1e-9);
}

// The entered kind decides, but an arc typed with no radius has no circle: its edge is the
// straight one between its ends, checked as the cone it draws.
TEST(SideClearance, AnArcOfNoRadiusIsCheckedAsTheStraightEdgeItIs)
{
    CalculationState cone = Cutter(CutterKind::Prismatic, 10, 0, 0, 30);
    AddCone(cone, 10, Sym(30), Sym(40));
    CalculationState arc = Cutter(CutterKind::Prismatic, 10, 0, 0, 30);
    AddArc(arc, 10, 0, Sym(30), Sym(40), Sym(30), SegmentKind::ConvexArc);
    const DesignCheckResults asCone = CheckDesign(cone), asArc = CheckDesign(arc);
    ASSERT_EQ(asArc.cones.size(), 1u);
    ASSERT_EQ(asArc.clearances.size(), 1u);
    EXPECT_EQ(asArc.clearances[0].kind, SegmentKind::Conical);
    EXPECT_EQ(asArc.clearances[0].clearance, asCone.clearances[0].clearance);
    EXPECT_EQ(asArc.cones[0].deviation, asCone.cones[0].deviation);
}

TEST(SideClearance, AnArcOfARadiusTypedWithoutBoundIsNearlyFlatNotAFault)
{
    // the sketch draws such an arc; its square would overflow
    EXPECT_NEAR(ArcInclination(12, 30, 30, 34, 1e200, false), 0, 1e-12);
}

TEST(ConeError, AConeOfATypedLengthBeyondAnyCutterIsRefinedToTheSamePlace)
{
    CalculationState s = Cutter(CutterKind::Prismatic, 10, 15, 0, 20);
    AddCone(s, 1e9, Sym(20), Sym(40));
    const ConeError cone = ConeErrorOf(s, 1);
    // the error along the cone is that of the 10 mm cone stretched, its worst at 0.4141 of the
    // length; the refinement ends where the fractions run out of digits
    EXPECT_NEAR(cone.place / 1e9, 0.4141, 1e-4);
    EXPECT_NEAR(cone.DiameterDeviation(), -0.05979, 1e-4);
}

TEST(SideClearance, ADiameterJumpBetweenSegmentsIsAFaceWithoutClearance)
{
    CalculationState s = Cutter(CutterKind::Prismatic, 10, 0, 0, 20);
    AddCylinder(s, 5, Sym(30));
    AddCylinder(s, 5, Sym(40));      // a shoulder: face before 2
    AddCone(s, 5, Sym(40), Sym(30)); // continues at 40: no face
    AddCylinder(s, 5, Sym(36));      // face before 4
    const DesignCheckResults checks = CheckDesign(s);
    EXPECT_EQ(checks.facesBefore, (std::vector<int>{2, 4}));
    // a face stands across the axis
    EXPECT_NEAR(NormalClearance(10, ConeInclination(30, 40, 0)), 0, 1e-12);
    ASSERT_EQ(checks.clearances.size(), 1u);
    EXPECT_EQ(checks.clearances[0].segment, 3);
}

TEST(DesignCheckTexts, ShowEachConeAndArcAndNameTheFacesTheSmallArcsAndTheConesOutOfTolerance)
{
    CalculationState s = Cutter(CutterKind::Prismatic, 10, 15, 0, 20);
    AddCylinder(s, 4, Sym(20));
    AddCone(s, 10, Sym(20, 0.02), Sym(40, 0.05));    // 0.0598 against 0.04: out; kappa 45
    AddCylinder(s, 3, Sym(30));                      // face before 3
    AddArc(s, 5, 5, Sym(30), Sym(40), Sym(40));      // quarter arc: aN 0, small
    AddCone(s, 5, Sym(40, 0.05), Sym(40.001, 0.05)); // nearly a cylinder: in
    const DesignCheckTexts texts = DesignCheckTextsOf(s, ',');

    ASSERT_EQ(texts.rows.size(), 3u);
    EXPECT_EQ(texts.rows[0].Cells(), (std::vector<std::string>{"2 конус", "-0,06", "4,141", "0,04",
                                                               "вне допуска", "7,11"}));
    EXPECT_EQ(texts.rows[1].Cells(),
              (std::vector<std::string>{"4 дуга", " -", " -", " -", " -", "0 мал"}));
    EXPECT_EQ(texts.rows[2].Cells()[4], "в допуске");
    EXPECT_EQ(texts.rows[2].Cells()[5], "10");
    // in the order of the table of checks
    ASSERT_EQ(texts.notes.size(), 4u);
    EXPECT_EQ(texts.notes[0].Text(), "Вне допуска участок 2: изготовьте профиль резца по точкам");
    EXPECT_EQ(texts.notes[1].Text(),
              "Точки резца на его длинах (x_cutter): cutter-profile.csv и cutter.dxf, «Экспорт…»");
    EXPECT_EQ(texts.notes[2].Text(),
              "Мал задний угол αN на дуге: участок 4; увеличьте задний угол резца alfa");
    EXPECT_EQ(texts.notes[3].Text(),
              "Торец между участками 2 и 3 без заднего угла; предусмотрите поднутрение 2–3°");

    const std::vector<std::string> lines = DesignCheckLines(texts);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Проверки:");
    EXPECT_EQ(lines[1], "Участок 2, конус: ΔD = -0,06мм при x = 4,141мм, допуск 0,04мм, вне "
                        "допуска; αN = 7,11°");
    EXPECT_EQ(lines[2], "Участок 4, дуга: αN = 0° мал");
    EXPECT_EQ(lines[4], texts.notes[0].Text());
}

TEST(DesignCheckTexts, ALongListOfFacesGoesOnOverLines)
{
    CalculationState s = Cutter(CutterKind::Prismatic, 10, 0, 0, 20);
    for (int i = 0; i < 7; ++i)
        AddCylinder(s, 2, Sym(i % 2 ? 30 : 20));
    const DesignCheckTexts texts = DesignCheckTextsOf(s);
    ASSERT_EQ(texts.notes.size(), 1u);
    EXPECT_EQ(texts.notes[0].Lines(),
              (std::vector<std::string>{
                  "Торцы между участками 1 и 2, 2 и 3, 3 и 4, 4 и 5,",
                  "5 и 6, 6 и 7 без заднего угла; предусмотрите поднутрение 2–3°",
              }));
    // the page wraps the whole note itself
    EXPECT_EQ(texts.notes[0].Text(), "Торцы между участками 1 и 2, 2 и 3, 3 и 4, 4 и 5, 5 и 6, "
                                     "6 и 7 без заднего угла; предусмотрите поднутрение 2–3°");
}

// The noun agrees with the numbers that follow it, and the last two are joined by "и", on one
// line or where the list breaks over two.
TEST(DesignCheckTexts, TheSegmentsOutOfToleranceAreNamedAsTheyAreRead)
{
    struct Case
    {
        int cones;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {1, {"Вне допуска участок 1: изготовьте профиль резца по точкам"}},
        {2, {"Вне допуска участки 1 и 3: изготовьте профиль резца по точкам"}},
        {3, {"Вне допуска участки 1, 3 и 5: изготовьте профиль резца по точкам"}},
        {9,
         {"Вне допуска участки 1, 3, 5, 7, 9, 11, 13, 15 и",
          "17: изготовьте профиль резца по точкам"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cones);
        CalculationState s = Cutter(CutterKind::Prismatic, 10, 15, 0, 20);
        for (int i = 0; i < c.cones; ++i) {
            AddCone(s, 5, Sym(20, 0.0005), Sym(38.5));
            AddCylinder(s, 5, Sym(24.125));
        }
        const DesignCheckTexts texts = DesignCheckTextsOf(s);
        const auto note =
            std::find_if(texts.notes.begin(), texts.notes.end(), [](const DesignCheckNote& n) {
                return n.prefix.rfind("Вне допуска", 0) == 0;
            });
        ASSERT_NE(note, texts.notes.end());
        EXPECT_EQ(note->Lines(), c.lines);
        ASSERT_NE(note + 1, texts.notes.end());
        EXPECT_EQ(note[1].Text(), "Точки резца на его длинах (x_cutter): "
                                  "cutter-profile.csv и cutter.dxf, «Экспорт…»");
    }
}

// Each column of page "7" says what it holds.
TEST(DesignCheckTexts, EveryColumnHasItsHint)
{
    const std::vector<std::string> headers = DesignCheckHeaders();
    const std::vector<std::string> hints = DesignCheckHeaderHints();
    ASSERT_EQ(hints.size(), headers.size());
    for (std::size_t j = 1; j < headers.size(); ++j) {
        SCOPED_TRACE(headers[j]);
        // the hint begins with the symbol the header shows
        const std::string symbol = headers[j].substr(0, headers[j].find(','));
        EXPECT_EQ(hints[j].rfind(symbol + " — ", 0), 0u) << hints[j];
    }
    EXPECT_NE(hints[5].find("«мал» — меньше 2°"), std::string::npos) << hints[5];
}

TEST(DesignCheckTexts, AreEmptyForAPlainCylinder)
{
    CalculationState s = Cutter(CutterKind::Prismatic, 10, 0, 0, 20);
    AddCylinder(s, 4, Sym(20));
    EXPECT_TRUE(DesignCheckLines(DesignCheckTextsOf(s)).empty());
}

} // namespace

TEST(CutterReach, ACircularCutterTooSmallForTheStepCannotCutPastItsDeepestPoint)
{
    // 10 / 10, Rmax 20: the depth grows only to 20 (1 - sin 20°) = 13.16 mm, at D 57.39
    CalculationState s = Cutter(CutterKind::Circular, 10, 10, 20, 20);
    const CutterReach reach = CutterReachOf(s);
    ASSERT_TRUE(reach.limited);
    EXPECT_NEAR(reach.deepestDepth, 20 * (1 - std::sin(20 * 3.14159265358979323846 / 180)), 1e-12);
    EXPECT_NEAR(DepthOfDiameter(s, reach.deepestDiameter), reach.deepestDepth, 1e-12);
    // on both sides of that diameter the depth is smaller: no depth tells the radius past it
    EXPECT_LT(DepthOfDiameter(s, reach.deepestDiameter - 1), reach.deepestDepth);
    EXPECT_LT(DepthOfDiameter(s, reach.deepestDiameter + 1), reach.deepestDepth);
    EXPECT_NEAR(reach.deepestDiameter, 57.389, 0.001);

    struct Case
    {
        const char* name;
        double D2;
        bool reached;
    };
    const Case cases[] = {
        {"the step of the complaint", 100, false},
        {"a step just past the deepest point", 57.4, false},
        {"a step within reach", 57.3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationState t = s;
        AddCylinder(t, 2, Sym(20, 0));
        AddCone(t, 10, Sym(20, 0), Sym(c.D2, 0));
        const DesignCheckResults checks = CheckDesign(t);
        EXPECT_EQ(checks.unreachable, c.reached ? std::vector<int>{} : std::vector<int>{2});
        // a cone past the reach gives no error: the old reading gave 74 mm for the first
        EXPECT_EQ(checks.cones.size(), c.reached ? 1u : 0u);
        ASSERT_EQ(checks.clearances.size(), 1u);
        const DesignCheckTexts texts = DesignCheckTextsOf(t, checks);
        ASSERT_EQ(texts.rows.size(), 1u);
        EXPECT_EQ(texts.rows[0].reached, c.reached);
        if (c.reached)
            continue;
        EXPECT_EQ(texts.rows[0].Cells()[1], " -");
        EXPECT_EQ(texts.rows[0].Cells()[4], "не обрабатывается");
        EXPECT_EQ(texts.rows[0].Line(), "Участок 2, конус: не обрабатывается");
        ASSERT_EQ(texts.notes.size(), 1u);
        EXPECT_EQ(texts.notes[0].Text(),
                  "Резец не обрабатывает участок 2: при этих γ, α и Rmax глубина профиля растет "
                  "лишь до 13.16мм, до D = 57.389мм; возьмите больший Rmax");
        EXPECT_EQ(texts.summary, "проверки: конусов вне допуска 0, малых задних углов 0, участков "
                                 "не обрабатывается 1, дуг с изломом 0, торцов без заднего угла "
                                 "0, ширин резца не больше нуля 0, тонких стенок 0, мелких выемок "
                                 "0, глубин без допуска 0");
    }
}

// 10 / 10, Rmax 20: past D 57.389 the cutter cannot cut. A steep cone leaves a small clearance
// across its edge; within reach the note names it as a cone, past the reach it has no clearance.
TEST(DesignCheckTexts, TheSmallClearanceNoteNamesEverySegmentMarkedSmallByItsKind)
{
    struct Case
    {
        const char* name;
        double D2; // of the cone 20 -> D2 over 2 mm, segment 2
        bool arc;  // a quarter arc, segment 3, across the axis at its end
        std::vector<std::string> cells;
        std::string note; // empty: none
        std::string small;
    };
    const Case cases[] = {
        {"a steep cone out of reach",
         100,
         false,
         {"2 конус", " -", " -", " -", "не обрабатывается", " -"},
         "",
         "0"},
        {"a steep cone within reach",
         57,
         false,
         {},
         "Мал задний угол αN на конусе: участок 2; увеличьте задний угол резца alfa",
         "1"},
        {"a cone and an arc",
         57,
         true,
         {},
         "Мал задний угол αN на дуге: участок 3; на конусе: участок 2; увеличьте задний угол "
         "резца alfa",
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationState s = Cutter(CutterKind::Circular, 10, 10, 20, 20);
        AddCylinder(s, 2, Sym(20, 0));
        AddCone(s, 2, Sym(20, 0), Sym(c.D2, 0));
        if (c.arc)
            AddArc(s, 5, 5, Sym(c.D2, 0), Sym(c.D2 - 10, 0), Sym(c.D2, 0), SegmentKind::ConvexArc);
        const DesignCheckTexts texts = DesignCheckTextsOf(s);
        ASSERT_FALSE(texts.rows.empty());
        if (!c.cells.empty()) {
            EXPECT_EQ(texts.rows[0].Cells(), c.cells);
            EXPECT_EQ(texts.rows[0].Line(), "Участок 2, конус: не обрабатывается");
        } else {
            EXPECT_NE(texts.rows[0].Cells()[5].find(" мал"), std::string::npos);
        }
        const auto note =
            std::find_if(texts.notes.begin(), texts.notes.end(), [](const DesignCheckNote& n) {
                return n.Text().rfind("Мал задний угол", 0) == 0;
            });
        EXPECT_EQ(note == texts.notes.end() ? std::string() : note->Text(), c.note);
        EXPECT_NE(texts.summary.find("малых задних углов " + c.small + ","), std::string::npos)
            << texts.summary;
    }
}

// Several lists in one note break over lines like one list: the words of the next list close
// the line they follow.
TEST(DesignCheckTexts, ANoteOfTwoListsGoesOnOverLines)
{
    DesignCheckNote note{"Мал задний угол αN на дугах: участки ",
                         {"1", "3", "5", "2", "4"},
                         "; увеличьте задний угол резца alfa",
                         true,
                         4,
                         {{3, "; на конусах: участки "}}};
    EXPECT_EQ(note.Text(), "Мал задний угол αN на дугах: участки 1, 3 и 5; на конусах: участки 2 "
                           "и 4; увеличьте задний угол резца alfa");
    EXPECT_EQ(note.Lines(), (std::vector<std::string>{
                                "Мал задний угол αN на дугах: участки 1, 3 и 5; на конусах: "
                                "участки 2 и",
                                "4; увеличьте задний угол резца alfa",
                            }));
}

TEST(CutterReach, APrismaticCutterReachesEveryDepth)
{
    CalculationState s = Cutter(CutterKind::Prismatic, 10, 10, 0, 20);
    AddCone(s, 10, Sym(20, 0), Sym(100, 0));
    const DesignCheckResults checks = CheckDesign(s);
    EXPECT_FALSE(checks.reach.limited);
    EXPECT_TRUE(checks.unreachable.empty());
    EXPECT_EQ(checks.cones.size(), 1u);
}

TEST(ArcEndMiss, NamesTheArcsWhoseRightEndIsOffTheSketchCircle)
{
    // convex L 10, D1 40, R 10, Dm 44: the centre 12 from the axis, the extreme 6 from the
    // left end; the circle meets u = 10 at 12 + sqrt(84)
    const double onCircle = 2 * (12 + std::sqrt(84.0));
    struct Case
    {
        const char* name;
        double D2;
        double miss;
    };
    const Case cases[] = {
        {"on the circle", onCircle, 0},
        {"just inside the allowance", onCircle + 2 * 0.0009,
         std::hypot(4.0, onCircle / 2 + 0.0009 - 12) - 10},
        {"back on the left diameter", 40, std::hypot(4.0, 8.0) - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ArcEndMiss(10, 40, c.D2, 44, 10, false), std::abs(c.miss), 1e-9);
        CalculationState s = Cutter(CutterKind::Prismatic, 10, 0, 0, 40);
        AddArc(s, 10, 10, Sym(40), Sym(c.D2), Sym(44));
        const DesignCheckResults checks = CheckDesign(s);
        if (std::abs(c.miss) <= ArcMissAllowance) {
            EXPECT_TRUE(checks.arcMisses.empty());
            continue;
        }
        ASSERT_EQ(checks.arcMisses.size(), 1u);
        EXPECT_EQ(checks.arcMisses[0].segment, 1);
        const DesignCheckTexts texts = DesignCheckTextsOf(s, checks, ',');
        ASSERT_EQ(texts.notes.size(), 1u);
        EXPECT_EQ(texts.notes[0].Text(),
                  "Профиль дуги отходит от окружности эскиза (через левый конец, вершина на Dm, "
                  "радиус R), наибольшее расстояние: участок 1 (1,056мм); концы дуги, Dm и R не "
                  "лежат на одной окружности");
        EXPECT_NE(texts.summary.find(", дуг с изломом 1,"), std::string::npos) << texts.summary;
    }
}

// The distance named is the largest of the profile as drawn, wherever it lies: an arc whose
// extreme stands 9 above its left end on a radius of 5 has its left end below the circle's
// widest point, and the profile bent down to it strays far more than its right end misses.
TEST(ArcDrawnMiss, IsTheLargestDistanceOfTheDrawnProfileFromTheSketchCircle)
{
    struct Case
    {
        const char* name;
        double L, D1, D2, Dm, R;
        double endMiss; // of the right end alone, the figure named before
    };
    const Case cases[] = {
        // centre (3, 14): the right end (8, 18) lies sqrt(41) - 5 off
        {"rise 9 on R 5", 8, 20, 36, 38, 5, std::sqrt(41.0) - 5},
        // centre (6, 12): the right end (10, 12 + sqrt 84 + 0.05)
        {"a right end a little off", 10, 40, 2 * (12 + std::sqrt(84.0)) + 0.1, 44, 10, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationState s = Cutter(CutterKind::Prismatic, 10, 0, 0, c.D1);
        AddArc(s, c.L, c.R, Sym(c.D1), Sym(c.D2), Sym(c.Dm), SegmentKind::ConvexArc);
        const SketchCircle circle = SketchCircleOf(c.D1, c.Dm, c.R, false);
        if (c.endMiss > 0) {
            EXPECT_NEAR(circle.Miss(c.L, c.D2 / 2), c.endMiss, 1e-12);
        }
        // the drawn profile read between its points, ten readings to each stretch
        const std::vector<ProfilePoint> points = ProfileCoordinates(s);
        double drawn = 0;
        for (std::size_t k = 0; k + 1 < points.size(); ++k)
            for (int f = 0; f <= 10; ++f) {
                const double t = f / 10.0;
                drawn = std::max(
                    drawn, circle.Miss(points[k].x + (points[k + 1].x - points[k].x) * t,
                                       points[k].partRadius +
                                           (points[k + 1].partRadius - points[k].partRadius) * t));
            }
        const DesignCheckResults checks = CheckDesign(s);
        ASSERT_EQ(checks.arcMisses.size(), 1u);
        EXPECT_NEAR(checks.arcMisses[0].distance, drawn, 1e-3);
        EXPECT_EQ(ArcDrawnMiss(s, 1), checks.arcMisses[0].distance);
        EXPECT_GE(checks.arcMisses[0].distance, circle.Miss(c.L, c.D2 / 2));
        if (c.endMiss > 0) {
            EXPECT_GT(checks.arcMisses[0].distance, c.endMiss + 1.5);
        }
    }
}
