#pragma once

#include "core/CalculationState.h"
#include "core/CutterProfile.h"
#include "core/ProfileNodes.h"
#include "core/ToleranceSearch.h"

#include <optional>

// Profiles for the calculation tests, written segment by segment as the profile input stores
// them: a cylinder and a cone keep Dm = D1 and R = 0, a cylinder has D2 = D1.
namespace profile {

// A cutter with its angles, its outer radius and the profile's smallest diameter, no segments.
inline core::CalculationState Cutter(core::CutterKind kind, double alfa, double gamma, double Rmax,
                                     double Dmin)
{
    core::CalculationState s;
    s.CutterKind = kind;
    s.alfa = alfa;
    s.gamma = gamma;
    s.Rmax = Rmax;
    s.Dmin = Dmin;
    return s;
}

inline core::ToleratedDiameter Tol(double value, double es, double ei)
{
    return {value, es, ei};
}

// A diameter already in symmetric form.
inline core::ToleratedDiameter Sym(double value, double halfTol = 0.1)
{
    return {value, halfTol, -halfTol};
}

// The kind a segment of these values is entered as, for the profiles written here: a cylinder
// and a cone have no radius, an arc is concave when its extreme lies below its left end.
inline core::SegmentKind KindOfValues(double d1, double d2, double dm, double radius)
{
    if (radius == 0)
        return d1 == d2 ? core::SegmentKind::Cylindrical : core::SegmentKind::Conical;
    return dm < d1 ? core::SegmentKind::ConcaveArc : core::SegmentKind::ConvexArc;
}

inline void AddSegment(core::CalculationState& s, double length, const core::ToleratedDiameter& d1,
                       const core::ToleratedDiameter& d2, const core::ToleratedDiameter& dm,
                       double radius)
{
    const int i = ++s.SegmentCount;
    s.Kind[i] = KindOfValues(d1.value, d2.value, dm.value, radius);
    s.SegmentLength[i] = length;
    s.D1[i] = d1;
    s.D2[i] = d2;
    s.Dm[i] = dm;
    s.R[i] = radius;
    s.CurrentSegment = i + 1;
}

inline void AddCylinder(core::CalculationState& s, double length, const core::ToleratedDiameter& d)
{
    AddSegment(s, length, d, d, d, 0);
}

inline void AddCone(core::CalculationState& s, double length, const core::ToleratedDiameter& d1,
                    const core::ToleratedDiameter& d2)
{
    AddSegment(s, length, d1, d2, d1, 0);
    s.Kind[s.SegmentCount] = core::SegmentKind::Conical;
}

// Concave when dm lies below d1, convex otherwise, unless the kind is given: a quarter arc's
// extreme is one of its ends, and the values alone do not tell its side.
inline void AddArc(core::CalculationState& s, double length, double radius,
                   const core::ToleratedDiameter& d1, const core::ToleratedDiameter& d2,
                   const core::ToleratedDiameter& dm,
                   std::optional<core::SegmentKind> kind = std::nullopt)
{
    AddSegment(s, length, d1, d2, dm, radius);
    if (kind)
        s.Kind[s.SegmentCount] = *kind;
}

// Twenty segments of every kind over 100 mm, with arcs that have an inner extreme, arcs that
// return to their start diameter, shoulders and repeated diameters, each diameter entered with
// its own one-sided or two-sided deviations.
inline void AddTwentySegmentProfile(core::CalculationState& s)
{
    s.Lmax = 100;
    s.Dmax = 60;
    AddCylinder(s, 5, Tol(30, 0, -0.1));
    AddCone(s, 5, Tol(32, 0, -0.05), Tol(36, 0.1, 0));
    AddArc(s, 6, 8, Tol(36, 0.1, 0), Tol(36, 0.05, -0.05), Tol(30, 0.05, -0.05));
    AddCylinder(s, 5, Tol(36, 0, -0.1));
    AddArc(s, 4, 10, Tol(36, 0, -0.1), Tol(36, 0, -0.1), Tol(42, 0.2, 0));
    AddCone(s, 5, Tol(36, 0, -0.1), Tol(44, 0, -0.16));
    AddCylinder(s, 4, Tol(44, 0, -0.16));
    AddArc(s, 6, 12, Tol(44, 0, -0.16), Tol(40, 0.1, -0.1), Tol(38, 0.02, -0.05));
    AddCylinder(s, 4, Tol(40, 0.02, -0.02));
    AddCylinder(s, 5, Tol(46, 0, -0.2));
    AddArc(s, 6, 8, Tol(46, 0, -0.2), Tol(46, 0, -0.2), Tol(50, 0.3, -0.1));
    AddCone(s, 5, Tol(46, 0, -0.2), Tol(38, 0.05, -0.05));
    AddCylinder(s, 4, Tol(38, 0.05, -0.05));
    AddArc(s, 8, 10, Tol(38, 0.05, -0.05), Tol(38, 0.05, -0.05), Tol(32, 0, -0.3));
    AddCylinder(s, 4, Tol(38, 0.05, -0.05));
    AddCone(s, 5, Tol(38, 0.05, -0.05), Tol(48, 0, -0.1));
    AddArc(s, 6, 9, Tol(48, 0, -0.1), Tol(44, 0.1, 0), Tol(52, 0.2, -0.2));
    AddCylinder(s, 4, Tol(44, 0.1, 0));
    AddArc(s, 5, 10, Tol(44, 0.1, 0), Tol(44, 0.1, 0), Tol(36, 0, -0.25));
    AddCylinder(s, 4, Tol(34, 0, -0.1));
}

// The kind of segment i, told from its values as the input stored them.
inline core::SegmentKind KindOf(const core::CalculationState& p, int i)
{
    if (p.R[i] != 0)
        return p.Dm[i].value < p.D1[i].value ? core::SegmentKind::ConcaveArc
                                             : core::SegmentKind::ConvexArc;
    return p.D1[i].value == p.D2[i].value ? core::SegmentKind::Cylindrical
                                          : core::SegmentKind::Conical;
}

// The value of segment i that the input asks for at the given step (as the input numbers them:
// 1 the length, 2 to 4 D1 with es and ei, 5 to 7 D2, 8 R, 9 to 11 Dm), as a user types it.
inline double ValueAsked(const core::CalculationState& p, int i, int inputStep)
{
    switch (inputStep) {
    case 1:
        return p.SegmentLength[i];
    case 2:
        return p.D1[i].value;
    case 3:
        return p.D1[i].es;
    case 4:
        return p.D1[i].ei;
    case 5:
        return p.D2[i].value;
    case 6:
        return p.D2[i].es;
    case 7:
        return p.D2[i].ei;
    case 8:
        return p.R[i];
    case 9:
        return p.Dm[i].value;
    case 10:
        return p.Dm[i].es;
    default:
        return p.Dm[i].ei;
    }
}

// The whole cutter calculation of a complete profile, in the order of the two "Далее" without
// their windows and the picture: symmetric diameters and nodes, reference nodes, steps, the
// search, and the setting tolerances of a circular cutter.
inline void CalculateCutter(core::CalculationState& s)
{
    core::MakeSymmetricDiameters(s);
    core::BuildProfileNodes(s);
    core::SelectReferenceNodes(s);
    core::BuildSteps(s);
    core::SearchAngleTolerances(s);
    if (s.CutterKind != core::CutterKind::Prismatic)
        core::ComputeSettingTolerances(s);
}

} // namespace profile
