/*
 * Asks the user questions and for file or folder names, with a replaceable hook in front of each
 * dialog. An installed hook answers at once and no window opens; otherwise a modal Qt dialog does.
 * The hooks are shared by the whole program and kept without a lock, so installing and asking
 * belong on one thread.
 */
#include "ui/QuestionBox.h"

#include "ui/ErrorBox.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace ui {

namespace {
// Built on first use, so a hook can be installed even during static initialisation. The reference
// lets the setter replace what the asking function reads.
QuestionHook& Question()
{
    static QuestionHook hook;
    return hook;
}
SaveFileHook& SaveFile()
{
    static SaveFileHook hook;
    return hook;
}
OpenFileHook& OpenFile()
{
    static OpenFileHook hook;
    return hook;
}
FolderHook& Folder()
{
    static FolderHook hook;
    return hook;
}

// Finds out by swapping in an empty sink and putting the old one back. Nothing may show an error
// box in between, as it would miss the sink.
bool ErrorBoxesRecorded()
{
    ErrorBoxSink sink = SetErrorBoxSink({});
    // Read before the move below, which leaves the sink in an unspecified state.
    const bool recorded = static_cast<bool>(sink);
    SetErrorBoxSink(std::move(sink));
    return recorded;
}
} // namespace

bool AskInErrorBox(const QString& text, QWidget* parent)
{
    // The hook comes before the recording check, so a test that installs both can still answer
    // "Да".
    if (Question())
        return Question()(text);
    if (ErrorBoxesRecorded()) {
        ShowErrorBox(text, parent);
        return false;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(WindowCaption), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("Да"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("Нет"));
    box.setDefaultButton(QMessageBox::Yes);
    // No escape button is set, so Qt takes the single button with the No role: Escape or closing
    // the box returns false.
    return box.exec() == QMessageBox::Yes;
}

QuestionHook SetQuestionHook(QuestionHook hook)
{
    QuestionHook previous = std::move(Question());
    Question() = std::move(hook);
    return previous;
}

QString AskSaveFileName(const QString& title, const QString& suggestedName, const QString& filter,
                        QWidget* parent)
{
    if (SaveFile())
        return SaveFile()(title, suggestedName);
    QFileDialog dialog(parent, title, suggestedName, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Takes the first suffix in the filter: "(*.png *.jpg)" gives "png". A filter such as "(*)"
    // does not match, the capture is empty and no suffix is added.
    const QRegularExpressionMatch suffix =
        QRegularExpression(QStringLiteral("\\(\\*\\.(\\w+)")).match(filter);
    dialog.setDefaultSuffix(suffix.captured(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

SaveFileHook SetSaveFileHook(SaveFileHook hook)
{
    SaveFileHook previous = std::move(SaveFile());
    SaveFile() = std::move(hook);
    return previous;
}

QString AskOpenFileName(const QString& title, const QString& filter, QWidget* parent)
{
    if (OpenFile())
        return OpenFile()(title);
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

OpenFileHook SetOpenFileHook(OpenFileHook hook)
{
    OpenFileHook previous = std::move(OpenFile());
    OpenFile() = std::move(hook);
    return previous;
}

QString AskFolder(const QString& title, QWidget* parent)
{
    if (Folder())
        return Folder()(title);
    return QFileDialog::getExistingDirectory(parent, title);
}

FolderHook SetFolderHook(FolderHook hook)
{
    FolderHook previous = std::move(Folder());
    Folder() = std::move(hook);
    return previous;
}

} // namespace ui
