#pragma once

#include "ui/Dialogs.h"

namespace ui {

// The boxes and dialogs as the user meets them: Qt's own, modal over their window.
class QtDialogs final : public Dialogs
{
public:
    bool AskOtherWay(const QString& text, QWidget* parent = nullptr) override;
    bool AskQuestion(const QString& text, QWidget* parent = nullptr) override;
    void ShowPrintPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint,
                          QWidget* parent = nullptr) override;
    SaveChoice AskSaveChanges(const QString& text, QWidget* parent = nullptr) override;
    // Qt's own dialog: a desktop's native one asks whether to replace a file before the suffix
    // is added.
    QString AskSaveFileName(const QString& title, const QString& suggestedName,
                            const QString& filter, QWidget* parent = nullptr) override;
    QString AskOpenFileName(const QString& title, const QString& filter,
                            QWidget* parent = nullptr) override;
    QString AskFolder(const QString& title, QWidget* parent = nullptr) override;
    void EndProgram() override;

protected:
    void ShowShownError(const QString& shown, QWidget* parent) override;
};

} // namespace ui
