/*
 * Answers dialogs at once from functions a test can set, and logs what was asked in lists and
 * counters. Without a function a fixed default applies, which differs from one question to
 * another. Requests for a file or folder name leave no record, and an empty string stands for
 * cancelling them.
 */
#include "RecordingDialogs.h"

#include <QPrinter>

void RecordingDialogs::ShowShownError(const QString& shown, QWidget*)
{
    errors << shown;
}

bool RecordingDialogs::AskOtherWay(const QString& text, QWidget* parent)
{
    // Logged before the branch, so the parent is kept whether or not an answer is set. The text
    // reaches the error box just when there is no answer.
    questionParents << parent;
    if (answer)
        return answer(text);
    ShowErrorBox(text, parent);
    return false;
}

void RecordingDialogs::ShowPrintPreview(QPrinter& printer,
                                        const std::function<void(QPrinter&)>& paint, QWidget*)
{
    ++previews;
    if (previewFile.isEmpty())
        return;
    // Output format, file and page range have to be set before paint starts drawing, since a
    // printer does not accept a new format or file in the middle of a job.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(previewFile);
    printer.setFromTo(fromPage, toPage);
    paint(printer);
}

bool RecordingDialogs::AskQuestion(const QString& text, QWidget*)
{
    questions << text;
    // Agrees by default, unlike AskOtherWay, so an unprepared test goes on with the replacement.
    return answerQuestion ? answerQuestion(text) : true;
}

ui::Dialogs::SaveChoice RecordingDialogs::AskSaveChanges(const QString& text, QWidget*)
{
    saveQuestions << text;
    return saveChanges ? saveChanges(text) : SaveChoice::Discard;
}

QString RecordingDialogs::AskSaveFileName(const QString& title, const QString& suggestedName,
                                          const QString& filter, QWidget*)
{
    return saveFileName ? saveFileName(title, suggestedName, filter) : QString();
}

QString RecordingDialogs::AskOpenFileName(const QString& title, const QString&, QWidget*)
{
    return openFileName ? openFileName(title) : QString();
}

QString RecordingDialogs::AskFolder(const QString& title, QWidget*)
{
    return folder ? folder(title) : QString();
}

void RecordingDialogs::EndProgram()
{
    ++programEnds;
}
