/*
 * Checks the round About window: its outline and buttons, the title band, dragging, closing,
 * painted pixels and font sizes. The fixture reaches the window through the shared set of forms
 * and opens it by clicking a button on the main window. Shape tests read the window without
 * opening it, while the closing and painting tests open it on the way. Probe points come largely
 * from Polar, around the centre (185, 185), and BandMiddle follows the caption height of the
 * current style.
 */
#include "UiFixture.h"

#include "files/QtCanvas.h"
#include "ui/Unit10.h"
#include "ui/Unit9.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

class AboutWindow : public UiFixture
{
protected:
    ui::TForm10& About() { return *windows->Form10; }

    void Open() { windows->Form9->Button4->click(); }

    // The point at the given angle (degrees from straight up, positive to the left) and
    // distance from the window's centre.
    static QPoint Polar(double degrees, double radius)
    {
        // Both offsets are subtracted because y grows downwards and positive angles turn left:
        // Polar(90, 100) is (85, 185) and Polar(0, 100) is (185, 85).
        const double a = degrees * std::numbers::pi / 180;
        return {185 - static_cast<int>(std::lround(std::sin(a) * radius)),
                185 - static_cast<int>(std::lround(std::cos(a) * radius))};
    }

    // The middle of the title band: the ring between the ellipse 4 pixels inside the edge
    // (radius 181.5) and the one CaptionHeight inside it.
    double BandMiddle() { return (181.5 + 185.5 - About().Layout().CaptionHeight) / 2; }
};

TEST_F(AboutWindow, IsAFramelessCircleOf371PixelsWithItsButtonsInPlace)
{
    ui::TForm10& f = About();
    EXPECT_EQ(f.size(), QSize(371, 371));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Расчет фасонных резцов"));
    // The title bar height comes from the style, so it is read here and not fixed. A height of 24
    // would give a caption of 32, and BandMiddle() would return (181.5 + 185.5 - 32) / 2 = 167.5.
    EXPECT_EQ(f.Layout().CaptionHeight,
              f.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &f) + 8);

    // The points lie on both sides of the circle: (185, 1) is 184 from the centre and inside,
    // (300, 300) about 163 and inside, (320, 320) about 191 and outside, though still within the
    // 371-pixel square.
    const struct
    {
        QPoint point;
        bool inside;
    } points[] = {
        {{185, 185}, true}, {{185, 1}, true},    {{1, 185}, true},   {{369, 185}, true},
        {{185, 369}, true}, {{300, 300}, true},  {{0, 0}, false},    {{20, 20}, false},
        {{370, 0}, false},  {{360, 360}, false}, {{10, 360}, false}, {{320, 320}, false},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.point.x() << "," << p.point.y());
        EXPECT_EQ(f.mask().contains(p.point), p.inside);
    }

    // "X": 14 x 14 at the end of the caption, bold, never taking the focus from "Ok"
    const drawing::Point x = drawing::CloseButtonPosition(f.Layout());
    EXPECT_EQ(f.CloseButton->geometry(), QRect(x.x, x.y, 14, 14));
    EXPECT_EQ(f.CloseButton->text(), "X");
    EXPECT_TRUE(f.CloseButton->font().bold());
    EXPECT_EQ(f.CloseButton->focusPolicy(), Qt::NoFocus);
    // "Ok": 75 x 75, centred, MS Sans Serif 24 pixels bold
    EXPECT_EQ(f.Button1->geometry(), QRect(148, 148, 75, 75));
    EXPECT_EQ(f.Button1->text(), "Ok");
    EXPECT_EQ(f.Button1->font().pixelSize(), 24);
    EXPECT_TRUE(f.Button1->font().bold());
}

TEST_F(AboutWindow, TheTitleBandIsTheTopQuarterOfARingInsideTheRim)
{
    const QRegion& band = About().CaptionRegion();
    // Radius of the band's inner edge. The probes stay two or three pixels clear of it, so the
    // rounding of the region's edge does not decide the result. The quarter ends 45 degrees to
    // each side, which the probes at 40 and 50 degrees straddle.
    const int inner = 185 - About().Layout().CaptionHeight;
    const struct
    {
        const char* where;
        QPoint point;
        bool inside;
    } points[] = {
        {"top, middle of the band", Polar(0, BandMiddle()), true},
        {"40 degrees left", Polar(40, BandMiddle()), true},
        {"40 degrees right", Polar(-40, BandMiddle()), true},
        {"just inside the outer edge", Polar(0, 180), true},
        {"just inside the inner edge", Polar(0, inner + 2), true},
        {"on the rim, outside the band", Polar(0, 183), false},
        {"below the band", Polar(0, inner - 3), false},
        {"50 degrees left, past the triangle", Polar(50, BandMiddle()), false},
        {"50 degrees right, past the triangle", Polar(-50, BandMiddle()), false},
        {"the left side of the ring", Polar(90, BandMiddle()), false},
        {"the bottom of the ring", Polar(180, BandMiddle()), false},
        {"the centre", {185, 185}, false},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        EXPECT_EQ(band.contains(p.point), p.inside);
    }
    // Subtracting the mask leaves the band's pixels that fall outside the window, where they could
    // be neither seen nor pressed.
    EXPECT_TRUE(band.subtracted(About().mask()).isEmpty()) << "the band leaves the circle";
}

TEST_F(AboutWindow, APressInTheBandMovesTheWindowExceptOnTheX)
{
    ui::TForm10& f = About();
    const QPoint onX = f.CloseButton->geometry().center();
    // Without this the X's rows below would prove nothing: a point outside the band does not move
    // the window anyway.
    ASSERT_TRUE(f.CaptionRegion().contains(onX)) << "the X should sit inside the band";
    const struct
    {
        const char* where;
        QPoint point;
        bool moves;
    } points[] = {
        {"the top of the band", Polar(0, BandMiddle()), true},
        {"the left end of the band", Polar(40, BandMiddle()), true},
        {"the band between the caption and the X", Polar(-30, BandMiddle()), true},
        {"the X", onX, false},
        {"the X's top-left corner", f.CloseButton->geometry().topLeft(), false},
        {"the credits below the band", Polar(0, 140), false},
        {"the Ok button", {185, 185}, false},
        {"outside the circle", {5, 5}, false},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        EXPECT_EQ(f.IsCaptionPoint(p.point), p.moves);
    }
}

// A way to close the window, with the name shown when it fails. The function has to leave the
// window closed, because the loop opens it again for the next way.
struct Closing
{
    const char* name;
    std::function<void(ui::TForm10&)> close;
};

TEST_F(AboutWindow, ClosingItInAnyWayReturnsToTheMainWindowAsItWas)
{
    const Closing closings[] = {
        {"Ok", [](ui::TForm10& f) { f.Button1->click(); }},
        {"X", [](ui::TForm10& f) { f.CloseButton->click(); }},
        {"close()", [](ui::TForm10& f) { f.close(); }},
        {"the system's close (Alt+F4)",
         [](ui::TForm10& f) {
             // sendEvent delivers the event before it returns, so the visible windows can be
             // checked straight afterwards.
             QCloseEvent event;
             QApplication::sendEvent(&f, &event);
         }},
    };
    // The pass without results has to come first, as the result commands are enabled once and not
    // disabled again. The four closings of the second pass then show that closing leaves them
    // enabled.
    for (const bool withResults : {false, true}) {
        if (withResults)
            windows->Form9->EnableResultCommands();
        for (const Closing& c : closings) {
            SCOPED_TRACE(testing::Message() << c.name << (withResults ? ", with results" : ""));
            Open();
            // The main window is hidden while this one is open; otherwise finding it visible after
            // closing would not show that it came back.
            ASSERT_EQ(VisibleWindows(), QList<QWidget*>{&About()});
            c.close(About());
            EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
            EXPECT_EQ(windows->Form9->Button2->isEnabled(), withResults);
            EXPECT_EQ(windows->Form9->Button3->isEnabled(), withResults);
            EXPECT_TRUE(windows->Form9->Button1->isEnabled());
            EXPECT_TRUE(windows->Form9->Button4->isEnabled());
        }
    }
    // Closing the one visible window must not be taken for the end of the program.
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// Dark pixels of the picture in the ring where the two upper credit lines run.
int DarkPixelsUnderTheBand(const QImage& surface)
{
    int dark = 0;
    for (int y = 0; y < 185; ++y)
        for (int x = 0; x < 371; ++x) {
            const double r = std::hypot(x - 185, y - 185);
            // Radii between 95 and 146 leave out the black of the rim, at about 181 to 186, and
            // the disc round "Ok", so dark pixels here come from the lettering.
            if (r > 95 && r < 146 && qGray(surface.pixel(x, y)) < 80)
                ++dark;
        }
    return dark;
}

TEST_F(AboutWindow, OpeningItPaintsTheCreditsOnTheWindowsColour)
{
    // Taken once, before opening. The second count sees the new painting because the reference
    // follows the window's own image; a copy would still give 0.
    const QImage& surface = About().Surface();
    EXPECT_EQ(DarkPixelsUnderTheBand(surface), 0);
    Open();
    EXPECT_GT(DarkPixelsUnderTheBand(surface), 100);
    // between the letters the window keeps the colour of button faces
    EXPECT_EQ(QColor(surface.pixel(Polar(0, 105))), About().palette().color(QPalette::Button));
    // the rim: white at the upper left, black at the lower right; the grey disc round "Ok"
    const auto onRim = [&](double degrees, QColor color) {
        // The rim is thin and Polar rounds to whole pixels, so eleven radii are tried. One exact
        // match is enough, and a false result means that none of them had the colour.
        for (double r = 181; r <= 186; r += 0.5)
            if (QColor(surface.pixel(Polar(degrees, r))) == color)
                return true;
        return false;
    };
    // Probes the light half at 10, 55 and 100 degrees and the dark half at 190, 235 and 280,
    // directly opposite. The added 10 keeps them off the exact axes and diagonals.
    for (const double degrees : {0, 45, 90}) {
        SCOPED_TRACE(degrees);
        EXPECT_TRUE(onRim(degrees + 10, Qt::white));
        EXPECT_FALSE(onRim(degrees + 10, Qt::black));
        EXPECT_TRUE(onRim(degrees + 190, Qt::black));
        EXPECT_FALSE(onRim(degrees + 190, Qt::white));
    }
    EXPECT_EQ(QColor(surface.pixel(Polar(45, 49))), QColor(128, 128, 128));
}

TEST_F(AboutWindow, TheBandFollowsTheWindowsActivation)
{
    ui::TForm10& f = About();
    QPalette palette = f.palette();
    // Two colours that cannot be confused, so the pixel on the band tells which palette group was
    // used.
    const QColor active(200, 0, 0), inactive(0, 0, 200);
    palette.setColor(QPalette::Active, QPalette::Highlight, active);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, inactive);
    f.setPalette(palette);
    // on the band near its outer edge, where no letter reaches
    const QPoint band = Polar(20, 180);
    ASSERT_TRUE(f.CaptionRegion().contains(band));

    // Painting is called directly first, which tests the colours apart from real activation.
    f.PaintCaption(true);
    EXPECT_EQ(QColor(f.Surface().pixel(band)), active);
    f.PaintCaption(false);
    EXPECT_EQ(QColor(f.Surface().pixel(band)), inactive);

    // The last direct call left the band in the inactive colour, so finding the active one now
    // shows that activation itself repainted it.
    Open();
    f.activateWindow();
    // Activation arrives later, through the window system. If it does not come, the test stops
    // here, since the colour would then say nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(QColor(f.Surface().pixel(band)), active);

    // A second top-level window takes the activation away while the About window stays open.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(QColor(f.Surface().pixel(band)), inactive);
}

TEST_F(AboutWindow, ItsFontsInPointsHaveCharactersOfThatSize)
{
    // a size in points fixes the characters, not the cell: 12 points at 96 dpi are characters
    // of 16 pixels, in a cell that is taller by its leading
    QImage surface(50, 50, QImage::Format_RGB32);
    files::QtCanvas canvas(surface, false);
    drawing::Font font;
    font.face = "Arial";
    font.bold = true;
    font.height = drawing::PointsToFontHeight(12);
    canvas.SetFont(font);
    // The reference font is sized by its characters, 12 * 96 / 72 = 16 pixels, and has to be bold
    // too, because weight changes the widths compared below.
    QFont sixteen(QStringLiteral("Arial"));
    sixteen.setPixelSize(16);
    sixteen.setBold(true);
    const std::string text = "Расчет фасонных резцов";
    const int width = canvas.TextWidth(text);
    EXPECT_EQ(width, QFontMetrics(sixteen).horizontalAdvance(QString::fromStdString(text)));
    // The same number 16 now means the height of the cell including its leading, so the text has
    // to come out narrower than before.
    font.height = 16; // a cell of 16 pixels holds smaller characters
    canvas.SetFont(font);
    EXPECT_LT(canvas.TextWidth(text), width);
}

} // namespace
