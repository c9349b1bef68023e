#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace ui {

// Every box, question and file dialog the windows put before the user, and the end of the
// program. The windows own one (Windows::dialogs): the program's is Qt's own (QtDialogs); a test
// hands the windows one that records and answers instead of blocking.
class Dialogs
{
public:
    enum class SaveChoice
    {
        Save,
        Discard,
        Cancel,
    };

    virtual ~Dialogs() = default;

    // Modal, error icon, one OK button, the window caption as its title. A NUL would end the text
    // where the box draws it: it is shown by its symbol instead.
    void ShowErrorBox(const QString& text, QWidget* parent = nullptr);

    // After a failure, a question whether to go on another way: the question icon, "Да" (the
    // default) and "Нет", the window caption as its title, centred over the window given. True
    // for "Да".
    virtual bool AskOtherWay(const QString& text, QWidget* parent = nullptr) = 0;

    // Qt's print preview of the pages `paint` draws on the printer given, in the desktop's
    // language; its print button opens the print dialog (printer, copies, pages) and prints.
    virtual void ShowPrintPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint,
                                  QWidget* parent = nullptr) = 0;

    // A question before something is replaced: the question icon, "Да" and "Нет" (the default,
    // also Esc), the window caption as its title. True for "Да".
    virtual bool AskQuestion(const QString& text, QWidget* parent = nullptr) = 0;

    // Whether to save changes before they would be lost: "Сохранить", "Не сохранять" and
    // "Отмена" (also Esc), the question icon, the window caption as its title.
    virtual SaveChoice AskSaveChanges(const QString& text, QWidget* parent = nullptr) = 0;

    // The save dialog: the name the user chose, or an empty text when cancelled. A name typed
    // without a suffix gets the filter's first one ("Документ PDF (*.pdf)": ".pdf") before the
    // dialog asks whether to replace a file of that name, so the question always covers the
    // file that will be written.
    virtual QString AskSaveFileName(const QString& title, const QString& suggestedName,
                                    const QString& filter, QWidget* parent = nullptr) = 0;

    // The open dialog: the file the user chose, or an empty text when cancelled.
    virtual QString AskOpenFileName(const QString& title, const QString& filter,
                                    QWidget* parent = nullptr) = 0;

    // The folder dialog: the folder the user chose, or an empty text when cancelled.
    virtual QString AskFolder(const QString& title, QWidget* parent = nullptr) = 0;

    // Ends the program by stopping the message loop.
    virtual void EndProgram() = 0;

protected:
    // The error box with its text as it is shown.
    virtual void ShowShownError(const QString& shown, QWidget* parent) = 0;
};

} // namespace ui
