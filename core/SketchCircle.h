#pragma once

// The circle an arc segment is drawn on: radius R, its extreme point on the diameter Dm, and put
// along the axis so that it passes through the left end, at or to the right of it. The checks
// and the coordinates of the profile read arcs on this one circle.
namespace core {

struct SketchCircle
{
    double extremeAt = 0; // the extreme point's distance from the left end (mm), not limited to L
    double centreY = 0;   // the centre's distance from the axis (mm)
    double R = 0;
    bool concave = false;

    // How far the point (u from the left end, radius y) lies off the circle (mm), unsigned.
    double Miss(double u, double y) const;
};

// No circle of radius R through the left end puts the extreme at the left end, as the sketch
// does. A radius typed without bound is taken in factors, so its square cannot overflow.
SketchCircle SketchCircleOf(double D1, double Dm, double R, bool concave);

} // namespace core
