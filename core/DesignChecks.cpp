#include "core/DesignChecks.h"

#include "core/AngleFunctions.h"
#include "core/Arithmetic.h"
#include "core/CutterProfile.h"

#include <algorithm>
#include <cmath>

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

// The points of a cone: n equal intervals, none longer than the spacing. The small allowance
// keeps a length of a whole number of spacings, 5 mm say, from gaining an interval through the
// rounding of 5 / 0.1.
int IntervalsAlong(double L)
{
    const double n = std::ceil(Finite(L / ConePointSpacing) * (1 - 1e-12));
    return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(MaxConeIntervals)));
}

// The inclination at one end of the arc: the angle of the circle's radius to that end from the
// direction of the extreme point. An end beyond the circle's widest point across the axis means
// the arc ran through it, where its tangent stands across the axis.
double InclinationAtEnd(double along, double towardExtreme)
{
    return std::atan2(std::abs(along), std::max(0.0, towardExtreme));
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

} // namespace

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

    ConeError out;
    out.segment = i;
    out.tolerance = std::min(d1.es - d1.ei, d2.es - d2.ei);
    const int n = IntervalsAlong(L);
    // the ends make their own depths exactly: only the points between can stray
    for (int k = 1; k < n; ++k) {
        const double t = static_cast<double>(k) / n;
        const double r = r1 + (r2 - r1) * t;
        const double straight = p1 + (p2 - p1) * t;
        const double deviation = RadiusWith(s, angles, straight, r1, r2) - r;
        if (std::abs(deviation) > std::abs(out.deviation)) {
            out.deviation = deviation;
            out.place = L * t;
        }
    }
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
    // the centre's distance from the axis; "toward the extreme" is up for a convex arc
    const double centre = concave ? Dm / 2 + R : Dm / 2 - R;
    const double side = concave ? -1.0 : 1.0;
    const double rise = D1 / 2 - centre;
    // R^2 - rise^2 in factors: a radius typed without bound has a square past the largest double
    const double below = Finite(R - std::abs(rise)), above = Finite(R + std::abs(rise));
    // as the sketch does: no circle of radius R through the left end puts the centre at it
    const double cx = below > 0 ? Sqrt(below) * Sqrt(above) : 0.0;
    const double left = InclinationAtEnd(cx, side * rise);
    const double right = InclinationAtEnd(L - cx, side * (D2 / 2 - centre));
    return std::max(left, right);
}

double NormalClearance(double alfa, double kappa)
{
    return ToDegrees(std::atan(Finite(TanDeg(alfa) * std::cos(kappa))));
}

DesignCheckResults CheckDesign(const CalculationState& s)
{
    DesignCheckResults out;
    const ProfileAngles angles = ProfileAnglesOf(s);
    for (int i = 1; i <= s.SegmentCount; ++i) {
        if (i > 1 && s.D1[i].value != s.D2[i - 1].value)
            out.facesBefore.push_back(i);
        double kappa;
        SegmentKind kind;
        if (IsCone(s, i)) {
            out.cones.push_back(ConeErrorWith(s, angles, i));
            kappa = ConeInclination(s.D1[i].value, s.D2[i].value, s.SegmentLength[i]);
            kind = SegmentKind::Conical;
        } else if (IsCircularArc(s, i)) {
            kind = s.Kind[i];
            kappa = ArcInclination(s.SegmentLength[i], s.D1[i].value, s.D2[i].value, s.Dm[i].value,
                                   s.R[i], kind == SegmentKind::ConcaveArc);
        } else {
            continue;
        }
        out.clearances.push_back({i, kind, kappa, NormalClearance(s.alfa, kappa)});
    }
    return out;
}

} // namespace core
