/*
 * Shows a recorded drawing as a picture that can be zoomed and clicked. The recording stays whole
 * in ZoomedPicture, and each paint replays it through a canvas that resizes the fonts and drops
 * overlapping labels for the current scale. New content and highlights only ask for a repaint,
 * while a zoom, a wheel turn or a resize goes through Place, which gives the inner surface its
 * size. The surface draws and reports clicks in the drawing's own pixels, whatever its size on
 * screen.
 */
#include "ui/DesignEditorPicture.h"

#include "drawing/SketchSurface.h"
#include "files/QtCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double MaxZoom = 16;
}

namespace {

// Passes a drawing on with its fonts sized for a scale and the labels that would overlap an
// earlier one left out.
class ThinningCanvas final : public drawing::Canvas
{
public:
    ThinningCanvas(drawing::CanvasRecording& out, double scale) : m_out(out), m_scale(scale) {}

    int Width() const override { return m_out.Width(); }
    int Height() const override { return m_out.Height(); }
    void SetPenColor(drawing::Color color) override { m_out.SetPenColor(color); }
    void SetPenWidth(int width) override { m_out.SetPenWidth(width); }
    void SetPenStyle(drawing::PenStyle style) override { m_out.SetPenStyle(style); }
    void SetBrushColor(drawing::Color color) override { m_out.SetBrushColor(color); }
    void SetBrushStyle(drawing::BrushStyle style) override { m_out.SetBrushStyle(style); }
    void SetFont(const drawing::Font& font) override
    {
        m_font = font;
        drawing::Font shown = font;
        // The painter enlarges everything by the scale, so the height is divided by it beforehand:
        // 12 at scale 2 is recorded as 6 and appears as 12 again.
        shown.height = static_cast<int>(std::lround(font.height / m_scale));
        // Rounding can give 0, which is no usable height; the smallest one with the same sign
        // takes its place.
        if (shown.height == 0)
            shown.height = font.height < 0 ? -1 : 1;
        m_out.SetFont(shown);
    }
    // Gives back the font as it was set, not the resized one; a caller that reads it and sets it
    // again would otherwise shrink it twice.
    drawing::Font CurrentFont() const override { return m_font; }
    void MoveTo(int x, int y) override { m_out.MoveTo(x, y); }
    void LineTo(int x, int y) override { m_out.LineTo(x, y); }
    void Rectangle(int x1, int y1, int x2, int y2) override { m_out.Rectangle(x1, y1, x2, y2); }
    void Polygon(std::span<const drawing::Point> points) override { m_out.Polygon(points); }
    void Ellipse(int x1, int y1, int x2, int y2) override { m_out.Ellipse(x1, y1, x2, y2); }
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override
    {
        m_out.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
    }
    void TextOut(int x, int y, std::string_view text) override
    {
        // the label's box at this scale, a character about half as wide as the font is high
        const double high = std::abs(m_font.height) / m_scale;
        // Counted in characters of a QString, since a Cyrillic letter takes two bytes in UTF-8.
        // Five characters at height 12 and scale 2 make a box 6 high and 16.5 wide, in the
        // drawing's pixels.
        const double wide =
            high * 0.55 *
            static_cast<double>(QString::fromUtf8(text.data(), qsizetype(text.size())).size());
        // Escapement is in tenths of a degree, so 900 and -2700 are the same quarter turn. Such a
        // text runs upwards from y, and its box therefore ends at y. Other angles are measured as
        // level text.
        const bool upright = m_font.escapement == 900 || m_font.escapement == -2700;
        const QRectF box = upright ? QRectF(x, y - wide, high, wide) : QRectF(x, y, wide, high);
        if (std::any_of(m_kept.begin(), m_kept.end(),
                        [&](const QRectF& other) { return other.intersects(box); }))
            return;
        // Only labels that are drawn take up room; one left out does not block those after it.
        m_kept.push_back(box);
        m_out.TextOut(x, y, text);
    }
    int TextWidth(std::string_view text) override { return m_out.TextWidth(text); }

private:
    drawing::CanvasRecording& m_out;
    double m_scale;
    drawing::Font m_font;
    std::vector<QRectF> m_kept;
};

} // namespace

drawing::CanvasRecording ThinnedForScale(const drawing::CanvasRecording& recording, double scale)
{
    // The size stays the recording's own, so coordinates need no conversion; only fonts and labels
    // differ.
    drawing::CanvasRecording out(recording.Width(), recording.Height());
    ThinningCanvas thinning(out, scale);
    drawing::Replay(recording, thinning);
    return out;
}

class ZoomedPicture::Surface : public QWidget
{
public:
    explicit Surface(ZoomedPicture& owner) : QWidget(&owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.save();
        // From here to restore, one unit is one pixel of the drawing.
        painter.scale(width() / double(drawing::SurfaceWidth),
                      height() / double(drawing::SurfaceHeight));
        files::QtCanvas canvas(painter, QSize(drawing::SurfaceWidth, drawing::SurfaceHeight));
        // Thinned anew from the full recording at each paint, so labels left out at a small scale
        // come back at a larger one.
        drawing::Replay(
            ThinnedForScale(m_owner.m_recording, width() / double(drawing::SurfaceWidth)), canvas);
        // The band is given in the drawing's pixels and so is painted before restore; the grey
        // veil covers the widget and comes after it.
        const auto [x0, x1] = m_owner.m_highlight;
        if (x1 > x0)
            painter.fillRect(QRectF(x0, 0, x1 - x0, drawing::SurfaceHeight),
                             QColor(40, 120, 255, 45));
        painter.restore();
        if (m_owner.m_stale)
            painter.fillRect(rect(), QColor(128, 128, 128, 90));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // On a surface twice as wide as the drawing, a click at 300 is reported as 150. The width
        // test guards the division.
        if (event->button() == Qt::LeftButton && width() > 0)
            emit m_owner.clickedAt(event->position().x() * drawing::SurfaceWidth / width());
    }

private:
    ZoomedPicture& m_owner;
};

ZoomedPicture::ZoomedPicture(const QString& name, QWidget* parent)
    : QScrollArea(parent), m_surface(new Surface(*this)),
      m_recording(drawing::SurfaceWidth, drawing::SurfaceHeight)
{
    setWidget(m_surface);
    // Place alone sets the surface's size; a resizable widget would be stretched to the viewport
    // and lose its zoom.
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setMinimumSize(200, 140);
    setAccessibleName(name);
    m_surface->setAccessibleName(name);
    setToolTip(QString::fromUtf8("Колесо мыши увеличивает и уменьшает рисунок"));
}

void ZoomedPicture::SetRecording(const drawing::CanvasRecording& recording, bool stale)
{
    m_recording = recording;
    m_stale = stale;
    m_surface->update();
}

void ZoomedPicture::SetHighlight(double x0, double x1)
{
    if (m_highlight == std::pair(x0, x1))
        return;
    m_highlight = {x0, x1};
    m_surface->update();
}

void ZoomedPicture::SetZoom(double zoom)
{
    // Zoom counts from the fitted size, so 1 is the whole drawing and nothing smaller is allowed.
    m_zoom = std::clamp(zoom, 1.0, MaxZoom);
    Place();
}

void ZoomedPicture::Place()
{
    const QSize box = viewport()->size();
    // The smaller ratio lets the whole drawing fit both ways.
    const double fit = std::min(box.width() / double(drawing::SurfaceWidth),
                                box.height() / double(drawing::SurfaceHeight));
    // A fit of 0.5 at zoom 3 gives scale 1.5. The floor keeps the surface from vanishing in a tiny
    // viewport.
    const double scale = std::max(fit, 0.05) * m_zoom;
    m_surface->resize(int(drawing::SurfaceWidth * scale), int(drawing::SurfaceHeight * scale));
    m_surface->update();
}

void ZoomedPicture::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    Place();
}

void ZoomedPicture::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 for one notch of a common wheel; finer devices give fractions. A purely
    // sideways turn is left to the scroll area.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // Powers make turns reversible: two notches in give 1.5625 times, two out bring it back,
    // within SetZoom's limits.
    SetZoom(m_zoom * std::pow(1.25, notches));
    event->accept();
}

} // namespace ui
