#include "core/ImportedDesign.h"
#include "drawing/DesignRunOnCopy.h"

#include <gtest/gtest.h>

using core::FoundSegment;
using core::SegmentKind;

namespace {

core::FoundProfile Profile(std::vector<FoundSegment> segments)
{
    core::FoundProfile p;
    double x = 0;
    for (FoundSegment& s : segments) {
        s.x = x;
        x += s.L;
    }
    p.segments = std::move(segments);
    return p;
}

// a cylinder, a cone from its end, a convex quarter arc, a concave arc with its extreme inside
const core::FoundProfile Stepped = Profile({
    {SegmentKind::Cylindrical, 0, 10, 30, 30, 30, 0, {}},
    {SegmentKind::Conical, 0, 5, 30, 40.0000000004, 30, 0, {}},
    {SegmentKind::ConvexArc, 0, 5, 40, 30, 40, 5, {}},
    {SegmentKind::ConcaveArc, 0, 8, 30, 30, 22, 5, {}},
});

core::DesignCutter Cutter()
{
    return {core::CutterKind::Prismatic, "12", "8", std::nullopt, "", ""};
}

TEST(ImportedDesign, HoldsWhatTheInputAsksAndLeavesWhatItTakes)
{
    const auto made = core::DesignOfProfile(Stepped, Cutter(), {"", "0.05", "-0.05"});
    ASSERT_TRUE(std::holds_alternative<core::Design>(made)) << std::get<std::string>(made);
    const core::Design& d = std::get<core::Design>(made);
    ASSERT_EQ(d.segments.size(), 4u);
    // the first diameter asks its deviations; a diameter starting on the last end takes them
    EXPECT_EQ(d.segments[0].es1, "0.05");
    EXPECT_EQ(d.segments[1].es1, std::nullopt);
    // the CAD program's dust is rounded off
    EXPECT_EQ(d.segments[1].D2, "40");
    EXPECT_EQ(d.segments[1].es2, "0.05");
    // a quarter arc takes its extreme from an end; another arc asks it
    EXPECT_EQ(d.segments[2].Dm, std::nullopt);
    EXPECT_EQ(d.segments[3].Dm, "22");
    EXPECT_EQ(d.segments[3].R, "5");
    EXPECT_EQ(d.cutter.Lmax, "28");
    EXPECT_EQ(d.cutter.Dmax, "40");
    EXPECT_EQ(d.axial.size(), 4u);
    // and the calculation runs it as typed
    const drawing::DesignRunOutcome run = drawing::RunDesignOnCopy(d, core::CalculationState{});
    EXPECT_FALSE(run.refusal) << run.refusal->text;
}

TEST(ImportedDesign, AClassGivesEachDiameterItsOwnDeviations)
{
    const auto made = core::DesignOfProfile(Stepped, Cutter(), {"h12", "", ""});
    ASSERT_TRUE(std::holds_alternative<core::Design>(made));
    const core::Design& d = std::get<core::Design>(made);
    // h12: 0 / -0.21 from 18 to 30 mm, 0 / -0.25 from 30 to 50 mm
    EXPECT_EQ(d.segments[0].fit1, "h12");
    EXPECT_EQ(d.segments[0].es1, "0");
    EXPECT_EQ(d.segments[0].ei1, "-0.21");
    EXPECT_EQ(d.segments[1].ei2, "-0.25");
    EXPECT_EQ(d.segments[1].fit2, "h12");
}

TEST(ImportedDesign, AToleranceThatIsNoneIsRefused)
{
    struct Case
    {
        const char* name;
        core::ImportTolerance tolerance;
        const char* because;
    };
    const Case cases[] = {
        {"no class", {"q5", "", ""}, "Внимание"},
        {"ei above es", {"", "-0.1", "0.1"}, "ei не может быть больше или равно es"},
        {"not numbers", {"", "a", "b"}, "числами"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = core::DesignOfProfile(Stepped, Cutter(), c.tolerance);
        ASSERT_TRUE(std::holds_alternative<std::string>(made));
        EXPECT_NE(std::get<std::string>(made).find(c.because), std::string::npos)
            << std::get<std::string>(made);
    }
}

} // namespace
