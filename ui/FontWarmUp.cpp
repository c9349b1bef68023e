#include "ui/FontWarmUp.h"

#include "ui/Form.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

#include <fontconfig/fontconfig.h>

namespace ui {

namespace {

void ResolveFaces()
{
    // fontconfig keeps one configuration: should the other warm-up still be reading it, the
    // loser of the two throws its copy away
    QFontDatabase::families();
    // The main window's face only: while this thread holds the database, its paint waits. The
    // sorts are per slant and script, not per size or weight: its texts are Cyrillic, its
    // title italic, and the metrics of a line are those of no particular script.
    const QString cyrillic = QStringLiteral("\u0414\u0430");
    for (const bool italic : {false, true}) {
        const QFontMetrics metrics(MakeFont("Times New Roman", 16, false, italic));
        metrics.height();
        metrics.horizontalAdvance(cyrillic);
    }
}

} // namespace

FontconfigWarmUp::FontconfigWarmUp() : m_thread([] { FcInit(); }) {}

FontconfigWarmUp::~FontconfigWarmUp()
{
    m_thread.join();
}

FaceWarmUp::FaceWarmUp()
{
    // the faces' substitutions are set on this thread, before the other one reads them
    MakeFont("MS Sans Serif", 11);
    m_thread = std::thread(ResolveFaces);
}

FaceWarmUp::~FaceWarmUp()
{
    m_thread.join();
}

} // namespace ui
