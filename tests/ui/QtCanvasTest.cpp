#include "files/QtCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

using drawing::Black;
using drawing::BrushStyle;
using drawing::PenStyle;
using drawing::White;

// A white picture and the canvas over it, pen black and 1 pixel wide.
class QtCanvasPixels : public ::testing::Test
{
protected:
    QtCanvasPixels() : image(120, 120, QImage::Format_RGB32), canvas(image)
    {
        image.fill(Qt::white);
        canvas.SetPenColor(Black);
        canvas.SetPenWidth(1);
        canvas.SetPenStyle(PenStyle::Solid);
        canvas.SetBrushStyle(BrushStyle::Clear);
    }

    bool IsBlack(int x, int y) const { return qGray(image.pixel(x, y)) < 128; }
    int BlackIn(QRect box) const
    {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                n += IsBlack(x, y);
        return n;
    }
    int BlackPixels() const { return BlackIn(image.rect()); }
    // The smallest box holding every black pixel.
    QRect Ink() const
    {
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (IsBlack(x, y))
                    ink |= QRect(x, y, 1, 1);
        return ink;
    }

    QImage image;
    files::QtCanvas canvas;
};

TEST_F(QtCanvasPixels, ALineLeavesItsEndPointUnpainted)
{
    struct Case
    {
        const char* name;
        QPoint from, to;
    } cases[] = {
        {"to the right", {10, 10}, {30, 10}}, {"to the left", {30, 10}, {10, 10}},
        {"down", {10, 10}, {10, 30}},         {"up", {10, 30}, {10, 10}},
        {"diagonal", {10, 10}, {30, 30}},     {"steep", {10, 10}, {15, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(Qt::white);
        canvas.MoveTo(c.from.x(), c.from.y());
        canvas.LineTo(c.to.x(), c.to.y());
        EXPECT_TRUE(IsBlack(c.from.x(), c.from.y()));
        EXPECT_FALSE(IsBlack(c.to.x(), c.to.y()));
        const int steps =
            std::max(std::abs(c.to.x() - c.from.x()), std::abs(c.to.y() - c.from.y()));
        EXPECT_EQ(BlackPixels(), steps);
    }
    // the current position moved to the end: the next line starts there
    image.fill(Qt::white);
    canvas.MoveTo(10, 50);
    canvas.LineTo(20, 50);
    canvas.LineTo(20, 60);
    EXPECT_TRUE(IsBlack(20, 50));
    EXPECT_EQ(BlackPixels(), 20);
}

// Lines from coordinates far off the picture (absurd typed values put cutter levels there)
// used to be walked pixel by pixel, for minutes, with error terms overflowing the integers.
// Only the part that can be seen is walked now, on the same pixels.
TEST_F(QtCanvasPixels, ALineFromFarOffThePictureIsDrawnWhereItCrossesIt)
{
    canvas.MoveTo(-2000000000, 10);
    canvas.LineTo(2000000000, 10);
    EXPECT_EQ(BlackIn(QRect(0, 10, 120, 1)), 120);
    EXPECT_EQ(BlackPixels(), 120);

    image.fill(Qt::white);
    canvas.MoveTo(-1000000000, -1000000000);
    canvas.LineTo(1000000000, 1000000000);
    EXPECT_EQ(BlackPixels(), 120);
    for (int i = 0; i < 120; ++i)
        EXPECT_TRUE(IsBlack(i, i)) << i;

    // entirely off the picture: nothing
    image.fill(Qt::white);
    canvas.MoveTo(-2000000000, -50);
    canvas.LineTo(2000000000, -50);
    EXPECT_EQ(BlackPixels(), 0);

    // a line ending on the picture still leaves its end point unpainted
    image.fill(Qt::white);
    canvas.MoveTo(-2000000000, 20);
    canvas.LineTo(60, 20);
    EXPECT_EQ(Ink(), QRect(0, 20, 60, 1));
}

TEST_F(QtCanvasPixels, AWidePenPaintsASquareAroundEveryPixelOfThePath)
{
    canvas.SetPenWidth(2);
    canvas.MoveTo(20, 10);
    canvas.LineTo(20, 30);
    EXPECT_EQ(Ink(), QRect(QPoint(19, 9), QPoint(20, 29)));
    EXPECT_EQ(BlackPixels(), 2 * 21);
}

TEST_F(QtCanvasPixels, DashDotLinesHaveTheirGaps)
{
    canvas.SetPenStyle(PenStyle::DashDot);
    canvas.MoveTo(0, 5);
    canvas.LineTo(36, 5);
    // two periods of a 9-pixel dash, 3 off, a 3-pixel dot, 3 off
    EXPECT_EQ(BlackPixels(), 24);
    EXPECT_EQ(BlackIn(QRect(0, 5, 9, 1)), 9);
    EXPECT_EQ(BlackIn(QRect(9, 5, 3, 1)), 0);
    EXPECT_EQ(BlackIn(QRect(12, 5, 3, 1)), 3);
    EXPECT_EQ(BlackIn(QRect(15, 5, 3, 1)), 0);
}

TEST_F(QtCanvasPixels, ARectangleFillIsHalfOpenAndItsOutlineStaysInside)
{
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(Black);
    canvas.Rectangle(10, 10, 20, 15);
    EXPECT_EQ(Ink(), QRect(QPoint(10, 10), QPoint(19, 14)));
    EXPECT_EQ(BlackPixels(), 50);

    // a 2-pixel outline with no brush: the box's two outermost rows and columns
    image.fill(Qt::white);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenWidth(2);
    canvas.Rectangle(10, 10, 30, 30);
    EXPECT_EQ(Ink(), QRect(QPoint(10, 10), QPoint(29, 29)));
    EXPECT_TRUE(IsBlack(11, 20));
    EXPECT_TRUE(IsBlack(28, 20));
    EXPECT_FALSE(IsBlack(12, 20));
    EXPECT_FALSE(IsBlack(27, 20));
    EXPECT_EQ(BlackPixels(), 20 * 20 - 16 * 16);

    // a white rectangle over black leaves everything outside its box black
    image.fill(Qt::black);
    canvas.SetPenColor(White);
    canvas.SetBrushColor(White);
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.Rectangle(0, 0, 120, 60);
    canvas.Rectangle(0, 62, 120, 120);
    EXPECT_EQ(BlackPixels(), 2 * 120);
    EXPECT_EQ(BlackIn(QRect(0, 60, 120, 2)), 2 * 120);
}

// The circle in the box (10, 10)-(90, 90); rays through 3 o'clock and 12 o'clock.
TEST_F(QtCanvasPixels, AnArcRunsCounterClockwiseFromTheStartRayToTheEndRay)
{
    const QRect upperRight(QPoint(56, 0), QPoint(119, 44)), upperLeft(QPoint(0, 0), QPoint(44, 44));
    const QRect lowerLeft(QPoint(0, 56), QPoint(44, 119)),
        lowerRight(QPoint(56, 56), QPoint(119, 119));
    struct Case
    {
        const char* name;
        QPoint start, end;
        bool ur, ul, ll, lr;
    } cases[] = {
        {"3 to 12 o'clock", {90, 50}, {50, 10}, true, false, false, false},
        {"12 to 3 o'clock", {50, 10}, {90, 50}, false, true, true, true},
        {"9 to 3 o'clock, through the bottom", {10, 50}, {90, 50}, false, false, true, true},
        // rays, not points: any point on the ray will do
        {"rays through far points", {119, 50}, {50, 0}, true, false, false, false},
        {"equal rays: the whole circle", {90, 50}, {90, 50}, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(Qt::white);
        canvas.Arc(10, 10, 90, 90, c.start.x(), c.start.y(), c.end.x(), c.end.y());
        EXPECT_EQ(BlackIn(upperRight) > 0, c.ur);
        EXPECT_EQ(BlackIn(upperLeft) > 0, c.ul);
        EXPECT_EQ(BlackIn(lowerLeft) > 0, c.ll);
        EXPECT_EQ(BlackIn(lowerRight) > 0, c.lr);
        const QRect ink = Ink();
        EXPECT_GE(ink.left(), 10);
        EXPECT_GE(ink.top(), 10);
        EXPECT_LE(ink.right(), 89);
        EXPECT_LE(ink.bottom(), 89);
    }
}

TEST_F(QtCanvasPixels, TextHangsFromTheTopLeftCornerOfItsCell)
{
    drawing::Font font;
    font.face = "DejaVu Sans";
    font.height = 20;
    canvas.SetFont(font);
    canvas.TextOut(30, 40, "ÉHg");
    const QRect level = Ink();
    ASSERT_FALSE(level.isEmpty());
    EXPECT_GE(level.left(), 30);
    EXPECT_GE(level.top(), 40);
    EXPECT_LT(level.bottom(), 40 + 20); // the cell, descender and accent included
    EXPECT_LE(level.right(), 30 + canvas.TextWidth("ÉHg"));

    // turned by 90 degrees it reads upward from the corner, the cell to the right of it
    image.fill(Qt::white);
    drawing::TextOutRotated(canvas, 30, 100, 900, "ÉHg");
    const QRect upward = Ink();
    ASSERT_FALSE(upward.isEmpty());
    EXPECT_GE(upward.left(), 30);
    EXPECT_LT(upward.right(), 30 + 20);
    EXPECT_LE(upward.bottom(), 100);
    EXPECT_GE(upward.top(), 100 - canvas.TextWidth("ÉHg"));
    EXPECT_EQ(canvas.CurrentFont().escapement, 0);
}

// A text painted again (from the pixels kept from its first painting) paints what a canvas
// painting it for the first time paints, wherever it stands, level or turned, cut by the edge
// of the picture or not, in black or in white.
TEST_F(QtCanvasPixels, ATextPaintedAgainPaintsThePixelsOfItsFirstPainting)
{
    struct Case
    {
        int x, y, angle;
        drawing::Color color;
    };
    const Case cases[] = {
        {30, 40, 0, Black},    {31, 57, 0, Black},   {100, 10, 0, Black}, {-7, 90, 0, Black},
        {30, 100, 900, Black}, {75, 33, 900, Black}, {5, 12, 900, Black}, {60, 60, 0, White},
    };
    drawing::Font font;
    font.face = "Arial Cyr";
    font.height = 22;
    for (const char* text : {"Lин7", "T12"}) {
        // the first painting of the text, on the canvas under test, before the table
        image.fill(Qt::white);
        canvas.SetFont(font);
        drawing::TextOutRotated(canvas, 50, 50, 900, text);
        canvas.TextOut(50, 50, text);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << text << " at " << c.x << ", " << c.y << " turned " << c.angle);
            QImage fresh(image.size(), image.format());
            files::QtCanvas first(fresh);
            const QColor background = c.color == White ? Qt::black : Qt::white;
            fresh.fill(background);
            image.fill(background);
            drawing::Font coloured = font;
            coloured.color = c.color;
            for (drawing::Canvas* onto :
                 {static_cast<drawing::Canvas*>(&first), static_cast<drawing::Canvas*>(&canvas)}) {
                onto->SetBrushStyle(BrushStyle::Clear);
                onto->SetFont(coloured);
                drawing::TextOutRotated(*onto, c.x, c.y, c.angle, text);
            }
            QImage blank(image.size(), image.format());
            blank.fill(background);
            EXPECT_FALSE(fresh == blank); // some of the text is on the picture
            EXPECT_TRUE(image == fresh);
        }
    }
}

TEST_F(QtCanvasPixels, WithNoBrushTextKeepsTheBackgroundAndWithABrushFillsItsCell)
{
    drawing::Font font;
    font.face = "DejaVu Sans";
    font.height = 20;
    font.color = White;
    canvas.SetFont(font);
    image.fill(Qt::black);
    const int width = canvas.TextWidth("H");
    canvas.TextOut(10, 10, "H");
    // only the letter turns white; the rest of its cell stays as it was
    const QRect cell(10, 10, width, 20);
    const int inked = cell.width() * cell.height() - BlackIn(cell);
    EXPECT_GT(inked, 0);
    EXPECT_LT(inked, cell.width() * cell.height() / 2);
    EXPECT_TRUE(IsBlack(10, 10));
    EXPECT_EQ(BlackPixels() + inked, 120 * 120);

    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(White);
    canvas.TextOut(10, 60, "H");
    EXPECT_EQ(BlackIn(QRect(10, 60, width, 20)), 0);
}

TEST(QtCanvasColours, SnapToBlackOrWhiteOnAMonochromeSurfaceOnly)
{
    struct Case
    {
        drawing::Color pen;
        QRgb mono;
    } cases[] = {
        {drawing::Red, qRgb(0, 0, 0)},          {drawing::Purple, qRgb(0, 0, 0)},
        {{200, 200, 200}, qRgb(255, 255, 255)}, {drawing::Grey, qRgb(255, 255, 255)},
        {{0, 0, 128}, qRgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pen.r) + "," + std::to_string(c.pen.g) + "," +
                     std::to_string(c.pen.b));
        for (bool monochrome : {true, false}) {
            QImage image(10, 10, QImage::Format_RGB32);
            image.fill(Qt::white);
            files::QtCanvas canvas(image, monochrome);
            canvas.SetPenColor(c.pen);
            canvas.MoveTo(0, 5);
            canvas.LineTo(10, 5);
            const QRgb expected = monochrome ? c.mono : qRgb(c.pen.r, c.pen.g, c.pen.b);
            EXPECT_EQ(image.pixel(3, 5) & 0xFFFFFF, expected & 0xFFFFFF)
                << "monochrome " << monochrome;
        }
    }
}

} // namespace
