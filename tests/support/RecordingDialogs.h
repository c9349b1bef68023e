#pragma once

#include "ui/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The boxes and dialogs recorded and answered in place of the user, so that no test blocks on
// a modal window. Each answer can be given as a function; without one a question in an error box
// is recorded with the error boxes and answered "Нет", and every file dialog is cancelled.
class RecordingDialogs final : public ui::Dialogs
{
public:
    bool AskOtherWay(const QString& text, QWidget* parent = nullptr) override;
    bool AskQuestion(const QString& text, QWidget* parent = nullptr) override;
    // Paints the pages into a PDF file (previewFile; none: nothing is painted) as the preview's
    // print button would, and counts the previews.
    void ShowPrintPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint,
                          QWidget* parent = nullptr) override;
    SaveChoice AskSaveChanges(const QString& text, QWidget* parent = nullptr) override;
    QString AskSaveFileName(const QString& title, const QString& suggestedName,
                            const QString& filter, QWidget* parent = nullptr) override;
    QString AskOpenFileName(const QString& title, const QString& filter,
                            QWidget* parent = nullptr) override;
    QString AskFolder(const QString& title, QWidget* parent = nullptr) override;
    void EndProgram() override;

    // The texts of the error boxes, as shown.
    QStringList errors;
    int programEnds = 0;

    // the questions before something is replaced, each answered by answerQuestion ("Да" without
    // it)
    QStringList questions;
    std::function<bool(const QString& text)> answerQuestion;
    // the questions whether to save changes, each answered by saveChanges ("Не сохранять"
    // without it)
    QStringList saveQuestions;
    // the window each offer of another way stood over
    QList<QWidget*> questionParents;
    int previews = 0;
    QString previewFile;
    // the pages the print dialog is set to, 0 and 0 for all
    int fromPage = 0, toPage = 0;

    std::function<bool(const QString& text)> answer;
    std::function<SaveChoice(const QString& text)> saveChanges;
    std::function<QString(const QString& title, const QString& suggestedName,
                          const QString& filter)>
        saveFileName;
    std::function<QString(const QString& title)> openFileName;
    std::function<QString(const QString& title)> folder;

protected:
    void ShowShownError(const QString& shown, QWidget* parent) override;
};
