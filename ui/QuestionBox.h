#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// An error box that asks whether to go on another way: error icon, "Да" and "Нет", the window
// caption as its title. True for "Да". Tests install a hook that answers instead of blocking;
// without one, where the error boxes are recorded (ui::SetErrorBoxSink), the text is recorded
// with them and the answer is "Нет", so no test can hang on it.
bool AskInErrorBox(const QString& text, QWidget* parent = nullptr);

using QuestionHook = std::function<bool(const QString& text)>;
// Installs a hook (an empty one restores the real box); returns the previous hook.
QuestionHook SetQuestionHook(QuestionHook hook);

// The save dialog: the name the user chose, or an empty text when cancelled. A name typed
// without a suffix gets the filter's first one ("Документ PDF (*.pdf)": ".pdf") before the
// dialog asks whether to replace a file of that name, so the question always covers the file
// that will be written. The dialog is Qt's own: a desktop's native one asks before the suffix
// is added.
QString AskSaveFileName(const QString& title, const QString& suggestedName, const QString& filter,
                        QWidget* parent = nullptr);

using SaveFileHook = std::function<QString(const QString& title, const QString& suggestedName)>;
SaveFileHook SetSaveFileHook(SaveFileHook hook);

// The open dialog: the file the user chose, or an empty text when cancelled.
QString AskOpenFileName(const QString& title, const QString& filter, QWidget* parent = nullptr);

using OpenFileHook = std::function<QString(const QString& title)>;
OpenFileHook SetOpenFileHook(OpenFileHook hook);

// The folder dialog: the folder the user chose, or an empty text when cancelled.
QString AskFolder(const QString& title, QWidget* parent = nullptr);

using FolderHook = std::function<QString(const QString& title)>;
FolderHook SetFolderHook(FolderHook hook);

} // namespace ui
