/*
 * Answers what shape a profile segment has and returns a calculation's state to its starting
 * values. The arc tests read the slot's Kind, plus R where a true circle matters; ResetState puts
 * Kind back to None, so a cleared slot fails them all.
 */
#include "core/CalculationState.h"

namespace core {

bool IsArc(SegmentKind kind)
{
    return kind == SegmentKind::ConcaveArc || kind == SegmentKind::ConvexArc;
}

bool IsConcaveArc(const CalculationState& s, int i)
{
    return s.Kind[i] == SegmentKind::ConcaveArc;
}

bool IsCircularArc(const CalculationState& s, int i)
{
    return IsArc(s.Kind[i]) && s.R[i] != 0;
}

void ResetState(CalculationState& s)
{
    s.alfa = s.gamma = s.Rmax = s.Lmax = s.Dmax = s.h = 0;
    s.Talfa = s.Tgamma = s.Th = s.TH = 0;
    s.Dmin = s.RefD = s.RefC = s.RefP = s.RefHalfTol = s.SecondD = s.SecondHalfTol = 0;
    s.SketchScale = 0;
    s.SketchX = 0;
    s.SegmentCount = 0;
    s.NodeCount = 0;
    s.AxialRow = 1;
    s.PartSketchBitmap = Picture::None;
    s.CutterBitmap = Picture::None;

    // Whole arrays are cleared, not just the first SegmentCount slots, so values of a longer
    // earlier profile cannot reappear as a new one grows.
    for (SegmentReals* a :
         {&s.SegmentLength, &s.R, &s.PartLengthTol, &s.CutterLengthTol, &s.CutterLength})
        a->Fill(0);
    for (SegmentDiameters* a : {&s.D1, &s.D2, &s.Dm, &s.EnteredD1, &s.EnteredD2, &s.EnteredDm})
        a->Fill({});
    for (StepReals* a : {&s.PartStepDepth, &s.PartStepTol, &s.CutterStepDepth, &s.CutterStepTol,
                         &s.StepC, &s.StepP, &s.StepDeltaC, &s.StepMinRadius})
        a->Fill(0);
    for (SegmentClasses* a : {&s.Fit1, &s.Fit2, &s.Fitm})
        a->Fill({});
    s.Nodes.Fill({});
    s.Kind.Fill(SegmentKind::None);
    s.Body = {};

    // Segments count from 1, as AxialRow does.
    s.CurrentSegment = 1;
    s.CurrentKind = SegmentKind::None;
    s.InputStep = 0;
    s.CutterX = 0;
    s.CutterY = 0;
}

} // namespace core
