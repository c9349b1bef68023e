/*
 * Gives the application its window icon, fonts and, under a Russian locale, Qt's own Russian
 * texts. SetUpApplication ignores whether the translation was found, so a failure leaves Qt's
 * texts as they were.
 */
#include "ui/Application.h"

#include "files/BundledFonts.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

void SetUpApplication(QApplication& app)
{
    // the icon the package installs, built into the program; drawn only when a window asks
    QApplication::setWindowIcon(QIcon(QStringLiteral(FORMCUTTER_WINDOW_ICON)));
    files::UseBundledFonts();
    InstallQtTranslation(app, QLocale());
}

bool InstallQtTranslation(QApplication& app, const QLocale& locale)
{
    if (locale.language() != QLocale::Russian)
        return false;
    // The translator must outlive this call, since Qt keeps only a pointer to it: the application
    // owns it, and a failure deletes it at once.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace ui
