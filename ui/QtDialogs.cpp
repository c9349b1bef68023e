#include "ui/QtDialogs.h"

#include "ui/ErrorBox.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace ui {

void Dialogs::ShowErrorBox(const QString& text, QWidget* parent)
{
    QString shown = text;
    shown.replace(QChar(0), QChar(0x2400));
    ShowShownError(shown, parent);
}

void QtDialogs::ShowShownError(const QString& shown, QWidget* parent)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(WindowCaption), shown, QMessageBox::Ok,
                    parent);
    box.exec();
}

bool QtDialogs::AskInErrorBox(const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(WindowCaption), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("Да"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("Нет"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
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
