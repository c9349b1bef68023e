/*
 * Builds designs of form cutters in code, lays out their drawing sheets and checks the result as
 * geometry and as written text. A profile function fills a CalculationState, Calculated runs the
 * calculation on it, WithBody may add a body with extra edges, and the finished state goes with
 * its ProfileCoordinates to CutterSheetOf or DrawingSheetsOf. The tests then read the sheet's
 * texts, lines and profile points and compare them with values worked out again from the same
 * state. Two tables, Cases and BodyCases, supply the designs that most checks loop over, so a new
 * row there widens several tests at once.
 */
#include "drawing/CutterSheet.h"
#include "core/AxialTolerances.h"
#include "core/CutterBody.h"
#include "core/CutterParameters.h"
#include "core/DepthToleranceCheck.h"
#include "core/DesignCheckTexts.h"
#include "core/NumericEntry.h"
#include "core/ProfileCoordinates.h"
#include "core/ResultsTexts.h"
#include "drawing/ProfileDxf.h"
#include "drawing/SheetParts.h"
#include "drawing/TemplateSheets.h"
#include "drawing/ViewDimensions.h"

#include "core/ProfileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>

using namespace core;
using namespace profile;

namespace {

void AddSteppedShaft(CalculationState& s)
{
    // The segment lengths have to add up to Lmax: 12 + 10 + 14 + 14 + 10 = 60. The largest
    // diameter, 44 on the arc, stays under Dmax.
    s.Lmax = 60;
    s.Dmax = 50;
    AddCylinder(s, 12, Tol(30, 0, -0.05));
    AddCone(s, 10, Tol(30, 0, -0.05), Tol(40, 0, -0.4));
    AddCylinder(s, 14, Tol(40, 0, -0.4));
    AddArc(s, 14, 10, Tol(40, 0, -0.4), Tol(36, 0, -0.4), Tol(44, 0, -0.4));
    AddCylinder(s, 10, Tol(32, 0, -0.4));
}

// A part of 5 mm: three collars.
void AddFiveMillimetrePart(CalculationState& s)
{
    // 2 + 1 + 2 = 5, the whole of Lmax, with a middle collar of 1 mm that leaves very little room
    // for its dimension.
    s.Lmax = 5;
    s.Dmax = 30;
    AddCylinder(s, 2, Tol(20, 0, -0.05));
    AddCylinder(s, 1, Tol(24, 0, -0.1));
    AddCylinder(s, 2, Tol(20, 0, -0.05));
}

// A part of 6 m: a long shaft with two steps.
void AddSixMetrePart(CalculationState& s)
{
    // 3 x 2000 = 6000. At 1:10 this would still be 600 mm long, so the sheet needs a stronger
    // reduction.
    s.Lmax = 6000;
    s.Dmax = 120;
    AddCylinder(s, 2000, Tol(100, 0, -0.2));
    AddCylinder(s, 2000, Tol(110, 0, -0.5));
    AddCylinder(s, 2000, Tol(100, 0, -0.2));
}

// Every diameter in the same zone: the step tolerances come out at or just below zero.
void AddSameZones(CalculationState& s)
{
    // The nominals 30, 40 and 36 differ while the deviations 0 and -0.1 are the same throughout,
    // so no diameter has a wider zone than the others from which a step could take its tolerance.
    s.Lmax = 30;
    s.Dmax = 50;
    AddCylinder(s, 10, Tol(30, 0, -0.1));
    AddCylinder(s, 10, Tol(40, 0, -0.1));
    AddCylinder(s, 10, Tol(36, 0, -0.1));
}

// Runs the calculation in the order it depends on: reset first, because it would wipe later
// settings, then kind, angles and radius, then the cutter heights, then the profile, and
// CalculateCutter once all of that is in place. The dimensioning systems come last and are applied
// to the finished rows. The state is returned by value, so tests can change or extend their copy
// freely.
CalculationState Calculated(CutterKind kind, void (*profile)(CalculationState&), double Rmax = 40)
{
    CalculationState s;
    ResetState(s);
    s.CutterKind = kind;
    s.gamma = 15;
    s.alfa = 10;
    // A prismatic cutter gets 0 whatever the caller passes, so the default of 40 does no harm when
    // a prismatic case leaves the argument out.
    s.Rmax = kind == CutterKind::Circular ? Rmax : 0;
    ComputeCutterHeights(s);
    profile(s);
    CalculateCutter(s);
    // The three systems take turns over the rows so that one design shows every way of writing a
    // length. Five segments get Open, Enveloping, Enveloped, Open, Enveloping.
    const DimensioningSystem systems[] = {DimensioningSystem::Open, DimensioningSystem::Enveloping,
                                          DimensioningSystem::Enveloped};
    // Rows count from 1. The loop below does not touch AxialRow itself: i just picks the system,
    // and the move to the next row is left to ApplyDimensioningSystem.
    s.AxialRow = 1;
    for (int i = 1; i <= s.SegmentCount; ++i)
        ApplyDimensioningSystem(s, systems[(i - 1) % 3]);
    return s;
}

// One design without a body: what to calculate and the label that names it in a failure message.
struct Case
{
    const char* name;
    CutterKind kind;
    void (*profile)(CalculationState&);
    // Has an effect for circular cutters alone; Calculated replaces it with 0 for prismatic ones.
    double Rmax;
};

// Chosen for the extremes of the layout: an ordinary shaft, many segments, a very small part, a
// very long one, and one whose depths lose their tolerance. The first two profiles appear as both
// kinds of cutter.
const Case Cases[] = {
    {"the guide's shaft, circular", CutterKind::Circular, &AddSteppedShaft, 40},
    {"the guide's shaft, prismatic", CutterKind::Prismatic, &AddSteppedShaft, 0},
    {"twenty segments, circular", CutterKind::Circular, &AddTwentySegmentProfile, 40},
    {"twenty segments, prismatic", CutterKind::Prismatic, &AddTwentySegmentProfile, 0},
    {"a 5 mm part", CutterKind::Prismatic, &AddFiveMillimetrePart, 0},
    {"a 6 m part", CutterKind::Circular, &AddSixMetrePart, 80},
    {"diameters of one zone", CutterKind::Circular, &AddSameZones, 40},
};

// Shared by the sheets of these tests. The file name without its extension shows up as the item's
// designation, "shaft", and as "shaft.01" and "shaft.02" on the gauge sheets. The last braces are
// left empty so that the sheet falls back to its default material and requirements, which the
// title block test expects.
const drawing::SheetDocument Document{
    {"shaft.fcut", "2026-12-26", "9.9"},
    {"Петров", "Сидоров", "Орлов", "Зайцев", "Волков", "ООО «Инструмент»", ""},
    {}};

// Joins a size and its deviations without a separator, so 12 with a lower deviation of -0.05 reads
// "12-0,05". The expected strings in the tests are put together the same way.
std::vector<std::string> TextsOf(const drawing::CutterSheet& sheet)
{
    std::vector<std::string> texts;
    for (const drawing::SheetText& t : sheet.texts)
        texts.push_back(t.text + t.upper + t.lower);
    return texts;
}

// Compares whole texts, not parts of them: "12" is not found in a sheet that holds just "12±0,1".
// That is what lets the tests tell a bare size from one with a tolerance.
bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Whether any point of the segment, sampled every 0.05 mm, lies strictly inside the box: an
// independent count of what the layout's own check finds.
bool SampledCrossing(const drawing::SheetBox& b, drawing::SheetPoint p, drawing::SheetPoint q)
{
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    // At least two steps, so both ends and the middle are tested even for a segment of zero
    // length. A 10 mm line gets about 200 steps.
    const int n = std::max(2, static_cast<int>(length / 0.05));
    for (int k = 0; k <= n; ++k) {
        const double x = p.x + (q.x - p.x) * k / n, y = p.y + (q.y - p.y) * k / n;
        // The margin of 1e-6 lets a line run along the edge of a box or touch it without counting
        // as a crossing.
        if (x > b.left + 1e-6 && x < b.right - 1e-6 && y > b.bottom + 1e-6 && y < b.top - 1e-6)
            return true;
    }
    return false;
}

// Designs whose cutters carry extra edges beyond the part's ends and their bodies.
struct BodyCase
{
    const char* name;
    CutterKind kind;
    void (*profile)(CalculationState&);
    double Rmax;
    // Kept as text because they go into DesignBody as typed entries; the tests read them back with
    // std::stod, so they need a decimal point and not a comma. A width of "0" means no edge on
    // that side.
    const char *leftWidth, *leftAngle, *rightWidth, *rightAngle;
};

// Besides ordinary edges the rows cover an angle of 0, where the edge runs parallel to the axis, a
// width below 1 mm, and a side without an edge.
const BodyCase BodyCases[] = {
    {"the guide's shaft with edges, circular", CutterKind::Circular, &AddSteppedShaft, 40, "3",
     "30", "2", "45"},
    {"the guide's shaft with edges, prismatic", CutterKind::Prismatic, &AddSteppedShaft, 0, "1.5",
     "0", "4", "20"},
    {"a 5 mm part with narrow edges", CutterKind::Prismatic, &AddFiveMillimetrePart, 0, "0.5", "45",
     "1", "15"},
    {"one zone with edges, prismatic", CutterKind::Prismatic, &AddSameZones, 0, "2", "45", "2.5",
     "10"},
    {"an edge on the right only", CutterKind::Circular, &AddSameZones, 40, "0", "45", "6", "60"},
    // its bore's size found no room in the end view at any scale, and the profile fell back to
    // the smallest scale with it
    {"twenty segments with edges, circular", CutterKind::Circular, &AddTwentySegmentProfile, 40,
     "2", "45", "2", "45"},
};

// Designs the body on top of a finished calculation, since DesignCutterBody works on the state
// that Calculated returns and leaves its results in s.Body. A refusal is reported with its field
// and text but does not stop the test.
CalculationState WithBody(const BodyCase& c)
{
    CalculationState s = Calculated(c.kind, c.profile, c.Rmax);
    DesignBody body;
    body.leftEdgeWidth = c.leftWidth;
    body.leftEdgeAngle = c.leftAngle;
    body.rightEdgeWidth = c.rightWidth;
    body.rightEdgeAngle = c.rightAngle;
    const std::optional<BodyRefusal> refusal = DesignCutterBody(s, body);
    // The message reads the refusal after asking whether there is one, because an empty optional
    // must not be dereferenced.
    EXPECT_FALSE(refusal.has_value()) << (refusal ? refusal->field + ": " + refusal->text : "");
    return s;
}

// Checks every sheet of the set twice over: by the layout's own SheetFaults, then by comparing the
// boxes here without relying on it. An ASSERT that fails leaves this function but not the calling
// test, which goes on with its next design.
void ExpectReadable(const CalculationState& s)
{
    for (const drawing::CutterSheet& sheet :
         drawing::DrawingSheetsOf(s, ProfileCoordinates(s), Document)) {
        // The last text serves as the sheet's label in a failure; the test for empty protects
        // back().
        SCOPED_TRACE(sheet.texts.empty() ? "" : sheet.texts.back().text);
        EXPECT_EQ(drawing::SheetFaults(sheet), std::vector<std::string>{});
        // a sheet that fell back to no view at all would be readable and useless
        ASSERT_GE(sheet.profile.size(), 2u);
        ASSERT_GT(sheet.texts.size(), 20u);
        // Each pair of texts is compared once, since the inner loop starts at j + 1. Starting at j
        // would report every text as overlapping itself.
        for (std::size_t j = 0; j < sheet.texts.size(); ++j) {
            const drawing::SheetBox a = sheet.texts[j].Box();
            // The left side has a limit of its own, FrameLeft, while the other three sides share
            // FrameMargin.
            EXPECT_GT(a.left, drawing::FrameLeft) << sheet.texts[j].text;
            EXPECT_LT(a.right, sheet.width - drawing::FrameMargin) << sheet.texts[j].text;
            EXPECT_GT(a.bottom, drawing::FrameMargin) << sheet.texts[j].text;
            EXPECT_LT(a.top, sheet.height - drawing::FrameMargin) << sheet.texts[j].text;
            for (std::size_t k = j + 1; k < sheet.texts.size(); ++k)
                EXPECT_FALSE(a.Overlaps(sheet.texts[k].Box()))
                    << sheet.texts[j].text << " / " << sheet.texts[k].text;
            for (const drawing::SheetLine& line : sheet.lines)
                EXPECT_FALSE(SampledCrossing(a, line.a, line.b)) << sheet.texts[j].text;
            // The profile is a chain of points and not part of sheet.lines, so its segments are
            // formed from neighbouring points and tested separately.
            for (std::size_t k = 1; k < sheet.profile.size(); ++k)
                EXPECT_FALSE(SampledCrossing(a, sheet.profile[k - 1], sheet.profile[k]))
                    << sheet.texts[j].text;
        }
    }
}

TEST(DrawingSheets, NoTextMeetsAnotherTextALineOrTheFrameOnAnySheetOfTheSet)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        ExpectReadable(Calculated(c.kind, c.profile, c.Rmax));
    }
    for (const BodyCase& c : BodyCases) {
        SCOPED_TRACE(c.name);
        ExpectReadable(WithBody(c));
    }
}

// The end view takes a smaller scale of its own where its texts find no room, so the profile
// keeps the scale the part's size allows.
TEST(DrawingSheets, TheEndViewGivesWayToTheProfilesScale)
{
    for (const BodyCase& c : BodyCases) {
        SCOPED_TRACE(c.name);
        const CalculationState s = WithBody(c);
        const drawing::CutterSheet withBody =
            drawing::CutterSheetOf(s, ProfileCoordinates(s), Document);
        // The same design without DesignCutterBody, so that the body is the one difference between
        // the two scales compared.
        const CalculationState bare = Calculated(c.kind, c.profile, c.Rmax);
        const drawing::CutterSheet withoutBody =
            drawing::CutterSheetOf(bare, ProfileCoordinates(bare), Document);
        // the extra edges may widen the section a little, never to a reduction of a part that
        // is drawn enlarged without them
        if (withoutBody.scale > 1) {
            // Scale is sheet length over real length, so 1 is full size. A part drawn at 2:1
            // without its body may drop to 1:1 with it, but not to 1:2.
            EXPECT_GE(withBody.scale, 1) << withBody.scaleText;
        }
    }
}

// The texts whose box's middle lies within the span of x, below (or above) the level.
std::vector<std::string> TextsBetween(const drawing::CutterSheet& sheet, double left, double right,
                                      double level, bool below)
{
    std::vector<std::string> found;
    for (const drawing::SheetText& t : sheet.texts) {
        const drawing::SheetBox b = t.Box();
        const double middle = (b.left + b.right) / 2;
        // The whole box has to clear the level: a text that straddles it counts neither as below
        // nor as above.
        if (middle > left - 1e-9 && middle < right + 1e-9 &&
            (below ? b.top < level : b.bottom > level))
            found.push_back(t.text + t.upper + t.lower);
    }
    return found;
}

// Works out where each edge must end from its width, angle and the sheet's scale, looks for that
// contour line, and widens leftmost and rightmost as it goes. These two then identify the bottom
// line of the section, below which the overall width has to be written.
TEST(DrawingSheets, TheExtraEdgesAreDrawnBeyondThePartsEndsWithTheirWidthsAnglesAndTheOverallWidth)
{
    // Degrees to radians; acos(-1) is pi.
    const double rad = std::acos(-1.0) / 180;
    for (const BodyCase& c : BodyCases) {
        SCOPED_TRACE(c.name);
        const CalculationState s = WithBody(c);
        const drawing::CutterSheet sheet =
            drawing::CutterSheetOf(s, ProfileCoordinates(s), Document);
        ASSERT_GE(sheet.profile.size(), 2u);
        const double k = sheet.scale;
        const std::vector<std::string> texts = TextsOf(sheet);
        // Lets one loop handle both ends: direction is -1 for the left edge and 1 for the right,
        // and turns the width into a shift along x.
        struct Side
        {
            drawing::SheetPoint end;
            double width, angle;
            int direction;
        };
        const Side sides[] = {
            {sheet.profile.front(), std::stod(c.leftWidth), std::stod(c.leftAngle), -1},
            {sheet.profile.back(), std::stod(c.rightWidth), std::stod(c.rightAngle), 1}};
        double leftmost = sheet.profile.front().x, rightmost = sheet.profile.back().x;
        for (const Side& side : sides) {
            // Without an edge the profile's own end remains the outermost point on this side.
            if (side.width == 0)
                continue;
            // the edge's contour from the profile's end, outwards and deeper at its angle
            const drawing::SheetPoint outer{side.end.x + side.direction * side.width * k,
                                            side.end.y -
                                                side.width * std::tan(side.angle * rad) * k};
            // At scale 1, a left edge of width 3 at 30 degrees ends 3 to the left and 3 x tan 30 =
            // 1.732 below the profile's end. At 0 degrees the line is level.
            const bool drawn = std::any_of(
                sheet.lines.begin(), sheet.lines.end(), [&](const drawing::SheetLine& l) {
                    const auto near = [](drawing::SheetPoint p, drawing::SheetPoint q) {
                        return std::hypot(p.x - q.x, p.y - q.y) < 1e-6;
                    };
                    // The line may be stored in either direction, so both pairings of its ends
                    // count.
                    return l.layer == drawing::SheetLayer::Contour &&
                           ((near(l.a, side.end) && near(l.b, outer)) ||
                            (near(l.b, side.end) && near(l.a, outer)));
                });
            EXPECT_TRUE(drawn) << side.direction;
            leftmost = std::min(leftmost, outer.x);
            rightmost = std::max(rightmost, outer.x);
            // its width in the chain above the base, its angle to the axis
            EXPECT_TRUE(Has(texts, drawing::EskdNumber(side.width))) << side.width;
            // An equality and not a plain check, so that it works both ways: an angle above 0 must
            // be written, and an angle of 0 must not appear.
            EXPECT_EQ(Has(texts, drawing::AngleText(side.angle, 0)), side.angle > 0) << side.angle;
        }
        // the overall width below the whole section, between its end faces
        double lowest = 1e300;
        // Picks the level contour lines that reach exactly from leftmost to rightmost and lie
        // below the profile's start, and keeps the lowest of them. The start value of 1e300 is
        // above any sheet, so the first match replaces it.
        for (const drawing::SheetLine& l : sheet.lines)
            if (l.layer == drawing::SheetLayer::Contour &&
                std::abs(std::min(l.a.x, l.b.x) - leftmost) < 1e-6 &&
                std::abs(std::max(l.a.x, l.b.x) - rightmost) < 1e-6 && l.a.x >= leftmost - 1e-9 &&
                l.b.x <= rightmost + 1e-9 && l.a.x <= rightmost + 1e-9 &&
                l.b.x >= leftmost - 1e-9 && std::abs(l.a.y - l.b.y) < 1e-9 &&
                l.a.y < sheet.profile.front().y)
                lowest = std::min(lowest, l.a.y);
        // Both edge widths are added to the profile's width, for the first row 3 + profileWidth +
        // 2. A side without an edge adds 0.
        const double overall =
            std::stod(c.leftWidth) + s.Body.profileWidth + std::stod(c.rightWidth);
        EXPECT_NEAR(s.Body.overallWidth, overall, 1e-9);
        // The drawn distance is measured against the last profile point, as that is where the
        // contour ends, and multiplied by the scale; the written number below stays in real
        // millimetres.
        const double span = ProfileCoordinates(s).back().cutterX;
        EXPECT_NEAR(rightmost - leftmost,
                    (std::stod(c.leftWidth) + span + std::stod(c.rightWidth)) * k, 1e-6);
        // The span reaches 30 mm further to the right, so a number set beside a short dimension
        // line is found as well.
        EXPECT_TRUE(Has(TextsBetween(sheet, leftmost, rightmost + 30, lowest, true),
                        drawing::EskdNumber(overall)))
            << drawing::EskdNumber(overall);
    }
}

TEST(DrawingSheets, TheSheetIsAnEskdFormatAtAStandardScaleWithTheProfileTrueToIt)
{
    std::set<std::string> standard;
    for (const drawing::DrawingScale& scale : drawing::StandardScales())
        standard.insert(scale.text);
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const CalculationState s = Calculated(c.kind, c.profile, c.Rmax);
        const std::vector<ProfilePoint> points = ProfileCoordinates(s);
        const drawing::CutterSheet sheet = drawing::CutterSheetOf(s, points, Document);
        EXPECT_TRUE(standard.count(sheet.scaleText)) << sheet.scaleText;
        // Both formats lie on their long side. The sizes are whole numbers, so comparing them
        // exactly is sound.
        const bool a4 = sheet.width == 297 && sheet.height == 210;
        const bool a3 = sheet.width == 420 && sheet.height == 297;
        EXPECT_TRUE(a4 || a3) << sheet.width << " x " << sheet.height;
        // the profile is the cutter's at the scale the title block names
        ASSERT_GE(sheet.profile.size(), 2u);
        // Comparing the span with the last cutterX alone also requires the first profile point to
        // lie at 0.
        const double span = sheet.profile.back().x - sheet.profile.front().x;
        EXPECT_NEAR(span, points.back().cutterX * sheet.scale, 1e-9);
        EXPECT_TRUE(Has(TextsOf(sheet), sheet.scaleText));
    }
    // a 5 mm part is enlarged, a 6 m part reduced onto the sheet: neither at 1:10
    const CalculationState small = Calculated(CutterKind::Prismatic, &AddFiveMillimetrePart);
    // At 10:1 or more the 5 mm part is at least 50 mm wide on the sheet.
    EXPECT_GE(drawing::CutterSheetOf(small, ProfileCoordinates(small), Document).scale, 10);
    const CalculationState large = Calculated(CutterKind::Circular, &AddSixMetrePart, 80);
    const drawing::CutterSheet reduced =
        drawing::CutterSheetOf(large, ProfileCoordinates(large), Document);
    // At 1:10 the part would take 600 mm, more than the 420 mm of the larger format, so the scale
    // has to be below 0.1.
    EXPECT_LT(reduced.scale, 0.1);
    ASSERT_FALSE(reduced.profile.empty());
    EXPECT_LE(reduced.profile.back().x, reduced.width - drawing::FrameMargin);
}

TEST(DrawingSheets, EveryWidthAndDepthIsDimensionedAsEskdWritesItAndNoneAsPlusMinusZero)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const CalculationState s = Calculated(c.kind, c.profile, c.Rmax);
        const drawing::CutterSheet sheet =
            drawing::CutterSheetOf(s, ProfileCoordinates(s), Document);
        const std::vector<std::string> texts = TextsOf(sheet);
        for (const std::string& t : texts) {
            // Both searches give the same position for "±0,05" and both give npos when there is no
            // "±0", so equality holds. For "±0" alone the second finds nothing and the two differ.
            // The digit check further down casts to unsigned char because bytes of Cyrillic text
            // may be negative as char, which std::isdigit does not accept.
            EXPECT_EQ(t.find("±0"), t.find("±0,")) << t; // "±0,05" is a tolerance, "±0" is not
            // a number on the drawing has the decimal comma
            for (std::size_t k = 1; k + 1 < t.size(); ++k)
                EXPECT_FALSE(t[k] == '.' && std::isdigit(static_cast<unsigned char>(t[k - 1])) &&
                             std::isdigit(static_cast<unsigned char>(t[k + 1])))
                    << t;
        }
        const DepthToleranceCheck without = CheckDepthTolerances(s);
        // Steps are numbered from 1, like the segments.
        for (int k = 1; k <= s.StepCount; ++k) {
            if (s.StepP[k] == 0)
                continue; // the base itself
            const std::string depth = drawing::EskdNumber(s.StepP[k]);
            const bool marked = std::any_of(without.depths.begin(), without.depths.end(),
                                            [&](const auto& d) { return d.step == k; });
            // Three ways to write a depth, tried in this order: with a star if the check found no
            // room for its tolerance, bare if the part itself has no step there, and otherwise
            // with its tolerance. A depth of 4.5 with 0.05 becomes "4,5±0,05".
            if (marked)
                EXPECT_TRUE(Has(texts, depth + "*")) << depth;
            else if (s.PartStepDepth[k] == 0)
                EXPECT_TRUE(Has(texts, depth)) << depth;
            else
                EXPECT_TRUE(Has(texts, depth + "±" + drawing::EskdNumber(s.CutterStepTol[k])))
                    << depth;
        }
        // Lин with Tин: "±" for the open system, the one deviation of the others
        for (int i = 1; i <= s.SegmentCount; ++i) {
            const std::string length = drawing::EskdNumber(s.CutterLength[i]);
            const double tol = s.CutterLengthTol[i];
            // A tolerance that rounds to zero is left off, so the length stands alone. Otherwise
            // 12 with 0.1 in the open system reads "12±0,1", and 12 with -0.05 in another system
            // reads "12-0,05", the sign coming with the deviation.
            std::string expected = length;
            if (Round3(tol) != 0)
                expected += SystemOfRow(s, i) == DimensioningSystem::Open
                                ? "±" + drawing::EskdNumber(tol)
                                : drawing::EskdDeviation(tol);
            EXPECT_TRUE(Has(texts, expected)) << expected;
        }
    }
}

TEST(DrawingSheets, ADepthWithoutToleranceIsMarkedAndTheChecksNameItAndWhatWouldWidenIt)
{
    const CalculationState s = Calculated(CutterKind::Circular, &AddSameZones);
    const DepthToleranceCheck check = CheckDepthTolerances(s);
    // Stops here if the list is empty, since the loops below would then pass without checking
    // anything.
    ASSERT_FALSE(check.depths.empty());
    for (const DepthWithoutTolerance& d : check.depths) {
        // Rounded first, because a tolerance can come out as a tiny positive remainder that would
        // be written as zero.
        EXPECT_LE(Round3(s.CutterStepTol[d.step]), 0);
        // the part's diameter needs more than the reference's band and twice the angles' share
        EXPECT_GT(d.neededDiameterTolerance, 2 * s.RefHalfTol);
    }
    const DesignCheckTexts texts = DesignCheckTextsOf(s, CheckDesign(s));
    // The lines are joined into one string, so the searches below do not depend on which line a
    // message stands in.
    std::string page;
    for (const std::string& line : DesignCheckLines(texts))
        page += line + "\n";
    for (const DepthWithoutTolerance& d : check.depths)
        EXPECT_NE(page.find("T" + std::to_string(d.step)), std::string::npos) << page;
    EXPECT_NE(page.find("Tt ≤ 0"), std::string::npos) << page;
    EXPECT_NE(page.find("es − ei"), std::string::npos) << page;
    // a design whose tolerances all leave room says nothing of it
    const CalculationState shaft = Calculated(CutterKind::Circular, &AddSteppedShaft);
    EXPECT_TRUE(DepthToleranceNote(CheckDepthTolerances(shaft)).empty());
    // the drawing explains its mark
    const std::vector<std::string> sheet =
        TextsOf(drawing::CutterSheetOf(s, ProfileCoordinates(s), Document));
    // rfind with position 0 can match at the start alone, so this asks whether a text begins with
    // the words.
    EXPECT_TRUE(std::any_of(sheet.begin(), sheet.end(),
                            [](const std::string& t) { return t.rfind("* Глубина", 0) == 0; }));
}

// A size with its two deviations as numbers, and the three strings that must come out of them.
struct SizeCase
{
    double nominal, upper, lower;
    // Equal and opposite deviations belong in text itself, as "12±0,1". Otherwise they go to up
    // and down, and one that is zero is left empty.
    const char *text, *up, *down;
};

TEST(DrawingSheets, SizesAreWrittenWithTheDecimalCommaAndTheirDeviationsAsEskdWritesThem)
{
    // The last row shows rounding to three decimals in both parts: 4.1234 becomes 4,123 and 0.0125
    // becomes 0,013.
    const SizeCase cases[] = {
        {12, 0.1, -0.1, "12±0,1", "", ""},
        {12, 0, -0.05, "12", "", "-0,05"},
        {12, 0.043, 0, "12", "+0,043", ""},
        {30.5, 0.2, 0.1, "30,5", "+0,2", "+0,1"},
        {12, 0, 0, "12", "", ""},
        {12, 0.0004, -0.0004, "12", "", ""}, // rounds to nothing: no "±0"
        {4.1234, 0.0125, -0.0125, "4,123±0,013", "", ""},
    };
    for (const SizeCase& c : cases) {
        const drawing::SheetText t =
            drawing::SizeText({0, 0}, 3.5, false, c.nominal, c.upper, c.lower);
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ(t.upper, c.up) << c.text;
        EXPECT_EQ(t.lower, c.down) << c.text;
        // the deviations stand after the size, in the smaller type, the upper over the lower
        const std::vector<drawing::SheetText> pieces = drawing::TextPieces(t);
        // Piece 0 is the size itself, so the loop starts at 1 and does nothing for a size without
        // separate deviations.
        for (std::size_t k = 1; k < pieces.size(); ++k) {
            EXPECT_EQ(pieces[k].height, 2.5);
            EXPECT_GT(pieces[k].at.x, pieces[0].at.x + pieces[0].Length());
        }
        // Three pieces mean that both deviations are present, as in the row with 30.5. A larger y
        // is higher on the sheet.
        if (pieces.size() == 3) {
            EXPECT_GT(pieces[1].at.y, pieces[2].at.y);
        }
    }
}

TEST(DrawingSheets, TheTitleBlockIsFormOneWithTheItemThePeopleAndTheRequirements)
{
    const CalculationState circular = Calculated(CutterKind::Circular, &AddSteppedShaft);
    const drawing::CutterSheet sheet =
        drawing::CutterSheetOf(circular, ProfileCoordinates(circular), Document);
    const std::vector<std::string> texts = TextsOf(sheet);
    for (const char* expected : {"Резец фасонный",
                                 "круглый",
                                 "shaft",
                                 "Р6М5",
                                 "Разраб.",
                                 "Петров",
                                 "Пров.",
                                 "Сидоров",
                                 "Т. контр.",
                                 "Орлов",
                                 "Н. контр.",
                                 "Зайцев",
                                 "Утв.",
                                 "Волков",
                                 "ООО «Инструмент»",
                                 "Лист 1",
                                 "Листов 1",
                                 "Масштаб",
                                 "Масса",
                                 "Профиль контролировать по шаблону."})
        EXPECT_TRUE(Has(texts, expected)) << expected;
    // the block's outline: 185 x 55 in the frame's lower right corner
    const double r = sheet.width - 5, l = r - 185;
    // Looks for one contour line with exactly these ends, in either direction. An outline drawn in
    // several shorter pieces would not match.
    const auto hasLine = [&](drawing::SheetPoint a, drawing::SheetPoint b) {
        return std::any_of(sheet.lines.begin(), sheet.lines.end(), [&](const auto& line) {
            return line.layer == drawing::SheetLayer::Contour &&
                   ((line.a == a && line.b == b) || (line.a == b && line.b == a));
        });
    };
    // On a sheet 297 wide the frame's right side r is 292 and the block's left side l is 107;
    // upwards the block runs from 5 to 60. The last check covers the bottom of the frame, which
    // starts at 20 because the left margin is wider.
    EXPECT_TRUE(hasLine({l, 5}, {l, 60}));
    EXPECT_TRUE(hasLine({l, 60}, {r, 60}));
    EXPECT_TRUE(hasLine({20, 5}, {r, 5}));
    // the requirements are numbered and stand above the block
    for (const drawing::SheetText& t : sheet.texts)
        if (t.text == "1." || t.text == "5.") {
            EXPECT_GT(t.Box().bottom, 60);
        }
    // The loop above passes if neither number is on the sheet, so their presence is checked
    // separately.
    EXPECT_TRUE(Has(texts, "1.") && Has(texts, "5."));

    const CalculationState prismatic = Calculated(CutterKind::Prismatic, &AddSteppedShaft);
    // A copy, as Document is constant and shared. The user's own requirements replace the default
    // list instead of adding to it, which the last check of this test confirms.
    drawing::SheetDocument worded = Document;
    worded.texts = {"ФР-12.001", "Р18", {"Своё требование."}};
    const std::vector<std::string> own =
        TextsOf(drawing::CutterSheetOf(prismatic, ProfileCoordinates(prismatic), worded));
    for (const char* expected : {"призматический", "ФР-12.001", "Р18", "Своё требование."})
        EXPECT_TRUE(Has(own, expected)) << expected;
    EXPECT_FALSE(Has(own, "Профиль контролировать по шаблону."));
}

TEST(DrawingSheets, TheGaugesTakeHalfTheToleranceOfWhatTheyCheck)
{
    const CalculationState s = Calculated(CutterKind::Circular, &AddSteppedShaft);
    const std::vector<ProfilePoint> points = ProfileCoordinates(s);
    const std::vector<drawing::CutterSheet> sheets = drawing::DrawingSheetsOf(s, points, Document);
    // The order matters below: the cutter, then the gauge, then the counter-gauge. An ASSERT is
    // needed because sheets[1] and sheets[2] are read next.
    ASSERT_EQ(sheets.size(), 3u);
    const std::vector<std::string> gauge = TextsOf(sheets[1]), counter = TextsOf(sheets[2]);
    EXPECT_TRUE(Has(gauge, "Шаблон") && Has(gauge, "shaft.01"));
    EXPECT_TRUE(Has(counter, "Контршаблон") && Has(counter, "shaft.02"));
    for (int k = 1; k <= s.StepCount; ++k) {
        if (s.StepP[k] == 0 || s.PartStepDepth[k] == 0)
            continue;
        const std::string depth = drawing::EskdNumber(s.StepP[k]);
        // The gauge gets half of the cutter's step tolerance and the counter-gauge half of that
        // again: 0.08 on the cutter gives 0,04 and then 0,02.
        EXPECT_TRUE(Has(gauge, depth + "±" + drawing::EskdNumber(s.CutterStepTol[k] / 2))) << depth;
        EXPECT_TRUE(Has(counter, depth + "±" + drawing::EskdNumber(s.CutterStepTol[k] / 4)))
            << depth;
    }
    // a width at the middle of the cutter's band, to a quarter of the band either way
    for (int i = 1; i <= s.SegmentCount; ++i) {
        // The tolerance may carry a sign, so its size is taken first. In the open system it
        // applies both ways and the band is twice as wide: ±0.1 is a band of 0.2, while a single
        // deviation of -0.1 is a band of 0.1.
        const double tol = std::abs(s.CutterLengthTol[i]);
        const double band = SystemOfRow(s, i) == DimensioningSystem::Open ? 2 * tol : tol;
        const std::string middle = drawing::EskdNumber(MidToleranceCutterLength(s, i));
        // A cutter width of 12 with -0.1 lies between 11.9 and 12, so the gauge shows the middle
        // with a quarter of the band, "11,95±0,025". A quarter that rounds to zero is left off.
        const std::string text =
            Round3(band / 4) == 0 ? middle : middle + "±" + drawing::EskdNumber(band / 4);
        EXPECT_TRUE(Has(gauge, text)) << text;
    }
    // the DXF of a sheet holds its texts, the deviations as texts of their own
    const std::string dxf = drawing::DrawingDxf(sheets[1]);
    // Counts the TEXT entities by the group code 0 that opens an entity in DXF. Matching the code
    // as well keeps a text whose content is the word TEXT from being counted.
    std::size_t texts = 0;
    for (std::size_t at = dxf.find("\n0\nTEXT\n"); at != std::string::npos;
         at = dxf.find("\n0\nTEXT\n", at + 1))
        ++texts;
    // A size with deviations takes up to three pieces, so the pieces are summed and not the texts.
    std::size_t pieces = 0;
    for (const drawing::SheetText& t : sheets[1].texts)
        pieces += drawing::TextPieces(t).size();
    EXPECT_EQ(texts, pieces);
}

} // namespace
