#pragma once

#include "core/CalculationState.h"
#include "drawing/Canvas.h"

// The cutter picture: the profile as the cutter sees it (larger diameters lower), its end
// lines, the base line at the reference diameter, the chain of axial dimensions "Lин"i and a
// height mark "T"k for every step, numbered as the step table numbers them. Drawn on the
// 525 x 345 cutter surface with the part's left end at x = 63 and the first diameter on row
// 172, at the part sketch's scale. Reads the symmetric diameters, RefD and Lmax.
namespace drawing {

// The profile's current point (63 + x, 172 + y): CutterX and CutterY while the picture is drawn.
struct ProfileCursor
{
    int x = 0;
    int y = 0;
    friend bool operator==(const ProfileCursor&, const ProfileCursor&) = default;
};

// The whole picture, after BuildSteps, from the cursor at 0; returns the cursor at the end of
// the profile. The state's own CutterX and CutterY are not touched.
ProfileCursor DrawCutterPicture(const core::CalculationState& state, Canvas& canvas);

// Segment i of the profile from the cursor, with the vertical step to the next segment's
// start; returns the cursor at that start.
ProfileCursor DrawProfileSegment(const core::CalculationState& state, Canvas& canvas, int segment,
                                 ProfileCursor from);

// The height dimension of one step at column xm: from the base line to the level of
// diameter d, arrowheads outside the interval, the line running up to the top edge.
void DrawDepthMark(const core::CalculationState& state, Canvas& canvas, int xm, double d);

// Every text the picture can write, in the face, size, turn and brush it writes them in, all at
// the canvas's edge: a canvas that has drawn this has the face found, its glyphs made and the
// texts' pixels at hand before its first picture.
void DrawEveryLabel(Canvas& canvas);

} // namespace drawing
