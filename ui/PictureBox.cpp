#include "ui/PictureBox.h"

#include <QPainter>

namespace ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::SetPicture(const QImage& picture)
{
    m_surface = nullptr;
    // An implicitly shared copy: the surface it came from is copied only if it is drawn on
    // again while this picture is kept, and a picture shown and replaced is never copied.
    m_picture = picture;
    update();
}

void PictureBox::FollowSurface(const QImage* surface)
{
    m_surface = surface;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    const QImage& picture = Picture();
    if (picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(rect(), picture);
}

} // namespace ui
