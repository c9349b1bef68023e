#include "core/ProfileCoordinates.h"

#include "core/AngleFunctions.h"
#include "core/Arithmetic.h"
#include "core/CutterProfile.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// The arc's circle in the segment's own axial coordinate u (0 at its left end): radius R, its
// extreme point at (uc, Dm / 2).
struct ArcCircle
{
    double uc;      // axial place of the extreme point
    double centreY; // radius of the circle's centre line
    double R;
    bool concave;

    double RadiusAt(double u) const
    {
        const double s = u - uc;
        // the symmetric diameters may leave an end a hair outside the circle
        const double rise = std::sqrt(std::max(0.0, R * R - s * s));
        return concave ? centreY - rise : centreY + rise;
    }
};

ArcCircle CircleOf(double L, double D1, double Dm, double R, bool concave)
{
    const double centreY = concave ? Dm / 2 + R : Dm / 2 - R;
    const double height = centreY - D1 / 2;
    const double uc = std::sqrt(std::max(0.0, R * R - height * height));
    return {std::clamp(uc, 0.0, L), centreY, R, concave};
}

class Points
{
public:
    Points(const CalculationState& s, std::vector<ProfilePoint>& out)
        : m_s(s), m_angles(ProfileAnglesOf(s)), m_out(out)
    {}

    void Add(int segment, double x, double diameter, bool node)
    {
        const double depth = ProfileDepth(m_s, m_angles, RakeFaceDistance(m_s, m_angles, diameter));
        const double cutterRadius =
            m_s.CutterKind == CutterKind::Circular ? Finite(m_s.Rmax - depth) : 0.0;
        m_out.push_back({segment, x, diameter / 2, depth, cutterRadius, node});
    }

    // The points strictly between two nodes at u = a (radius ra) and u = b (radius rb) of a
    // segment starting at x0. Between an arc's extreme and an end the profile runs one way, so
    // a point stays between the two radii, also where the symmetric diameters put an end off
    // the circle; no point then lies below the smallest node, where the depth is not defined.
    template <typename RadiusAt>
    void Between(int segment, double x0, double a, double ra, double b, double rb,
                 RadiusAt radiusAt)
    {
        const double n = std::min(std::ceil((b - a) / MaxPointSpacing), double{MaxIntervals});
        for (int k = 1; k < static_cast<int>(n); ++k) {
            const double u = a + (b - a) * k / n;
            const double r = std::clamp(radiusAt(u), std::min(ra, rb), std::max(ra, rb));
            Add(segment, x0 + u, 2 * r, false);
        }
    }

private:
    const CalculationState& m_s;
    const ProfileAngles m_angles; // once for every point's depth
    std::vector<ProfilePoint>& m_out;
};

} // namespace

std::vector<ProfilePoint> ProfileCoordinates(const CalculationState& s)
{
    std::vector<ProfilePoint> out;
    Points points(s, out);
    double x0 = 0;
    for (int i = 1; i <= s.SegmentCount; ++i) {
        const double L = s.SegmentLength[i];
        const double D1 = s.D1[i].value, D2 = s.D2[i].value, Dm = s.Dm[i].value, R = s.R[i];
        points.Add(i, x0, D1, true);
        if (IsCircularArc(s, i)) {
            const ArcCircle circle = CircleOf(L, D1, Dm, R, IsConcaveArc(s, i));
            const double uc = circle.uc;
            // straight corrections from the extreme, where the circle is exact, to each end
            const double leftMiss = D1 / 2 - circle.RadiusAt(0);
            const double rightMiss = D2 / 2 - circle.RadiusAt(L);
            points.Between(i, x0, 0, D1 / 2, uc, Dm / 2,
                           [&](double u) { return circle.RadiusAt(u) + leftMiss * (uc - u) / uc; });
            const bool extremeNode = Dm != D1 && Dm != D2;
            if (extremeNode)
                points.Add(i, x0 + uc, Dm, true);
            else if (uc > 0 && uc < L)
                points.Add(i, x0 + uc, 2 * circle.RadiusAt(uc), false);
            points.Between(i, x0, uc, Dm / 2, L, D2 / 2, [&](double u) {
                return circle.RadiusAt(u) + rightMiss * (u - uc) / (L - uc);
            });
        } else if (D1 != D2) {
            points.Between(i, x0, 0, D1 / 2, L, D2 / 2,
                           [&](double u) { return (D1 + (D2 - D1) * u / L) / 2; });
        }
        x0 += L;
        points.Add(i, x0, D2, true);
    }
    return out;
}

} // namespace core
