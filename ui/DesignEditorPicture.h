#pragma once

#include "drawing/CanvasRecording.h"

#include <QScrollArea>

namespace ui {

// A picture kept as its drawing calls, drawn again at the size of its box: it grows with the
// window, the wheel zooms into it and "По размеру" fits it back. Stale, it is drawn greyed.
class ZoomedPicture : public QScrollArea
{
    Q_OBJECT
public:
    explicit ZoomedPicture(const QString& name, QWidget* parent = nullptr);

    void SetRecording(const drawing::CanvasRecording& recording, bool stale);
    const drawing::CanvasRecording& Recording() const { return m_recording; }
    bool Stale() const { return m_stale; }
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void Fit() { SetZoom(1); }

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
};

} // namespace ui
