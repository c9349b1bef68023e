/*
 * Brings both surfaces to a known state before a drawing: ClearDrawingSurfaces wipes them and
 * draws the part's axis, then SetupSketchCanvas switches the sketch to the pen for the contour.
 * The second call has to follow the first, which leaves a thin dash-dot pen behind.
 */
#include "drawing/SketchSurface.h"

namespace drawing {

void ClearDrawingSurfaces(Canvas& sketch, Canvas& cutter)
{
    // The pen is white as well as the brush, so the filling rectangle leaves no visible border.
    sketch.SetPenColor(White);
    sketch.SetBrushColor(White);
    sketch.SetBrushStyle(BrushStyle::Solid);
    sketch.Rectangle(0, 0, sketch.Width(), sketch.Height());
    sketch.SetPenColor(Black);
    sketch.SetPenWidth(1);
    sketch.SetPenStyle(PenStyle::DashDot);
    sketch.MoveTo(10, AxisY);
    sketch.LineTo(sketch.Width() - 10, AxisY);

    // the two surfaces have the same size; the cutter picture is filled to the sketch's
    cutter.SetPenColor(White);
    cutter.SetBrushColor(White);
    cutter.SetBrushStyle(BrushStyle::Solid);
    cutter.Rectangle(0, 0, sketch.Width(), sketch.Height());
    cutter.SetPenColor(Black);
}

void SetupSketchCanvas(Canvas& sketch)
{
    sketch.SetPenColor(Black);
    sketch.SetPenStyle(PenStyle::Solid);
    sketch.SetPenWidth(2);
    sketch.SetBrushStyle(BrushStyle::Clear);
}

} // namespace drawing
