#include "ui/CreationAfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

namespace {

// The events by which a user acts. Moving the pointer or hovering changes nothing a user can
// see beyond highlights, so it does not hurry the work before the first paint.
bool IsUserAction(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

CreationAfterFirstPaint::CreationAfterFirstPaint(QWidget& window, std::function<void()> work)
    : m_window(window), m_work(std::move(work))
{
    // The application's filters see every event before its receiver does, the window
    // system's own events to a window included.
    QCoreApplication::instance()->installEventFilter(this);
}

CreationAfterFirstPaint::~CreationAfterFirstPaint()
{
    StopWatching();
}

void CreationAfterFirstPaint::RunNow()
{
    if (!m_work)
        return;
    StopWatching();
    const std::function<void()> work = std::move(m_work);
    m_work = nullptr;
    work();
}

void CreationAfterFirstPaint::StopWatching()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool CreationAfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (IsUserAction(event->type())) {
        RunNow();
    } else if (!m_queued && watched == &m_window && event->type() == QEvent::Paint) {
        // The window's own paint event opens the update that paints its controls and then
        // puts the picture on the screen; a queued call runs after all of that.
        m_queued = true;
        QMetaObject::invokeMethod(this, &CreationAfterFirstPaint::RunNow, Qt::QueuedConnection);
    }
    return false;
}

} // namespace ui
