#include "ui/QtDialogs.h"

#include "files/ShownText.h"
#include "ui/ErrorBox.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

namespace ui {

void Dialogs::ShowErrorBox(const QString& text, QWidget* parent)
{
    // a NUL would end the text where the box draws it: it is shown by its symbol instead
    ShowShownError(files::WithNulShown(text), parent);
}

void QtDialogs::ShowShownError(const QString& shown, QWidget* parent)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(WindowCaption), shown, QMessageBox::Ok,
                    parent);
    box.exec();
}

bool QtDialogs::AskQuestion(const QString& text, QWidget* parent)
{
    // a box with a parent stands centred over it
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(WindowCaption), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("Да"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("Нет"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::ShowPrintPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint,
                                 QWidget* parent)
{
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8(WindowCaption));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
}

Dialogs::SaveChoice QtDialogs::AskSaveChanges(const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(WindowCaption), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Save)->setText(QString::fromUtf8("Сохранить"));
    box.button(QMessageBox::Discard)->setText(QString::fromUtf8("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QString::fromUtf8("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

QString QtDialogs::AskSaveFileName(const QString& title, const QString& suggestedName,
                                   const QString& filter, QWidget* parent)
{
    QFileDialog dialog(parent, title, suggestedName, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QRegularExpressionMatch suffix =
        QRegularExpression(QStringLiteral("\\(\\*\\.(\\w+)")).match(filter);
    dialog.setDefaultSuffix(suffix.captured(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::AskOpenFileName(const QString& title, const QString& filter, QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString QtDialogs::AskFolder(const QString& title, QWidget* parent)
{
    return QFileDialog::getExistingDirectory(parent, title);
}

void QtDialogs::EndProgram()
{
    QCoreApplication::quit();
}

} // namespace ui
