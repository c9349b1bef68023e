#include "cad/DxfReading.h"
#include "core/CalculationState.h"
#include "core/ImportedDesign.h"
#include "core/ProfileCoordinates.h"
#include "core/ProfileImport.h"
#include "drawing/DesignRunOnCopy.h"
#include "drawing/ProfileDxf.h"
#include "files/DesignFile.h"
#include "support/DesignTexts.h"

#include <gtest/gtest.h>

#include <QDir>

#include <array>
#include <random>
#include <string>

using core::SegmentKind;
using design_texts::Segment;

namespace {

constexpr double Close = 1e-6; // mm

// The segment kind as the calculation's readers tell it from the values.
SegmentKind KindOf(const core::CalculationState& s, int i)
{
    if (s.R[i] != 0)
        return core::IsConcaveArc(s, i) ? SegmentKind::ConcaveArc : SegmentKind::ConvexArc;
    return s.D1[i].value == s.D2[i].value ? SegmentKind::Cylindrical : SegmentKind::Conical;
}

// The design run, its part.dxf written as the batch writes it and imported: the same segments
// as the run drew, the diameters in the middle of their zones.
void ExpectRoundTrip(const core::Design& design, const std::string& name)
{
    SCOPED_TRACE(name);
    const drawing::DesignRunOutcome run =
        drawing::RunDesignOnCopy(design, core::CalculationState{});
    ASSERT_FALSE(run.refusal) << run.refusal->text;
    const core::CalculationState& s = run.state;
    const std::string dxf = drawing::PartDxf(core::ProfileCoordinates(s));
    const cad::DxfReading reading = cad::ReadDxf(dxf);
    ASSERT_EQ(reading.refusal, "");
    const core::FoundProfile found = core::FindProfile(reading.drawing);
    ASSERT_EQ(found.refusal, "");
    EXPECT_EQ(found.axisY, 0);
    ASSERT_EQ(found.segments.size(), static_cast<std::size_t>(s.SegmentCount));
    double x = 0;
    for (int i = 1; i <= s.SegmentCount; ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        const core::FoundSegment& f = found.segments[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(f.kind, KindOf(s, i));
        EXPECT_NEAR(f.x, x, Close);
        EXPECT_NEAR(f.L, s.SegmentLength[i], Close);
        EXPECT_NEAR(f.D1, s.D1[i].value, Close);
        EXPECT_NEAR(f.D2, s.D2[i].value, Close);
        EXPECT_NEAR(f.Dm, s.Dm[i].value, Close);
        EXPECT_NEAR(f.R, s.R[i], Close);
        x += s.SegmentLength[i];
    }
    EXPECT_NEAR(found.Lmax, x, Close);
}

TEST(ImportRoundTrip, EveryExampleComesBackSegmentForSegment)
{
    const QDir examples(QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples"));
    const QStringList names = examples.entryList({QStringLiteral("*.fcut")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        const auto read = files::ReadDesignFile(examples.filePath(name), '.');
        ASSERT_TRUE(std::holds_alternative<core::Design>(read)) << name.toStdString();
        ExpectRoundTrip(std::get<core::Design>(read), name.toStdString());
    }
}

// Random designs of every kind of segment. An arc's ends and extreme lie on its circle at the
// legs of right triangles of whole sides, so that its texts are exact and the part's drawing
// holds it as one arc; one tolerance for the whole design moves every diameter alike, so that
// the middles of the zones lie on the circle too. Each segment starts on the previous one's end
// and inherits its deviations, as typing it would.
class RandomDesigns
{
public:
    explicit RandomDesigns(unsigned seed) : m_random(seed) {}

    core::Design Next()
    {
        core::Design d;
        const int count = Pick(1, 20);
        const std::string es = Text(Pick(0, 10) * 0.01), ei = Text(-Pick(1, 10) * 0.01);
        double radius = Pick(10, 30), largest = 2 * radius;
        std::vector<double> lengths;
        while (static_cast<int>(d.segments.size()) < count) {
            const int kind = Pick(1, 4);
            core::DesignSegment s;
            double L = 0, r2 = radius, extreme = radius;
            if (kind == 1) {
                s = Segment(SegmentKind::Cylindrical, {});
                L = Pick(1, 20) * 0.5;
            } else if (kind == 2) {
                s = Segment(SegmentKind::Conical, {});
                L = Pick(1, 20) * 0.5;
                r2 = radius + Pick(-8, 8) * 0.5;
                if (r2 < 1 || r2 == radius)
                    continue;
                s.D2 = Text(2 * r2);
            } else {
                // (leg along the axis, rise) of the circles of radius 5, 13 and 25
                struct Leg
                {
                    int along, rise;
                };
                static const std::vector<std::pair<int, std::vector<Leg>>> Circles{
                    {5, {{0, 0}, {3, 1}, {4, 2}, {5, 5}}},
                    {13, {{0, 0}, {5, 1}, {12, 8}, {13, 13}}},
                    {25, {{0, 0}, {7, 1}, {15, 5}, {20, 10}, {24, 18}, {25, 25}}},
                };
                const auto& [R, legs] = Circles[static_cast<std::size_t>(Pick(0, 2))];
                const Leg left =
                    legs[static_cast<std::size_t>(Pick(0, static_cast<int>(legs.size()) - 1))];
                const Leg right =
                    legs[static_cast<std::size_t>(Pick(0, static_cast<int>(legs.size()) - 1))];
                // an end at the circle's side, where its tangent stands upright, is drawn as
                // chords: the circle through it is found there only to the square root of the
                // rounding
                if (left.along + right.along == 0 || left.along == R || right.along == R)
                    continue;
                const bool convex = kind == 4;
                extreme = convex ? radius + left.rise : radius - left.rise;
                r2 = convex ? extreme - right.rise : extreme + right.rise;
                if (std::min(extreme, r2) < 1)
                    continue;
                s = Segment(convex ? SegmentKind::ConvexArc : SegmentKind::ConcaveArc, {});
                L = left.along + right.along;
                s.D2 = Text(2 * r2);
                s.R = Text(R);
                if (!(L == R && std::abs(radius - r2) == R))
                    s.Dm = Text(2 * extreme);
            }
            s.L = Text(L);
            s.D1 = Text(2 * radius);
            if (d.segments.empty()) {
                s.es1 = es;
                s.ei1 = ei;
            }
            if (s.D2) {
                s.es2 = es;
                s.ei2 = ei;
            }
            if (s.Dm) {
                s.esm = es;
                s.eim = ei;
            }
            lengths.push_back(L);
            largest = std::max({largest, 2 * r2, 2 * extreme});
            radius = r2;
            d.segments.push_back(s);
            d.axial.push_back(static_cast<core::DimensioningSystem>(Pick(0, 2)));
        }
        const core::PartLimits limits = core::FittingLimits(lengths, largest + 10);
        d.cutter = {Pick(0, 1) ? core::CutterKind::Prismatic : core::CutterKind::Circular,
                    "12",
                    "10",
                    std::nullopt,
                    limits.Lmax,
                    limits.Dmax};
        if (d.cutter.kind == core::CutterKind::Circular)
            d.cutter.Rmax = Text(largest + 40);
        return d;
    }

private:
    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    static std::string Text(double v) { return core::ImportedNumber(v); }
    std::mt19937 m_random;
};

TEST(ImportRoundTrip, RandomDesignsOfEveryKindComeBack)
{
    RandomDesigns designs(2026);
    int arcs = 0, cones = 0, cylinders = 0;
    for (int n = 0; n < 60; ++n) {
        const core::Design design = designs.Next();
        for (const core::DesignSegment& s : design.segments)
            (s.kind == SegmentKind::Cylindrical ? cylinders
             : s.kind == SegmentKind::Conical   ? cones
                                                : arcs)++;
        ExpectRoundTrip(design, "random design " + std::to_string(n));
    }
    // the set really holds every kind
    EXPECT_GT(arcs, 0);
    EXPECT_GT(cones, 0);
    EXPECT_GT(cylinders, 0);
}

} // namespace
