#include "core/ProfileCoordinates.h"

#include "core/AngleFunctions.h"
#include "core/Arithmetic.h"
#include "core/AxialTolerances.h"
#include "core/CutterProfile.h"
#include "core/ResultsTexts.h"
#include "core/SketchCircle.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// A point of a stretch in the segment's own axial coordinate u (0 at its left end).
struct Sample
{
    double u = 0;
    double r = 0; // part radius
    double depth = 0;
};

// How far q lies off the line from a to b.
double OffChord(double ax, double ay, double bx, double by, double qx, double qy)
{
    const double dx = bx - ax, dy = by - ay;
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return std::hypot(qx - ax, qy - ay);
    return std::abs(dx * (qy - ay) - dy * (qx - ax)) / length;
}

class Points
{
public:
    Points(const CalculationState& s, std::vector<ProfilePoint>& out)
        : m_s(s), m_angles(ProfileAnglesOf(s)), m_out(out)
    {}

    void StartSegment(int segment, double x0, double cutterX0, double L, double width)
    {
        m_segment = segment;
        m_x0 = x0;
        m_cutterX0 = cutterX0;
        // the cutter's lengths stretch each segment along its axis as a whole
        m_stretch = L > 0 ? Finite(width / L) : 0.0;
    }

    Sample At(double u, double r) const
    {
        return {u, r, ProfileDepth(m_s, m_angles, RakeFaceDistance(m_s, m_angles, 2 * r))};
    }

    void Add(const Sample& p, bool node, bool partVertex = true, double bulge = 0)
    {
        const double cutterRadius =
            m_s.CutterKind == CutterKind::Circular ? Finite(m_s.Rmax - p.depth) : 0.0;
        const ProfilePoint point{m_segment, m_x0 + p.u, m_cutterX0 + p.u * m_stretch,
                                 p.r,       p.depth,    cutterRadius,
                                 node,      partVertex, bulge};
        // a segment that starts where the one before ended shares that point, and the edge
        // that leaves it is the new segment's
        if (!m_out.empty() && m_out.back().x == point.x &&
            m_out.back().partRadius == point.partRadius) {
            m_out.back().partBulge = bulge;
            return;
        }
        m_out.push_back(point);
    }

    // The points strictly between the samples at parameters t0 and t1 of a stretch, halving it
    // until the curve between any two keeps within the chord tolerance. `at` gives the sample of
    // a parameter. The curve is tried at three inner places of each interval: a curve of one
    // bend strays most near one of them.
    template <typename At>
    void Between(double t0, const Sample& a, double t1, const Sample& b, const At& at,
                 bool partVertex, int halvings = 0)
    {
        constexpr double Margin = 0.6; // what the three places can miss of the true largest
        const Sample mid = at((t0 + t1) / 2);
        bool straight = halvings >= MaxHalvings;
        if (!straight) {
            straight = true;
            for (double f : {0.25, 0.5, 0.75}) {
                const Sample q = f == 0.5 ? mid : at(t0 + (t1 - t0) * f);
                if (OffChord(a.u, a.r, b.u, b.r, q.u, q.r) > Margin * ChordTolerance ||
                    OffChord(a.u * m_stretch, a.depth, b.u * m_stretch, b.depth, q.u * m_stretch,
                             q.depth) > Margin * ChordTolerance) {
                    straight = false;
                    break;
                }
            }
        }
        if (straight)
            return;
        Between(t0, a, (t0 + t1) / 2, mid, at, partVertex, halvings + 1);
        Add(mid, false, partVertex);
        Between((t0 + t1) / 2, mid, t1, b, at, partVertex, halvings + 1);
    }

private:
    const CalculationState& m_s;
    ProfileAngles m_angles;
    std::vector<ProfilePoint>& m_out;
    int m_segment = 0;
    double m_x0 = 0;
    double m_cutterX0 = 0;
    double m_stretch = 1;
};

// One side of an arc, from its extreme at uc (radius rm) to an end at ue (radius re): the
// circle, bent by a straight correction where the end lies off it, kept between the two radii
// so that the profile runs one way between them.
struct ArcSide
{
    SketchCircle circle;
    double uc, rm, ue, re;
    double miss; // the end's radius less the circle's there

    bool WithinReach() const { return std::abs(ue - uc) <= circle.R; }
    bool Exact() const { return std::abs(miss) <= OnCircle && WithinReach(); }
    double CircleAt(double u) const
    {
        const double s = u - uc;
        const double rise = std::sqrt(std::max(0.0, circle.R * circle.R - s * s));
        return circle.concave ? circle.centreY - rise : circle.centreY + rise;
    }
    double RadiusAt(double u, double circleRadius) const
    {
        const double bent = ue == uc ? circleRadius : circleRadius + miss * (u - uc) / (ue - uc);
        return std::clamp(bent, std::min(rm, re), std::max(rm, re));
    }
};

void ArcSidePoints(Points& points, const ArcSide& side, const Sample& extreme, const Sample& end)
{
    const bool towardEnd = side.ue > side.uc;
    const Sample& first = towardEnd ? extreme : end;
    const Sample& last = towardEnd ? end : extreme;
    if (side.ue == side.uc)
        return;
    if (side.WithinReach()) {
        // by the angle from the extreme, so that the points close in where the circle turns
        // across the axis instead of where it runs along it
        const double R = side.circle.R;
        const double phiEnd = std::asin(std::clamp((side.ue - side.uc) / R, -1.0, 1.0));
        const auto at = [&](double phi) {
            const double u = side.uc + R * std::sin(phi);
            const double rise = R * std::cos(phi);
            const double circle =
                side.circle.concave ? side.circle.centreY - rise : side.circle.centreY + rise;
            return points.At(u, side.RadiusAt(u, circle));
        };
        const bool exact = side.Exact();
        if (towardEnd)
            points.Between(0, first, phiEnd, last, at, !exact);
        else
            points.Between(phiEnd, first, 0, last, at, !exact);
        return;
    }
    const auto at = [&](double u) { return points.At(u, side.RadiusAt(u, side.CircleAt(u))); };
    points.Between(first.u, first, last.u, last, at, true);
}

// The bulge of an arc of the circle over the angle from the extreme to an end, travelled left
// to right: a convex arc passes over its chord, clockwise.
double BulgeOf(const ArcSide& side)
{
    const double phi = std::asin(std::clamp(std::abs(side.ue - side.uc) / side.circle.R, 0.0, 1.0));
    return (side.circle.concave ? 1.0 : -1.0) * std::tan(phi / 4);
}

} // namespace

double MidToleranceCutterLength(const CalculationState& s, int i)
{
    // the open system's band is symmetric about Lин; the other two lie on one side of it
    if (SystemOfRow(s, i) == DimensioningSystem::Open)
        return s.CutterLength[i];
    return s.CutterLength[i] + s.CutterLengthTol[i] / 2;
}

std::vector<ProfilePoint> ProfileCoordinates(const CalculationState& s)
{
    std::vector<ProfilePoint> out;
    Points points(s, out);
    double x0 = 0, cutterX0 = 0;
    for (int i = 1; i <= s.SegmentCount; ++i) {
        const double L = s.SegmentLength[i];
        const double D1 = s.D1[i].value, D2 = s.D2[i].value, Dm = s.Dm[i].value, R = s.R[i];
        const double width = MidToleranceCutterLength(s, i);
        points.StartSegment(i, x0, cutterX0, L, width);
        const Sample left = points.At(0, D1 / 2), right = points.At(L, D2 / 2);
        if (!IsCircularArc(s, i)) {
            points.Add(left, true);
            // a cone of no length is a face: its two ends are all there is
            if (D1 != D2 && L > 0) {
                const auto at = [&](double u) {
                    return points.At(u, (D1 + (D2 - D1) * u / L) / 2);
                };
                // on the part they lie on its straight line: a drawing of it has the ends only,
                // so that a vertex there is a segment's boundary
                points.Between(0, left, L, right, at, false);
            }
        } else {
            SketchCircle circle = SketchCircleOf(D1, Dm, R, IsConcaveArc(s, i));
            const double uc = std::clamp(circle.extremeAt, 0.0, L);
            const ArcSide leftSide{circle, uc, Dm / 2, 0, D1 / 2, 0};
            const ArcSide rightSide{circle, uc, Dm / 2, L, D2 / 2, 0};
            const ArcSide bentLeft{circle, uc, Dm / 2, 0, D1 / 2, D1 / 2 - leftSide.CircleAt(0)};
            const ArcSide bentRight{circle, uc, Dm / 2, L, D2 / 2, D2 / 2 - rightSide.CircleAt(L)};
            const bool extremeNode = Dm != D1 && Dm != D2;
            const bool extremeInside = uc > 0 && uc < L;
            const Sample extreme = extremeNode     ? points.At(uc, Dm / 2)
                                   : extremeInside ? points.At(uc, bentRight.CircleAt(uc))
                                                   : (uc <= 0 ? left : right);
            points.Add(left, true, true, uc > 0 && bentLeft.Exact() ? BulgeOf(bentLeft) : 0.0);
            if (uc > 0)
                ArcSidePoints(points, bentLeft, extreme, left);
            // the extreme where the circle cannot be met is at the left end, as in the sketch
            const double rightBulge = uc < L && bentRight.Exact() ? BulgeOf(bentRight) : 0.0;
            if (extremeNode || extremeInside)
                points.Add(extreme, extremeNode, true, rightBulge);
            else if (uc <= 0)
                out.back().partBulge = rightBulge;
            ArcSidePoints(points, bentRight, extreme, right);
        }
        x0 += L;
        cutterX0 += width;
        points.Add(right, true);
    }
    return out;
}

} // namespace core
