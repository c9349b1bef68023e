#pragma once

#include "core/CalculationState.h"

// Where the profile yields a step: read by the step table and by the cutter picture, which
// must number the steps the same way.
namespace core {

enum class StepKind
{
    CylinderStart, // a cylinder starting at a new diameter
    SegmentStart,  // a cone or an arc starting at a new diameter
    ArcExtreme,    // an arc's extreme diameter inside the segment
    SegmentEnd,    // the right end of a cone or an arc
};

struct SegmentStep
{
    StepKind kind;
    ToleratedDiameter diameter;
};

struct SegmentSteps
{
    int count = 0;
    SegmentStep steps[3];
};

// A cylinder is a segment with R = 0 and D1 = D2 (by value, exactly).
bool IsCylinder(const CalculationState& state, int segment);

// The steps segment i (1..SegmentCount) yields, in axial order.
SegmentSteps StepsOfSegment(const CalculationState& state, int segment);

} // namespace core
