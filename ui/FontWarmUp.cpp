#include "ui/FontWarmUp.h"

#include "ui/Form.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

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
    m_thread = std::thread(ResolveMainWindowFace);
}

FontWarmUp::~FontWarmUp()
{
    m_thread.join();
}

} // namespace ui
