#pragma once

#include "drawing/AboutWindow.h"
#include "ui/Form.h"

#include <QImage>
#include <QRegion>

class QPushButton;
class QToolButton;

namespace ui {

// The about window: a frameless circle with a raised rim, a title band along the top of the
// rim that drags the window, a round-looking "Ok" and the credit lines along arcs. Closing it in
// any way returns to the main window; the program goes on.
class TForm10 : public Form
{
    Q_OBJECT
public:
    TForm10(core::CalculationState& state, Windows& windows);

    QPushButton* Button1;     // "Ok"
    QToolButton* CloseButton; // the "X" at the right end of the title band

    // Paints the four credit lines; the main window calls it right after showing this one.
    void Names();
    void Button1Click();

    // Paints the title band and the caption in the active or the inactive caption colours.
    void PaintCaption(bool active);

    // A point, in window coordinates, where a press drags the window: inside the title band and
    // not on the "X".
    bool IsCaptionPoint(QPoint point) const;

    const drawing::AboutLayout& Layout() const { return m_layout; }
    const QRegion& CaptionRegion() const { return m_captionRegion; }
    // What the window shows: rim, disc, band, caption and, once painted, the credits.
    const QImage& Surface();

protected:
    void FormClose() override;
    bool ClosingEndsProgram() const override { return false; }
    void FormPaint();
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    // The picture is made and painted when first shown or asked for: the window waits hidden
    // for most of a run, and its picture is one of the larger pieces of a start's memory.
    void MakeSurface();

    drawing::AboutLayout m_layout;
    QRegion m_captionRegion;
    // The window paints into this picture and shows it, so the credits painted once by Names
    // survive every later repaint of the rim and the band.
    QImage m_surface;
    bool m_namesPainted = false;
};

} // namespace ui
