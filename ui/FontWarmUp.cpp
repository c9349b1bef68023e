#include "ui/FontWarmUp.h"

#include "ui/Form.h"

#include <QFontMetrics>
#include <QString>

namespace ui {

namespace {

// The first text of a program loads fontconfig's configuration and the list of installed
// fonts; every face that is not installed then costs a sort of all installed fonts, once for
// each slant and script it is asked in. Qt keeps both behind one lock, shared by all threads,
// so what is resolved here is found ready by the windows. The glyphs themselves are loaded
// per thread and stay with the windows.
void ResolveProgramFaces()
{
    const QString latinAndCyrillic = QStringLiteral("Ok \u0414\u0430");
    for (const char* face : {"Times New Roman", "MS Sans Serif", "Arial"})
        for (const bool italic : {false, true})
            QFontMetrics(MakeFont(face, 16, false, italic)).horizontalAdvance(latinAndCyrillic);
}

} // namespace

FontWarmUp::FontWarmUp()
{
    // the faces' substitutions are set on this thread, before any other reads them
    MakeFont("MS Sans Serif", 11);
    m_thread = std::thread(ResolveProgramFaces);
}

FontWarmUp::~FontWarmUp()
{
    m_thread.join();
}

} // namespace ui
