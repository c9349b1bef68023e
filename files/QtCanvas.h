#pragma once

#include "drawing/Canvas.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QPen;

namespace files {

// The canvas over a picture of the windows, and the one place that knows Qt's drawing
// conventions. It keeps the raster semantics of the canvas:
// - LineTo paints from the current position up to, not including, the end point; a pen of
//   width w paints a w x w square around every pixel of that 1-pixel path (one pixel more
//   above and to the left when w is even);
// - Rectangle fills x1 <= x < x2, y1 <= y < y2 with the brush and draws its outline with the
//   pen inside that box, so neighbouring fills never paint across each other;
// - Arc runs counter-clockwise as seen on the screen from the ray through the start point to
//   the ray through the end point; equal rays draw the whole ellipse;
// - TextOut puts the text cell's top-left corner at the point and turns the cell about it by
//   the font's escapement; the font height is the cell height (a negative one the em).
// Shapes are drawn aliased. On a monochrome surface (the two sketches) every colour lands as
// the nearest of black and white, as on a 1-bit picture; otherwise colours are kept and texts
// smoothed (the about window).
//
// Over a painter the same calls become vector paths in the painter's coordinates, clipped to
// the surface's size: a picture drawn again at any scale (on paper, in a PDF file) keeps its
// lines sharp and its texts as text. Lines keep their widths, ends and dash-dot pattern in
// surface pixels; only the pixel grid is gone.
class QtCanvas : public drawing::Canvas
{
public:
    explicit QtCanvas(QImage& image, bool monochrome = true);
    // Clips the painter to the surface and leaves its pen, brush and font as the last call
    // set them: the owner saves the painter before and restores it after. A face given sets
    // every text in it, at the size and in the style the picture asks for: a page that writes
    // all its texts in one face embeds that one face only.
    QtCanvas(QPainter& painter, QSize surface, bool monochrome = true, QString face = {});

    int Width() const override { return m_image ? m_image->width() : m_size.width(); }
    int Height() const override { return m_image ? m_image->height() : m_size.height(); }

    void SetPenColor(drawing::Color color) override { m_penColor = color; }
    void SetPenWidth(int width) override { m_penWidth = width; }
    void SetPenStyle(drawing::PenStyle style) override { m_penStyle = style; }
    void SetBrushColor(drawing::Color color) override { m_brushColor = color; }
    void SetBrushStyle(drawing::BrushStyle style) override { m_brushStyle = style; }
    void SetFont(const drawing::Font& font) override;
    drawing::Font CurrentFont() const override { return m_font; }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const drawing::Point> points) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;

private:
    QColor Shade(drawing::Color color) const;
    int PenWidth() const { return m_penWidth < 1 ? 1 : m_penWidth; }
    QPen MakePen() const;
    void PreparePainter(QPainter& painter) const;
    // the pen's square footprints around the pixels from one point to another of a row or a
    // column, both included
    void PaintPenRun(drawing::Point from, drawing::Point to, QRgb rgb);
    void FillBox(int x1, int y1, int x2, int y2, QRgb rgb);
    // the painter a shape is drawn with: on the image, or the one given, its state kept
    template <typename Draw> void Paint(Draw draw);
    void VectorLineTo(QPoint from, QPoint to);
    // False over a painter when a coordinate lies beyond what a page can take (PageClip.h):
    // only absurd input values put a shape millions of pixels off the picture.
    bool WithinReach(std::initializer_list<int> coordinates) const;

    QImage* m_image = nullptr;
    QPainter* m_painter = nullptr;
    QSize m_size;
    bool m_monochrome;
    drawing::Color m_penColor = drawing::Black;
    int m_penWidth = 1;
    drawing::PenStyle m_penStyle = drawing::PenStyle::Solid;
    drawing::Color m_brushColor = drawing::White;
    drawing::BrushStyle m_brushStyle = drawing::BrushStyle::Solid;
    drawing::Font m_font;
    QString m_face; // every text's, when not empty
    // The Qt font of m_font, resolved once: texts along arcs set a new escapement for every
    // letter, and resolving a face and fitting its cell costs far more than drawing a letter.
    const QFont& ResolvedFont();
    QFont m_resolved;
    int m_resolvedAscent = 0;  // of m_resolved, which every text needs to place its baseline
    std::string m_resolvedKey; // m_resolved described, to tell the texts' stamps apart
    bool m_resolvedValid = false;

    // The pixels a text paints on a black-and-white surface, as runs of rows relative to the
    // text's corner: aliased text paints whole pixels, the same ones wherever the corner is put.
    // Laying out and painting a text costs as much as a hundred lines, and the drawings repeat
    // their labels from one calculation to the next.
    struct TextRun
    {
        int dy, dx, length;
    };
    using TextStamp = std::vector<TextRun>;
    // The stamp of a text painted before with the same font and turn, or nullptr the first
    // time, when the text is to be painted as any other.
    const TextStamp* StampOf(const QString& text);
    TextStamp TakeStamp(const QString& text);
    std::unordered_map<std::string, std::optional<TextStamp>> m_stamps;
    QImage m_scratch; // where a text is painted to take its stamp
    drawing::Point m_position;
};

template <typename Draw> void QtCanvas::Paint(Draw draw)
{
    if (m_image) {
        QPainter p(m_image);
        draw(p);
        return;
    }
    draw(*m_painter);
}

} // namespace files
