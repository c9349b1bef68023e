/*
 * Splits one segment into at most three steps, its start, extreme and end, comparing diameters
 * exactly by value, so the fixed array of three cannot overflow.
 */
#include "core/ProfileSteps.h"

namespace core {

bool IsCylinder(const CalculationState& s, int i)
{
    return s.R[i] == 0 && s.D1[i].value == s.D2[i].value;
}

SegmentSteps StepsOfSegment(const CalculationState& s, int i)
{
    SegmentSteps out;
    const bool cylinder = IsCylinder(s, i);
    // the first segment has no predecessor: its start always counts as new
    const bool newStart = i == 1 || s.D1[i].value != s.D2[i - 1].value;
    if (newStart)
        out.steps[out.count++] = {cylinder ? StepKind::CylinderStart : StepKind::SegmentStart,
                                  s.D1[i]};
    if (s.Dm[i].value != s.D1[i].value && s.Dm[i].value != s.D2[i].value)
        out.steps[out.count++] = {StepKind::ArcExtreme, s.Dm[i]};
    // With D1, D2 and Dm all 30, a cylinder after an end at 30 yields no step.
    if (!cylinder)
        out.steps[out.count++] = {StepKind::SegmentEnd, s.D2[i]};
    return out;
}

} // namespace core
