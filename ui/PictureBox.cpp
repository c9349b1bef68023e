#include "ui/PictureBox.h"

#include <QPainter>

namespace ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::SetPicture(const QImage& picture)
{
    m_surface = nullptr;
    m_picture = picture.copy();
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
