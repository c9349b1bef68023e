#pragma once

#include "core/AxialTolerances.h"
#include "core/CalculationState.h"
#include "files/Numbers.h"

#include <QString>

// The state as a finished calculation leaves it, filled by hand: a cylinder, a cone and a
// convex arc, as typed and in symmetric form, their four nodes and three steps, and one
// dimensioning system of each kind. The results texts of the tests are written from these numbers.
inline void FillFinishedCalculation(core::CalculationState& s, core::CutterKind kind)
{
    core::ResetState(s);
    s.CutterKind = kind;
    s.alfa = 12;
    s.gamma = 10;
    s.Lmax = 37;
    s.Dmax = 50;
    if (kind == core::CutterKind::Circular) {
        s.Rmax = 40;
        s.h = 8.31646;
        s.H = 14.98423;
        s.Th = 0.01349;
        s.TH = 0.0306;
    }
    s.Talfa = 0.125; // Round2 ties to even: 0.12
    s.Tgamma = 0.2351;

    s.SegmentCount = 3;
    s.SegmentLength[1] = 10;
    s.SegmentLength[2] = 15;
    s.SegmentLength[3] = 12;
    // as typed: a cylinder, a cone, a convex arc whose end diameters differ
    s.EnteredD1[1] = s.EnteredD2[1] = s.EnteredDm[1] = {30, 0, -0.1};
    s.EnteredD1[2] = s.EnteredDm[2] = {30, 0, -0.1};
    s.EnteredD2[2] = {40, 0.1, -0.1};
    s.EnteredD1[3] = {40, 0.1, -0.1};
    s.EnteredD2[3] = {36, 0, -0.2};
    s.EnteredDm[3] = {42.5, 0.05, -0.05};
    s.R[3] = 8;
    s.Kind[1] = core::SegmentKind::Cylindrical;
    s.Kind[2] = core::SegmentKind::Conical;
    s.Kind[3] = core::SegmentKind::ConvexArc;

    // the same in symmetric form, as the calculation goes on with them
    s.D1[1] = s.D2[1] = s.Dm[1] = s.D1[2] = s.Dm[2] = {29.95, 0.05, -0.05};
    s.D2[2] = s.D1[3] = {40, 0.1, -0.1};
    s.D2[3] = {35.9, 0.1, -0.1};
    s.Dm[3] = {42.5, 0.05, -0.05};
    s.Dmin = 29.95;

    s.NodeCount = 4;
    s.Nodes[1] = {29.95, 0.05, -0.05};
    s.Nodes[2] = {40, 0.1, -0.1};
    s.Nodes[3] = {42.5, 0.05, -0.05};
    s.Nodes[4] = {35.9, 0.1, -0.1};

    s.StepCount = 3;
    const double partDepth[] = {5.02541, 1.25, 3.2994};
    const double partTol[] = {0.07071, 0.0625, 0.1};
    const double cutterDepth[] = {4.61806, 1.1482, 3.0306};
    const double cutterTol[] = {0.01234, 0.0096, 0.0001};
    const double depthFromBase[] = {7.0625, 0.5, 2.3456};
    for (int i = 1; i <= 3; ++i) {
        s.PartStepDepth[i] = partDepth[i - 1];
        s.PartStepTol[i] = partTol[i - 1];
        s.CutterStepDepth[i] = cutterDepth[i - 1];
        s.CutterStepTol[i] = cutterTol[i - 1];
        s.StepP[i] = depthFromBase[i - 1];
    }

    s.AxialRow = 1;
    core::ApplyDimensioningSystem(s, core::DimensioningSystem::Open);
    core::ApplyDimensioningSystem(s, core::DimensioningSystem::Enveloping);
    core::ApplyDimensioningSystem(s, core::DimensioningSystem::Enveloped);
}

// A number text written with the point, in the system's decimal separator.
inline QString Local(const char* text)
{
    QString out = QString::fromUtf8(text);
    out.replace('.', QChar(files::SystemDecimalSeparator()));
    return out;
}
