#include "ui/DesignEditorPicture.h"

#include "drawing/SketchSurface.h"
#include "files/QtCanvas.h"

#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double MaxZoom = 16;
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
        painter.scale(width() / double(drawing::SurfaceWidth),
                      height() / double(drawing::SurfaceHeight));
        files::QtCanvas canvas(painter, QSize(drawing::SurfaceWidth, drawing::SurfaceHeight));
        drawing::Replay(m_owner.m_recording, canvas);
        painter.restore();
        if (m_owner.m_stale)
            painter.fillRect(rect(), QColor(128, 128, 128, 90));
    }

private:
    ZoomedPicture& m_owner;
};

ZoomedPicture::ZoomedPicture(const QString& name, QWidget* parent)
    : QScrollArea(parent), m_surface(new Surface(*this)),
      m_recording(drawing::SurfaceWidth, drawing::SurfaceHeight)
{
    setWidget(m_surface);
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

void ZoomedPicture::SetZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 1.0, MaxZoom);
    Place();
}

void ZoomedPicture::Place()
{
    const QSize box = viewport()->size();
    const double fit = std::min(box.width() / double(drawing::SurfaceWidth),
                                box.height() / double(drawing::SurfaceHeight));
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
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        QScrollArea::wheelEvent(event);
        return;
    }
    SetZoom(m_zoom * std::pow(1.25, notches));
    event->accept();
}

} // namespace ui
