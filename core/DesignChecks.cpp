#include "core/DesignChecks.h"

#include "core/AngleFunctions.h"
#include "core/Arithmetic.h"
#include "core/BodyChecks.h"
#include "core/CutterProfile.h"
#include "core/ProfileCoordinates.h"
#include "core/SketchCircle.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace core {

namespace {

double ToDegrees(double radians)
{
    return static_cast<double>(radians * 180 / Pi);
}

// A straight edge between different ends: a cone, or an arc of no radius. A cone whose ends are
// equal cuts as a cylinder: nothing to check on it.
bool IsCone(const CalculationState& s, int i)
{
    return s.Kind[i] != SegmentKind::None && !IsCircularArc(s, i) && s.D1[i].value != s.D2[i].value;
}

// The inclination at one end of the arc: the angle of the circle's radius to that end from the
// direction of the extreme point. An end at or beyond the circle's widest point across the axis
// means the arc ran through it, where its tangent stands across the axis; that holds too for an
// end straight across from the extreme, which lies on no slope of its own.
double InclinationAtEnd(double along, double towardExtreme)
{
    if (towardExtreme <= 0)
        return static_cast<double>(Pi / 2);
    return std::atan2(std::abs(along), towardExtreme);
}

// The angles' sines and cosines, taken once for all the depths a check finds.
double DepthWith(const CalculationState& s, const ProfileAngles& angles, double d)
{
    return ProfileDepth(s, angles, RakeFaceDistance(s, angles, d));
}

double RadiusWith(const CalculationState& s, const ProfileAngles& angles, double depth, double r1,
                  double r2)
{
    double lo = std::min(r1, r2), hi = std::max(r1, r2);
    // the ends tell which way the depth runs, and so which half keeps the root
    const bool rising = DepthWith(s, angles, 2 * hi) > DepthWith(s, angles, 2 * lo);
    while (hi - lo > RadiusPrecision) {
        const double mid = (lo + hi) / 2;
        if (mid == lo || mid == hi)
            break; // no double between them: as close as the radius can be written
        if ((DepthWith(s, angles, 2 * mid) < depth) == rising)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

ConeError ConeErrorWith(const CalculationState& s, const ProfileAngles& angles, int i);

// The largest distance from the sketch circle of arc i over the points drawn for it; the left
// end too, which the segment before may have drawn, and which lies off the circle when the
// extreme is higher above it than the radius.
double DrawnMiss(const CalculationState& s, const std::vector<ProfilePoint>& points, int i)
{
    const SketchCircle circle =
        SketchCircleOf(s.D1[i].value, s.Dm[i].value, s.R[i], IsConcaveArc(s, i));
    // the coordinates put the segment's left end at the sum of the lengths before it
    double x0 = 0;
    for (int j = 1; j < i; ++j)
        x0 += s.SegmentLength[j];
    double worst = std::max(circle.Miss(0, s.D1[i].value / 2),
                            circle.Miss(s.SegmentLength[i], s.D2[i].value / 2));
    for (const ProfilePoint& p : points)
        if (p.segment == i)
            worst = std::max(worst, circle.Miss(p.x - x0, p.partRadius));
    return worst;
}

} // namespace

double ArcDrawnMiss(const CalculationState& s, int i)
{
    return DrawnMiss(s, ProfileCoordinates(s), i);
}

double DepthOfDiameter(const CalculationState& s, double d)
{
    return DepthWith(s, ProfileAnglesOf(s), d);
}

double RadiusOfDepth(const CalculationState& s, double depth, double r1, double r2)
{
    return RadiusWith(s, ProfileAnglesOf(s), depth, r1, r2);
}

bool ConeError::WithinTolerance() const
{
    return std::abs(DiameterDeviation()) <= tolerance;
}

ConeError ConeErrorOf(const CalculationState& s, int i)
{
    return ConeErrorWith(s, ProfileAnglesOf(s), i);
}

namespace {

ConeError ConeErrorWith(const CalculationState& s, const ProfileAngles& angles, int i)
{
    const ToleratedDiameter& d1 = s.D1[i];
    const ToleratedDiameter& d2 = s.D2[i];
    const double L = s.SegmentLength[i];
    const double r1 = d1.value / 2, r2 = d2.value / 2;
    const double p1 = DepthWith(s, angles, d1.value), p2 = DepthWith(s, angles, d2.value);
    // r' - r at the fraction t along the cone
    const auto deviationAt = [&](double t) {
        return RadiusWith(s, angles, p1 + (p2 - p1) * t, r1, r2) - (r1 + (r2 - r1) * t);
    };

    ConeError out;
    out.segment = i;
    out.tolerance = std::min(d1.es - d1.ei, d2.es - d2.ei);
    // the ends make their own depths exactly: only the points between can stray
    int worst = 0;
    for (int k = 1; k < ConeIntervals; ++k) {
        const double deviation = deviationAt(static_cast<double>(k) / ConeIntervals);
        if (std::abs(deviation) > std::abs(out.deviation)) {
            out.deviation = deviation;
            worst = k;
        }
    }
    if (worst == 0)
        return out; // straight to within the radius precision: the cone is made exactly
    // The error is smooth along the cone, so its largest magnitude lies within one interval
    // of the worst point read: a golden-section search narrows that bracket.
    constexpr double Golden = 0.6180339887498949;
    double lo = static_cast<double>(worst - 1) / ConeIntervals;
    double hi = static_cast<double>(worst + 1) / ConeIntervals;
    double t = static_cast<double>(worst) / ConeIntervals;
    double a = hi - Golden * (hi - lo), b = lo + Golden * (hi - lo);
    double fa = std::abs(deviationAt(a)), fb = std::abs(deviationAt(b));
    // the place to ConePlacePrecision, and on a short cone the fraction to a millionth, so that
    // the deviation read is the peak's to well within the radius precision
    const double precision = std::min(1e-6, ConePlacePrecision / std::abs(L));
    while (hi - lo > precision && a < b) {
        if (fa > fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - Golden * (hi - lo);
            fa = std::abs(deviationAt(a));
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + Golden * (hi - lo);
            fb = std::abs(deviationAt(b));
        }
    }
    for (double candidate : {a, b, (lo + hi) / 2}) {
        const double deviation = deviationAt(candidate);
        if (std::abs(deviation) > std::abs(out.deviation)) {
            out.deviation = deviation;
            t = candidate;
        }
    }
    out.place = L * t;
    return out;
}

} // namespace

double ConeInclination(double D1, double D2, double L)
{
    // atan2 keeps a cone of no length (a face) at pi/2 instead of dividing by zero
    return std::atan2(Finite(std::abs(D2 - D1)), Finite(2 * L));
}

double ArcInclination(double L, double D1, double D2, double Dm, double R, bool concave)
{
    const SketchCircle circle = SketchCircleOf(D1, Dm, R, concave);
    // "toward the extreme" is up for a convex arc
    const double side = concave ? -1.0 : 1.0;
    const double left = InclinationAtEnd(circle.extremeAt, side * (D1 / 2 - circle.centreY));
    const double right = InclinationAtEnd(L - circle.extremeAt, side * (D2 / 2 - circle.centreY));
    return std::max(left, right);
}

double ArcEndMiss(double L, double D1, double D2, double Dm, double R, bool concave)
{
    return SketchCircleOf(D1, Dm, R, concave).Miss(L, D2 / 2);
}

CutterReach CutterReachOf(const CalculationState& s)
{
    CutterReach reach;
    if (s.CutterKind != CutterKind::Circular)
        return reach;
    // P = Rmax - sqrt((Rmax cos(a+g) - C)^2 + (Rmax sin(a+g))^2) is largest where C meets
    // Rmax cos(a+g): past it the rake face leaves the cutter's circle again
    const ProfileAngles angles = ProfileAnglesOf(s);
    reach.limited = true;
    reach.deepestC = Finite(s.Rmax * angles.cosSum);
    reach.deepestDepth = ProfileDepth(s, angles, reach.deepestC);
    const double r0 = s.Dmin / 2;
    const double a = angles.cosGamma * r0, b = angles.sinGamma * r0;
    reach.deepestDiameter = 2 * Finite(std::hypot(reach.deepestC + a, b));
    return reach;
}

bool CutterReach::Reaches(const CalculationState& s, double d) const
{
    return !limited || RakeFaceDistance(s, d) <= deepestC;
}

double NormalClearance(double alfa, double kappa)
{
    return ToDegrees(std::atan(Finite(TanDeg(alfa) * std::cos(kappa))));
}

DesignCheckResults CheckDesign(const CalculationState& s)
{
    DesignCheckResults out;
    const ProfileAngles angles = ProfileAnglesOf(s);
    out.reach = CutterReachOf(s);
    out.body = s.Body;
    out.undesignedBody = UndesignedBodyReason(s);
    // what is drawn of the arcs, once for them all, and only when there is an arc to read
    std::optional<std::vector<ProfilePoint>> drawn;
    for (int i = 1; i <= s.SegmentCount; ++i) {
        if (i > 1 && s.D1[i].value != s.D2[i - 1].value)
            out.facesBefore.push_back(i);
        const double D1 = s.D1[i].value, D2 = s.D2[i].value, Dm = s.Dm[i].value;
        const bool arc = IsCircularArc(s, i);
        const double widest = std::max({D1, D2, arc ? Dm : D1});
        const bool reached = out.reach.Reaches(s, widest);
        if (!reached)
            out.unreachable.push_back(i);
        double kappa;
        SegmentKind kind;
        if (IsCone(s, i)) {
            // past the cutter's reach a depth no longer tells a radius: no error to give
            if (reached)
                out.cones.push_back(ConeErrorWith(s, angles, i));
            kappa = ConeInclination(D1, D2, s.SegmentLength[i]);
            kind = SegmentKind::Conical;
        } else if (arc) {
            kind = s.Kind[i];
            const bool concave = kind == SegmentKind::ConcaveArc;
            const double L = s.SegmentLength[i], R = s.R[i];
            kappa = ArcInclination(L, D1, D2, Dm, R, concave);
            if (!drawn)
                drawn = ProfileCoordinates(s);
            const double miss = DrawnMiss(s, *drawn, i);
            if (miss > ArcMissAllowance)
                out.arcMisses.push_back({i, miss});
        } else {
            continue;
        }
        out.clearances.push_back({i, kind, kappa, NormalClearance(s.alfa, kappa), reached});
    }
    return out;
}

} // namespace core
