// Preloaded into a Qt Widgets program: notes when its first window has painted itself, and
// ends the program a moment later the way a user would leave it, so that the peak memory seen
// by the parent covers a whole short session.
//
//   FIRST_PAINT_LOG=file   the CLOCK_MONOTONIC nanoseconds of the first paint, appended
//   FIRST_PAINT_EXIT=1     exit right at the first paint (for instruction counts to it)
//   FIRST_PAINT_LINGER=ms  how long the program runs on after it (default 400)
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

void NoteFirstPaint()
{
    const long long at = MonotonicNanoseconds();
    if (const char* log = std::getenv("FIRST_PAINT_LOG")) {
        if (FILE* out = std::fopen(log, "a")) {
            std::fprintf(out, "%lld\n", at);
            std::fclose(out);
        }
    }
    if (const char* exitNow = std::getenv("FIRST_PAINT_EXIT"); exitNow && *exitNow == '1')
        _exit(0);
    const char* linger = std::getenv("FIRST_PAINT_LINGER");
    QTimer::singleShot(linger ? std::atoi(linger) : 400, qApp, [] { QApplication::quit(); });
}

class FirstPaintWatch : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window's own paint event comes first, its children's after it, and the picture is
        // flushed to the screen at the end of the same update; a queued call runs after that.
        if (m_seen || !watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        if (event->type() == QEvent::Show) {
            // The last filter installed is asked first: be that one, so that the note is
            // queued ahead of whatever the program queues at its own first paint.
            qApp->removeEventFilter(this);
            qApp->installEventFilter(this);
        } else if (event->type() == QEvent::Paint) {
            m_seen = true;
            QMetaObject::invokeMethod(this, &NoteFirstPaint, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void InstallFirstPaintWatch()
{
    qApp->installEventFilter(new FirstPaintWatch);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintWatch)
