/*
 * Forwards each drawing step of a calculation run to the free drawing functions, sending the
 * part's shapes and dimensions to the sketch canvas and the profile picture to the cutter canvas,
 * while clearing takes both.
 */
#include "drawing/DrawingRunView.h"

#include "drawing/CutterPicture.h"
#include "drawing/PartSketch.h"
#include "drawing/SketchDimensions.h"
#include "drawing/SketchSurface.h"

namespace drawing {

// The state and both canvases are held by reference, so they must outlive this view, and each
// drawing sees the state as the run has left it by then.
DrawingRunView::DrawingRunView(const core::CalculationState& state, Canvas& sketch, Canvas& cutter,
                               char decimalSeparator)
    : m_state(state), m_sketch(sketch), m_cutter(cutter), m_separator(decimalSeparator)
{}

void DrawingRunView::ClearDrawings()
{
    ClearDrawingSurfaces(m_sketch, m_cutter);
}

void DrawingRunView::SetupSketch()
{
    SetupSketchCanvas(m_sketch);
}

void DrawingRunView::DrawCutterPicture()
{
    // The qualifier is needed: the member of the same name hides the free function, so an
    // unqualified call would not compile. The returned end cursor is dropped.
    drawing::DrawCutterPicture(m_state, m_cutter);
}

void DrawingRunView::DrawCylinder(double D, double L)
{
    drawing::DrawCylinder(m_state, m_sketch, D, L);
}

void DrawingRunView::DrawCone(double D1, double D2, double L)
{
    drawing::DrawCone(m_state, m_sketch, D1, D2, L);
}

void DrawingRunView::DrawConcaveArc(double L, double D1, double D2, double Dm, double R)
{
    drawing::DrawConcaveArc(m_state, m_sketch, L, D1, D2, Dm, R);
}

void DrawingRunView::DrawConvexArc(double L, double D1, double D2, double Dm, double R)
{
    drawing::DrawConvexArc(m_state, m_sketch, L, D1, D2, Dm, R);
}

void DrawingRunView::EraseSketchFrom(int x)
{
    drawing::EraseSketchFrom(m_sketch, x);
}

void DrawingRunView::DrawPartDimensions()
{
    drawing::DrawPartDimensions(m_state, m_sketch, m_separator);
}

} // namespace drawing
