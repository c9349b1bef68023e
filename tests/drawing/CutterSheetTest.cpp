#include "drawing/CutterSheet.h"
#include "core/AxialTolerances.h"
#include "core/NumericEntry.h"
#include "core/ProfileCoordinates.h"
#include "drawing/ResultsPages.h"

#include "core/ProfileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace core;
using namespace profile;

namespace {

void AddSteppedShaft(CalculationState& s)
{
    s.Lmax = 60;
    s.Dmax = 50;
    AddCylinder(s, 12, Tol(30, 0, -0.05));
    AddCone(s, 10, Tol(30, 0, -0.05), Tol(40, 0, -0.4));
    AddCylinder(s, 14, Tol(40, 0, -0.4));
    AddArc(s, 14, 10, Tol(40, 0, -0.4), Tol(36, 0, -0.4), Tol(44, 0, -0.4));
    AddCylinder(s, 10, Tol(32, 0, -0.4));
}

// A short collar: the smallest profile, drawn at the largest scale.
void AddCollar(CalculationState& s)
{
    s.Lmax = 6;
    s.Dmax = 30;
    AddCylinder(s, 2, Tol(20, 0, -0.05));
    AddCylinder(s, 2, Tol(24, 0, -0.05));
    AddCylinder(s, 2, Tol(20, 0, -0.05));
}

CalculationState Calculated(CutterKind kind, void (*profile)(CalculationState&))
{
    CalculationState s;
    ResetState(s);
    s.CutterKind = kind;
    s.gamma = 15;
    s.alfa = 10;
    s.Rmax = kind == CutterKind::Circular ? 40 : 0;
    profile(s);
    CalculateCutter(s);
    const DimensioningSystem systems[] = {DimensioningSystem::Open, DimensioningSystem::Enveloping,
                                          DimensioningSystem::Enveloped};
    s.AxialRow = 1;
    for (int i = 1; i <= s.SegmentCount; ++i)
        ApplyDimensioningSystem(s, systems[(i - 1) % 3]);
    return s;
}

struct Case
{
    const char* name;
    CutterKind kind;
    void (*profile)(CalculationState&);
    const char* scale;
};

const Case Cases[] = {
    {"the guide's shaft, circular", CutterKind::Circular, &AddSteppedShaft, "2:1"},
    {"the guide's shaft, prismatic", CutterKind::Prismatic, &AddSteppedShaft, "2:1"},
    {"twenty segments, circular", CutterKind::Circular, &AddTwentySegmentProfile, "1:1"},
    {"twenty segments, prismatic", CutterKind::Prismatic, &AddTwentySegmentProfile, "1:1"},
    {"a collar", CutterKind::Prismatic, &AddCollar, "10:1"},
};

std::set<std::string> TextsOf(const drawing::CutterSheet& sheet)
{
    std::set<std::string> texts;
    for (const drawing::SheetText& t : sheet.texts)
        texts.insert(t.text);
    return texts;
}

TEST(CutterSheet, NoTwoTextsOverlapAndEveryTextStaysInsideTheFrame)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const CalculationState s = Calculated(c.kind, c.profile);
        const drawing::CutterSheet sheet =
            drawing::CutterSheetOf(s, ProfileCoordinates(s), {"shaft.fcut", "2026-12-26", "9.9"});
        EXPECT_EQ(sheet.scaleText, c.scale);
        ASSERT_GT(sheet.texts.size(), 10u);
        for (std::size_t j = 0; j < sheet.texts.size(); ++j) {
            const drawing::SheetBox a = sheet.texts[j].Box();
            EXPECT_GE(a.left, 20) << sheet.texts[j].text;
            EXPECT_LE(a.right, drawing::SheetWidth - 5) << sheet.texts[j].text;
            EXPECT_GE(a.bottom, 5) << sheet.texts[j].text;
            EXPECT_LE(a.top, drawing::SheetHeight - 5) << sheet.texts[j].text;
            for (std::size_t k = j + 1; k < sheet.texts.size(); ++k)
                EXPECT_FALSE(a.Overlaps(sheet.texts[k].Box()))
                    << sheet.texts[j].text << " / " << sheet.texts[k].text;
        }
    }
}

TEST(CutterSheet, DimensionsEveryDepthFromTheBaseAndEveryWidthAsPageFiveGivesIt)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const CalculationState s = Calculated(c.kind, c.profile);
        const drawing::CutterSheet sheet =
            drawing::CutterSheetOf(s, ProfileCoordinates(s), {"", "2026-12-26", "9.9"});
        const std::set<std::string> texts = TextsOf(sheet);
        for (int k = 1; k <= s.StepCount; ++k) {
            if (s.StepP[k] == 0)
                continue; // the base itself
            const std::string depth = RealToText(Round3(s.StepP[k])) + "±";
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
                return t.rfind(depth, 0) == 0;
            })) << depth;
        }
        // Lин with its Tин, "±" for the open system, as page "5" writes them
        const core::TextTable page5 = core::BuildResultsPages(s).axialLengths;
        for (std::size_t row = 1; row < page5.size(); ++row)
            EXPECT_TRUE(texts.count(page5[row][2] + page5[row][4]) ||
                        texts.count(page5[row][2] + "+" + page5[row][4]))
                << page5[row][2] << " " << page5[row][4];
        // two arrowheads for every dimension line
        std::set<double> depths;
        for (int k = 1; k <= s.StepCount; ++k)
            if (s.StepP[k] > 0)
                depths.insert(s.StepP[k]);
        EXPECT_EQ(sheet.arrows.size(), 2 * (depths.size() + s.SegmentCount));
        // the profile on the sheet is the cutter's at the scale, its base the top line
        const std::vector<ProfilePoint> points = ProfileCoordinates(s);
        const double span = sheet.profile.back().x - sheet.profile.front().x;
        EXPECT_NEAR(span, points.back().cutterX * sheet.scale, 1e-9);
    }
}

TEST(CutterSheet, TheTitleBlockNamesTheDesignTheCutterAndTheProgram)
{
    const CalculationState circular = Calculated(CutterKind::Circular, &AddSteppedShaft);
    std::set<std::string> texts = TextsOf(drawing::CutterSheetOf(
        circular, ProfileCoordinates(circular), {"shaft.fcut", "2026-12-26", "9.9"}));
    for (const char* expected :
         {"Чертеж резца", "Масштаб 2:1", "Файл: shaft.fcut", "Резец: круглый", "Дата: 2026-12-26",
          "γ = 15°", "α = 10°", "Rmax = 40 мм", "Lmax = 60 мм", "Dmax = 50 мм", "formcutter 9.9"})
        EXPECT_TRUE(texts.count(expected)) << expected;
    // a circular cutter's outer radius and the offsets of its rake face
    EXPECT_TRUE(texts.count("h = " + RealToText(Round3(circular.h)) + "±" +
                            RealToText(Round3(circular.Th)) + " — высота установки"));
    EXPECT_TRUE(texts.count("H = " + RealToText(Round3(circular.H)) + "±" +
                            RealToText(Round3(circular.TH)) + " — высота заточки"));

    const CalculationState prismatic = Calculated(CutterKind::Prismatic, &AddSteppedShaft);
    texts = TextsOf(drawing::CutterSheetOf(prismatic, ProfileCoordinates(prismatic),
                                           {"", "2026-12-26", "9.9"}, ','));
    for (const char* expected : {"Файл: без имени", "Резец: призматический",
                                 "γ = 15° — передний угол у базы", "α = 10° — задний угол у базы"})
        EXPECT_TRUE(texts.count(expected)) << expected;
    // the separator given
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find(',') != std::string::npos && t.find('.') == std::string::npos;
    }));
}

} // namespace
