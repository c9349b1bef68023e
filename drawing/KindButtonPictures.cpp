#include "drawing/KindButtonPictures.h"

#include "drawing/Pixels.h"

#include "core/Arithmetic.h"

namespace drawing {

namespace {

// The common frame of the four pictures: the part runs between two end columns, symmetric
// about the middle row.
struct Frame
{
    int size, left, right, axis, pen;

    explicit Frame(int n)
        : size(n), left(RoundPixel(n * 0.14)), right(n - RoundPixel(n * 0.14)), axis(n / 2),
          pen(n >= 48 ? 2 : 1)
    {}
    int Rows(double fraction) const { return RoundPixel(size * fraction); }
};

void SetOutlinePen(Canvas& canvas, const Frame& f)
{
    canvas.SetPenColor(Black);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(f.pen);
    canvas.SetBrushStyle(BrushStyle::Clear);
}

void Line(Canvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// Both end faces of a part whose ends reach `half` rows above and below the axis.
void EndFaces(Canvas& canvas, const Frame& f, int half)
{
    Line(canvas, f.left, f.axis - half, f.left, f.axis + half);
    Line(canvas, f.right, f.axis - half, f.right, f.axis + half);
}

void Cylinder(Canvas& canvas, const Frame& f)
{
    const int half = f.Rows(0.22);
    SetOutlinePen(canvas, f);
    canvas.Rectangle(f.left, f.axis - half, f.right, f.axis + half);
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(PenStyle::DashDot);
    Line(canvas, f.Rows(0.03), f.axis, f.size - f.Rows(0.03), f.axis);
}

void Cone(Canvas& canvas, const Frame& f)
{
    const int large = f.Rows(0.3), small = f.Rows(0.12);
    SetOutlinePen(canvas, f);
    const Point outline[] = {{f.left, f.axis - large},
                             {f.right, f.axis - small},
                             {f.right, f.axis + small},
                             {f.left, f.axis + large}};
    canvas.Polygon(outline);
}

// The two outlines of an arc profile: circles through both ends of each outline, bowed by
// `sag` rows towards the axis (waisted) or away from it (barrel).
void ArcProfile(Canvas& canvas, const Frame& f, int half, int sag, bool waisted)
{
    SetOutlinePen(canvas, f);
    EndFaces(canvas, f, half);
    if (sag < 1)
        sag = 1;
    const double chord = (f.right - f.left) / 2.0;
    const int r = RoundPixel((chord * chord + double(sag) * sag) / (2.0 * sag));
    const int cx = (f.left + f.right) / 2;
    const int top = f.axis - half, bottom = f.axis + half;
    if (waisted) {
        // circles outside the part, above and below it, their nearest points towards the axis
        const int upper = top + sag - r, lower = bottom - sag + r;
        canvas.Arc(cx - r, upper - r, cx + r, upper + r, f.left, top, f.right, top);
        canvas.Arc(cx - r, lower - r, cx + r, lower + r, f.right, bottom, f.left, bottom);
    } else {
        const int upper = top - sag + r, lower = bottom + sag - r;
        canvas.Arc(cx - r, upper - r, cx + r, upper + r, f.right, top, f.left, top);
        canvas.Arc(cx - r, lower - r, cx + r, lower + r, f.left, bottom, f.right, bottom);
    }
}

} // namespace

void DrawKindButtonPicture(Canvas& canvas, core::SegmentKind kind, int size)
{
    const Frame f(size);
    switch (kind) {
    case core::SegmentKind::Cylindrical:
        Cylinder(canvas, f);
        break;
    case core::SegmentKind::Conical:
        Cone(canvas, f);
        break;
    case core::SegmentKind::ConcaveArc:
        ArcProfile(canvas, f, f.Rows(0.3), f.Rows(0.16), true);
        break;
    case core::SegmentKind::ConvexArc:
        ArcProfile(canvas, f, f.Rows(0.24), f.Rows(0.14), false);
        break;
    case core::SegmentKind::None:
        break;
    }
}

} // namespace drawing
