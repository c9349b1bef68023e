#pragma once

#include "drawing/CanvasRecording.h"

#include <QScrollArea>

#include <utility>

namespace ui {

// The drawing as the editor shows it `scale` times its size: its texts keep the pixel size
// they were drawn with, and a label that would overlap one before it at that scale is left out,
// to appear as the user zooms in.
drawing::CanvasRecording ThinnedForScale(const drawing::CanvasRecording& recording, double scale);

// A picture kept as its drawing calls, drawn again at the size of its box: it grows with the
// window, the wheel zooms into it and "По размеру" fits it back. Stale, it is drawn greyed.
class ZoomedPicture : public QScrollArea
{
    Q_OBJECT
public:
    explicit ZoomedPicture(const QString& name, QWidget* parent = nullptr);

    void SetRecording(const drawing::CanvasRecording& recording, bool stale);
    // A band across the picture from x0 to x1 (the drawing's pixels) marked, the current
    // segment's; none when x1 <= x0.
    void SetHighlight(double x0, double x1);
    std::pair<double, double> Highlight() const { return m_highlight; }
    const drawing::CanvasRecording& Recording() const { return m_recording; }
    bool Stale() const { return m_stale; }
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void Fit() { SetZoom(1); }

signals:
    // A click at x of the drawing's pixels.
    void clickedAt(double x);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Surface;
    void Place();

    Surface* m_surface;
    drawing::CanvasRecording m_recording;
    bool m_stale = false;
    double m_zoom = 1;
    std::pair<double, double> m_highlight{0, 0};
};

} // namespace ui
