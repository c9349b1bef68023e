#include "ui/FontWarmUp.h"

#include "ui/Form.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QThread>

namespace ui {

namespace {

void ResolveMainWindowFace()
{
    QFontDatabase::families();
    // The main window's face only: while this thread holds the database, the window's paint
    // waits. The sorts are per slant and script, not per size or weight: its texts are
    // Cyrillic, its title italic, and the metrics of a line are those of no particular script.
    const QString cyrillic = QStringLiteral("\u0414\u0430");
    for (const bool italic : {false, true}) {
        const QFontMetrics metrics(MakeFont("Times New Roman", 16, false, italic));
        metrics.height();
        metrics.horizontalAdvance(cyrillic);
    }
}

} // namespace

FontWarmUp::FontWarmUp()
{
    // the faces' substitutions are set on this thread, before the other one reads them
    MakeFont("MS Sans Serif", 11);
    // Qt's own thread, not the standard library's: the font engines Qt keeps for the thread
    // are then freed on it as it ends. For a thread Qt only adopts they are freed from another
    // thread, which under Windows faults in FreeType at the program's exit.
    m_thread.reset(QThread::create(ResolveMainWindowFace));
    m_thread->start();
}

FontWarmUp::~FontWarmUp()
{
    m_thread->wait();
}

} // namespace ui
