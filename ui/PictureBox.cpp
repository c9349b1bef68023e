#include "ui/PictureBox.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace ui {

namespace {

QAccessibleInterface* PictureAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("ui::PictureBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PictureAccessible);
        return true;
    }();
    (void)factoryInstalled;
}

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

void NameAsPartSketch(PictureBox& box)
{
    box.setAccessibleName(QString::fromUtf8("Эскиз детали"));
    box.setAccessibleDescription(QString::fromUtf8(
        "Осевой профиль детали из введённых участков: цилиндров, конусов и дуг, на осевой "
        "линии; законченный профиль несёт размеры длин участков и диаметров"));
}

void NameAsCutterProfile(PictureBox& box)
{
    box.setAccessibleName(QString::fromUtf8("Профиль резца"));
    box.setAccessibleDescription(QString::fromUtf8(
        "Профиль режущей кромки фасонного резца с базовой линией, цепочкой осевых размеров и "
        "отметками ступеней профиля"));
}

} // namespace ui
