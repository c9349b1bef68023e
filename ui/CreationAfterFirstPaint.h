#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace ui {

// Runs a piece of work once, as soon as a window has painted itself for the first time, or
// earlier, before the first user action anywhere in the program (a click, a key, the wheel,
// a touch, a close request) is handled, so that no action can find the work not done.
class CreationAfterFirstPaint : public QObject
{
public:
    CreationAfterFirstPaint(QWidget& window, std::function<void()> work);
    ~CreationAfterFirstPaint() override;

    // Does the work now unless it is done already.
    void RunNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StopWatching();

    QWidget& m_window;
    std::function<void()> m_work;
    bool m_queued = false;
};

} // namespace ui
