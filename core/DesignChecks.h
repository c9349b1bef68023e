#pragma once

#include "core/CalculationState.h"

#include <string>
#include <vector>

// Two checks of the finished design that a tool designer makes before the cutter is made: the
// error of a cone cut by a straight edge, and the clearance left across inclined edges. They
// warn; they never stop a calculation, though an arithmetic fault in them is raised as anywhere.
namespace core {

// A straight edge strays from a cone by an amount that depends on the fraction along it, not on
// its length: the cone is first read at this many equal fractions, then the worst of them is
// refined until its place is known to ConePlacePrecision (mm).
constexpr int ConeIntervals = 100;
constexpr double ConePlacePrecision = 1e-4;
// The part radius a depth makes is found to within this (mm).
constexpr double RadiusPrecision = 1e-9;
// An arc whose drawn profile lies further than this (mm) off its sketch circle anywhere bends.
constexpr double ArcMissAllowance = 0.001;
// A clearance across the edge below this (degrees) rubs and wears the edge: marked "мал".
constexpr double SmallClearance = 2;

// The cutter profile depth that machines the diameter d: ProfileDepth of its C-distance.
double DepthOfDiameter(const CalculationState& state, double d);

// The part radius between r1 and r2 (either order) whose depth is the one given. The depth
// rises with the radius, so bisection finds it to RadiusPrecision.
double RadiusOfDepth(const CalculationState& state, double depth, double r1, double r2);

// How far the surface a straight edge makes strays from cone i.
struct ConeError
{
    int segment = 0;
    double deviation = 0; // r' - r of largest magnitude, on the radius (mm)
    double place = 0;     // where it is, x from the cone's left end (mm)
    double tolerance = 0; // the tighter es - ei of its two ends (mm)

    double DiameterDeviation() const { return 2 * deviation; }
    bool WithinTolerance() const;
};

// Cone i (1..SegmentCount: a straight edge, D1 != D2), through the symmetric diameters of its
// ends.
ConeError ConeErrorOf(const CalculationState& state, int segment);

// The inclination of an edge to the part's axis (radians): 0 on a cylinder, pi/2 on a face.
double ConeInclination(double D1, double D2, double L);
// The steepest along an arc from D1 to D2 over L with extreme diameter Dm and radius R, on the
// circle the part sketch draws: its centre R from the extreme point across the axis, and put
// along the axis so that it passes through the left end, at or to the right of it. The side of
// the centre is the arc's entered kind.
double ArcInclination(double L, double D1, double D2, double Dm, double R, bool concave);

// How far the right end (L, D2 / 2) of an arc lies off the circle the sketch draws through its
// left end (mm): the symmetric diameters, or the typed ones, need not lie on one circle.
double ArcEndMiss(double L, double D1, double D2, double Dm, double R, bool concave);

// How deep the profile of a cutter can go. A circular cutter's depth grows with the part's
// radius only until the rake face touches the cutter's circle square-on: past that diameter
// a larger part radius makes a smaller depth, and no depth cuts it.
struct CutterReach
{
    bool limited = false;       // a prismatic cutter reaches every depth
    double deepestC = 0;        // the C-distance of the deepest point (mm)
    double deepestDepth = 0;    // the largest profile depth (mm)
    double deepestDiameter = 0; // the part diameter cut there (mm)

    bool Reaches(const CalculationState& state, double d) const;
};
CutterReach CutterReachOf(const CalculationState& state);

// The clearance measured across an edge inclined at kappa (radians) when alfa (degrees) holds
// across the part's axis: tan aN = tan alfa * cos kappa. In degrees.
double NormalClearance(double alfa, double kappa);

// The smallest clearance across the edge of a cone or an arc.
struct SideClearance
{
    int segment = 0;
    SegmentKind kind = SegmentKind::None; // Conical, ConcaveArc or ConvexArc
    double inclination = 0;               // the steepest kappa on it (radians)
    double clearance = 0;                 // aN there (degrees)
    bool reached = true; // false: the cutter cannot cut it, and its clearance means nothing

    bool IsSmall() const { return reached && clearance < SmallClearance; }
};

// An arc whose profile, as the coordinates and the drawings give it, strays from its sketch
// circle by more than ArcMissAllowance somewhere: its ends, its extreme diameter and its radius
// lie on no one circle, and the profile is bent to meet them.
struct ArcMiss
{
    int segment = 0;
    double distance = 0; // the largest distance of the drawn profile from the circle (mm)
};

// That largest distance for arc segment i (a circular arc of a finished calculation), over every
// point the profile coordinates draw and both ends (mm).
double ArcDrawnMiss(const CalculationState& state, int segment);

struct DesignCheckResults
{
    std::vector<ConeError> cones;          // left to right, the ones the cutter reaches
    std::vector<SideClearance> clearances; // every cone and arc, left to right
    std::vector<int> facesBefore;          // i: the diameter jumps from segment i - 1 to i
    std::vector<ArcMiss> arcMisses;        // left to right
    std::vector<int> unreachable;          // the segments reaching past the cutter's depth
    CutterReach reach;
    CutterBody body;            // the body as designed, for its own checks (core/BodyChecks.h)
    std::string undesignedBody; // why the body's defaults do not fit the profile; empty if they do
};

// Both checks over the profile of a finished calculation.
DesignCheckResults CheckDesign(const CalculationState& state);

} // namespace core
