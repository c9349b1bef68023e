#pragma once

class QApplication;
class QLocale;

namespace ui {

// What the program sets on its application before the first window: the icon every window
// carries and, under a Russian locale, Qt's own Russian texts.
void SetUpApplication(QApplication& app);

// Qt's dialogs (the save dialog, its overwrite question, the standard buttons) speak Russian
// when the locale is Russian: Qt's own translation is loaded and installed. Returns whether it
// was.
bool InstallQtTranslation(QApplication& app, const QLocale& locale);

} // namespace ui
