/*
 * An event filter on the application object sees key events before their receivers do and swallows
 * those bound for a hidden or disabled widget.
 */
#include "ui/KeyGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

class KeyGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            if (const auto* widget = qobject_cast<const QWidget*>(watched))
                if (!widget->isVisible() || !widget->isEnabled())
                    return true;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void InstallKeyGuard()
{
    static QPointer<KeyGuard> installed;
    QCoreApplication* app = QCoreApplication::instance();
    // The application owns the guard, and the QPointer turns null when it is destroyed, so a later
    // application object would get a new one.
    if (!app || installed)
        return;
    installed = new KeyGuard(app);
    app->installEventFilter(installed);
}

} // namespace ui
