#pragma once

#include "drawing/Canvas.h"

#include <QImage>

namespace ui {

// The canvas over a picture of the windows. Draws aliased in black and white: a coloured pen
// or brush lands as the nearest of the two, as on a 1-bit picture. It is the one place that
// turns the raster semantics of the canvas (end point not painted, half-open fills,
// counter-clockwise arcs from ray to ray, text cells by their top-left corner) into QPainter
// calls.
class QtCanvas : public drawing::Canvas
{
public:
    // monochrome: colours snap to black or white; otherwise they are kept (the about window)
    explicit QtCanvas(QImage& image, bool monochrome = true);

    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }

    void SetPenColor(drawing::Color color) override { m_penColor = color; }
    void SetPenWidth(int width) override { m_penWidth = width; }
    void SetPenStyle(drawing::PenStyle style) override { m_penStyle = style; }
    void SetBrushColor(drawing::Color color) override { m_brushColor = color; }
    void SetBrushStyle(drawing::BrushStyle style) override { m_brushStyle = style; }
    void SetFont(const drawing::Font& font) override { m_font = font; }
    drawing::Font CurrentFont() const override { return m_font; }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const drawing::Point> points) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;

    QImage& Image() { return m_image; }

private:
    QColor Shade(drawing::Color color) const;

    QImage& m_image;
    bool m_monochrome;
    drawing::Color m_penColor = drawing::Black;
    int m_penWidth = 1;
    drawing::PenStyle m_penStyle = drawing::PenStyle::Solid;
    drawing::Color m_brushColor = drawing::White;
    drawing::BrushStyle m_brushStyle = drawing::BrushStyle::Solid;
    drawing::Font m_font;
    drawing::Point m_position;
};

} // namespace ui
