/*
 * Draws the dimensions over a finished part sketch, working from the calculation state. One
 * Dimensioner lives for the length of a call: Draw sets a thin pen and the label font, walks the
 * segments once for the chain of lengths, then again for the diameters. Diameters decides which of
 * a segment's diameters need a dimension, and Mark draws one with its arrowheads and label. The
 * result lines up with the part when the sketch was drawn with the same SketchScale, AxisY and
 * PartLeftX.
 */
#include "drawing/SketchDimensions.h"

#include "drawing/Pixels.h"

#include "core/Arithmetic.h"
#include "core/NumericEntry.h"
#include "drawing/PartSketch.h"
#include "drawing/SketchSurface.h"

#include <string>

namespace drawing {

namespace {

constexpr const char* DimensionFace = "Veranda";
constexpr int DimensionFontHeight = 22;
// Labels fit beside a dimension line inside the part only where more than this many pixels
// are free.
constexpr int NarrowLimit = 30;
// Diameters up to this many millimetres get their arrowheads outside the part.
constexpr double SmallDiameter = 10;

class Dimensioner
{
public:
    Dimensioner(const core::CalculationState& state, Canvas& canvas, char separator)
        : m_state(state), m_canvas(canvas), m_separator(separator), m_s(state.SketchScale),
          m_h(canvas.Height())
    {}

    void Draw()
    {
        m_canvas.SetPenWidth(1);
        Line(PartLeftX, AxisY, PartLeftX, m_h - 10);
        // A slash serves as the end mark here instead of an arrowhead. It is centred on the
        // dimension line: from m_h - 15 to m_h - 25 its middle is at m_h - 20.
        Line(PartLeftX - 5, m_h - 15, PartLeftX + 5, m_h - 25);
        Font font = m_canvas.CurrentFont();
        font.face = DimensionFace;
        font.height = DimensionFontHeight;
        m_canvas.SetFont(font);

        int x = PartLeftX;
        for (int i = 1; i <= m_state.SegmentCount; ++i) {
            const double L = m_state.SegmentLength[i];
            const int w = Width(i);
            // The column grows by rounded widths, and the diameter pass below adds the same
            // Width(i), so both passes agree on where a segment begins. Rounding a running sum of
            // lengths in one of them could shift it by a pixel.
            x += w;
            Line(x, AxisY, x, m_h - 10);
            Line(x - 5, m_h - 15, x + 5, m_h - 25);
            Line(x, m_h - 20, x - w, m_h - 20);
            m_canvas.TextOut(x - RoundPixel(L * m_s / 2) - 10, m_h - 45,
                             core::RealToText(L, m_separator));
        }

        x = PartLeftX;
        for (int i = 1; i <= m_state.SegmentCount; ++i) {
            Diameters(i, x);
            x += Width(i);
        }
        m_canvas.SetPenWidth(2);
    }

private:
    int Width(int i) const { return RoundPixel(m_state.SegmentLength[i] * m_s); }
    int Top(double D) const { return AxisY - RoundPixel(D * m_s / 2); }
    // Measured from Top by the full rounded diameter, not by a second rounded half, so the drawn
    // height equals RoundPixel(D * m_s) even when the half falls between two pixels.
    int Bottom(double D) const { return Top(D) + RoundPixel(D * m_s); }

    void Line(int x1, int y1, int x2, int y2)
    {
        m_canvas.MoveTo(x1, y1);
        m_canvas.LineTo(x2, y2);
    }

    // the dimensions of segment i, whose left end is at column x
    void Diameters(int i, int x)
    {
        const double L = m_state.SegmentLength[i];
        const double D1 = m_state.D1[i].value, D2 = m_state.D2[i].value, Dm = m_state.Dm[i].value;
        const double R = m_state.R[i];
        // the first segment has no predecessor: its left diameter always counts as new
        const bool newStart = i == 1 || D1 != m_state.D2[i - 1].value;
        const int w = Width(i);
        const int t = RoundPixel(L * m_s / 3);

        // A cylinder gets one dimension at three quarters of its length, and none when the
        // previous segment ended on the same diameter. The comparison is exact. Diameters 20 to 30
        // followed by 30 to 30 give marks for 20 and 30 from the first segment and nothing from
        // the second.
        if (R == 0 && D1 == D2) {
            if (newStart)
                Mark(x + RoundPixel(L * m_s * 3 / 4), D1, L * m_s > NarrowLimit);
        } else {
            // On a taper or arc the contour leaves the end diameter at once, so short horizontal
            // lines a third of the segment long carry that diameter inwards, and the mark stands 3
            // pixels before their end.
            if (newStart) {
                Line(x, Top(D1), x + t, Top(D1));
                Line(x, Bottom(D1), x + t, Bottom(D1));
                Mark(x + t - 3, D1, t > NarrowLimit);
            }
            const int xr = x + w;
            Line(xr, Top(D2), xr - t, Top(D2));
            Line(xr, Bottom(D2), xr - t, Bottom(D2));
            Mark(xr - t + 3, D2, t > NarrowLimit);
        }

        // An extreme diameter equal to one of the ends needs no dimension of its own.
        if (Dm != D1 && Dm != D2) {
            // the column of the arc's extreme point, as the sketch placed its circle
            const bool concave = core::IsConcaveArc(m_state, i);
            const double halfDm = Dm * m_s / 2;
            const double radius = R * m_s;
            // The centre lies beyond the extreme point for a concave arc and on the axis side of
            // it for a convex one. With Dm 20, R 5 and scale 4, halfDm is 40 and radius 20: the
            // centre is 60 pixels above the axis (row 112) when concave, 20 above (row 152) when
            // convex.
            const int cy = AxisY - RoundPixel(concave ? halfDm + radius : halfDm - radius);
            const int xm = x + ArcCentreOffset(R, m_s, cy, Top(D1), D1, Dm, concave);
            Mark(xm, Dm, t > NarrowLimit);
        }
    }

    // A vertical diameter dimension at column xd with its arrowheads and label.
    void Mark(int xd, double D, bool wide)
    {
        const int yt = Top(D), yb = Bottom(D);
        const std::string label = "Ø" + core::RealToText(D, m_separator);
        // The limit is compared in millimetres, whatever the scale. One continuous stroke draws
        // the upper arrowhead, the line across the part and the lower arrowhead, whose bases lie
        // 20 pixels inside the contour.
        if (D > SmallDiameter) {
            m_canvas.MoveTo(xd, yt);
            m_canvas.LineTo(xd - 3, yt + 20);
            m_canvas.LineTo(xd + 3, yt + 20);
            m_canvas.LineTo(xd, yt);
            m_canvas.LineTo(xd, yb);
            m_canvas.LineTo(xd - 3, yb - 20);
            m_canvas.LineTo(xd + 3, yb - 20);
            m_canvas.LineTo(xd, yb);
            if (wide) {
                TextOutRotated(m_canvas, xd - 25, yb - RoundPixel(D * m_s / 2) + 20, 900, label);
            } else {
                // With no room beside the line inside the part, the line runs on to the top edge
                // of the canvas and carries its label up there.
                Line(xd, yt, xd, 0);
                TextOutRotated(m_canvas, xd - 25, 50, 900, label);
            }
            return;
        }
        // For a small diameter the arrowheads stand outside with their tips on the contour, and
        // the line continues 30 pixels past the base of the lower one.
        m_canvas.MoveTo(xd, yt);
        m_canvas.LineTo(xd - 3, yt - 20);
        m_canvas.LineTo(xd + 3, yt - 20);
        m_canvas.LineTo(xd, yt);
        m_canvas.LineTo(xd, yb);
        m_canvas.LineTo(xd - 3, yb + 20);
        m_canvas.LineTo(xd + 3, yb + 20);
        m_canvas.LineTo(xd, yb);
        m_canvas.LineTo(xd, yb + 50);
        Line(xd, yt, xd, 0);
        TextOutRotated(m_canvas, xd - 25, 50, 900, label);
    }

    // Held by reference: the state and the canvas must outlive this object.
    const core::CalculationState& m_state;
    Canvas& m_canvas;
    char m_separator;
    double m_s;
    int m_h;
};

} // namespace

void DrawPartDimensions(const core::CalculationState& state, Canvas& canvas, char decimalSeparator)
{
    Dimensioner(state, canvas, decimalSeparator).Draw();
}

} // namespace drawing
