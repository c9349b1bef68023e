/*
 * Loads the .ttf files beside the executable into Qt's font database, unless the platform is
 * offscreen, then maps four requested family names to two Liberation families.
 */
#include "files/BundledFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace files {

void UseBundledFonts()
{
    // the offscreen platform has read them already, as its only fonts
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/lib/fonts"));
        // A missing or empty folder gives an empty list: nothing is registered, and the
        // substitutions below are still made.
        for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(fonts.filePath(file));
    }
    // Outside the condition, since the offscreen platform needs these substitutions as well.
    const QString sans = QStringLiteral("Liberation Sans");
    const QString serif = QStringLiteral("Liberation Serif");
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), serif);
    QFont::insertSubstitution(QStringLiteral("Arial"), sans);
    QFont::insertSubstitution(QStringLiteral("Arial Cyr"), sans);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sans);
}

} // namespace files
