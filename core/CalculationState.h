#pragma once

#include "core/CutterBody.h"
#include "core/OneBasedArray.h"

#include <cstdint>

// Units, once for the whole state: lengths, diameters, deviations, depths and heights in mm;
// angles in degrees as typed; drawing positions in pixels of the 525 x 345 sketch surfaces.
namespace core {

constexpr int MaxSegments = 20;
constexpr int MaxNodes = 60;
constexpr int MaxSteps = 60;

// value, then the upper ("es") and lower ("ei") deviation
struct ToleratedDiameter
{
    double value = 0;
    double es = 0;
    double ei = 0;

    friend bool operator==(const ToleratedDiameter&, const ToleratedDiameter&) = default;
};

// A shaft's tolerance class of ISO 286 ("h9", "js12"): the letter of its fundamental deviation
// and its grade. No letter: no class, the deviations were typed. core/ToleranceClasses.h reads
// and computes them; here it is only a value the state can hold without the heap.
struct ToleranceClass
{
    char letter[3] = {};   // "h", "js", "zc", zero-padded
    std::int8_t grade = 0; // the grade's place: 0 for IT01, 1 for IT0, n + 1 for ITn

    bool IsSet() const { return letter[0] != 0; }
    friend bool operator==(const ToleranceClass&, const ToleranceClass&) = default;
};

enum class CutterKind : std::uint8_t
{
    Circular = 0,
    Prismatic = 1,
};

enum class SegmentKind : std::int32_t
{
    None = 0,
    Cylindrical = 1,
    Conical = 2,
    ConcaveArc = 3,
    ConvexArc = 4,
};

// Which of the two drawings a picture reference names; the state never owns or copies a
// picture, it only says which drawing is meant, and whoever holds the drawings shows it.
enum class Picture : std::uint8_t
{
    None,
    PartSketch,
    CutterProfile,
    // the cutter's working drawing, a sheet of its own rather than a drawn surface
    WorkingDrawing,
};

// Of the two drawings' holders, the one a picture reference names; null for none.
template <class T> T* OfPicture(Picture picture, T* sketch, T* cutter)
{
    switch (picture) {
    case Picture::PartSketch:
        return sketch;
    case Picture::CutterProfile:
        return cutter;
    case Picture::WorkingDrawing:
    case Picture::None:
        break;
    }
    return nullptr;
}

using SegmentReals = OneBasedArray<double, MaxSegments>;
using SegmentDiameters = OneBasedArray<ToleratedDiameter, MaxSegments>;
using SegmentClasses = OneBasedArray<ToleranceClass, MaxSegments>;
using SegmentKinds = OneBasedArray<SegmentKind, MaxSegments>;
using StepReals = OneBasedArray<double, MaxSteps>;

struct CalculationState
{
    // cutter parameters
    core::CutterKind CutterKind = core::CutterKind::Circular;
    double gamma = 0;
    double alfa = 0;
    double Rmax = 0;
    double Lmax = 0;
    double Dmax = 0;
    double h = 0;
    double H = 0;

    // part sketch
    double SketchScale = 0; // pixels per mm
    std::int32_t SketchX = 0;
    Picture PartSketchBitmap = Picture::None;

    // profile as entered (converted in place to symmetric form by the first "Далее")
    std::int32_t SegmentCount = 0;
    SegmentReals SegmentLength;
    SegmentDiameters D1;
    SegmentDiameters D2;
    SegmentDiameters Dm;
    SegmentReals R;
    SegmentDiameters EnteredD1;
    SegmentDiameters EnteredD2;
    SegmentDiameters EnteredDm;
    // the classes the deviations of D1, D2, Dm were given by; they travel with the deviations
    SegmentClasses Fit1;
    SegmentClasses Fit2;
    SegmentClasses Fitm;
    // The kind each finished segment was entered as, None for a free slot. It alone tells an
    // arc's side: after the symmetric diameters an extreme may lie on either side of an end.
    SegmentKinds Kind;

    // input progress
    std::int32_t CurrentSegment = 0;
    SegmentKind CurrentKind = SegmentKind::None;
    std::int32_t InputStep = 0;
    std::int32_t AxialRow = 0;

    // profile nodes
    std::int32_t NodeCount = 0;
    OneBasedArray<ToleratedDiameter, MaxNodes> Nodes;
    double Dmin = 0;

    // reference nodes
    double RefD = 0;
    double RefC = 0;
    double RefP = 0;
    double RefHalfTol = 0;
    double SecondD = 0;
    double SecondHalfTol = 0;

    // steps of part and cutter
    std::int32_t StepCount = 0;
    StepReals PartStepDepth;
    StepReals PartStepTol;
    StepReals CutterStepDepth;
    StepReals CutterStepTol;
    StepReals StepC;
    StepReals StepP;
    StepReals StepDeltaC;
    StepReals StepMinRadius;

    // tolerance results
    double Talfa = 0;
    double Tgamma = 0;
    double Th = 0;
    double TH = 0;

    // cutter drawing
    std::int32_t CutterX = 0;
    std::int32_t CutterY = 0;
    Picture CutterBitmap = Picture::None;

    // axial dimensions
    SegmentReals PartLengthTol;
    SegmentReals CutterLengthTol;
    SegmentReals CutterLength;

    // the body and the extra edges, designed once the profile's depths are known
    core::CutterBody Body;

    friend bool operator==(const CalculationState&, const CalculationState&) = default;
};

bool IsArc(SegmentKind kind);
// Slot i holds a finished arc whose extreme is its smallest diameter.
bool IsConcaveArc(const CalculationState& state, int segment);
// Slot i holds a finished arc with a radius, a piece of a circle. An arc typed with no radius
// is the straight edge between its ends, as a cone is.
bool IsCircularArc(const CalculationState& state, int segment);

// Clears the state for a new calculation. CutterKind, H and StepCount are kept: each is
// written again before it is next read. The drawing surfaces are cleared by the caller
// (drawing::ClearDrawingSurfaces), since the state knows no pictures.
void ResetState(CalculationState& state);

} // namespace core
