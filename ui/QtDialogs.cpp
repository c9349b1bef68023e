#include "ui/QtDialogs.h"

#include "files/ShownText.h"
#include "ui/ErrorBox.h"

#include <QApplication>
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

namespace {
// The window a box or dialog opens over, centred: the one given while it is on the screen, else
// the window the user works in (a handler may have hidden its own before the box), else any
// window of the program on the screen. Without one the box is centred on the screen.
QWidget* Over(QWidget* parent)
{
    if (parent && parent->window()->isVisible())
        return parent->window();
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    return nullptr;
}
} // namespace

void QtDialogs::ShowShownError(const QString& shown, QWidget* parent)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(WindowCaption), shown, QMessageBox::Ok,
                    Over(parent));
    box.exec();
}

bool QtDialogs::AskOtherWay(const QString& text, QWidget* parent)
{
    // over its window, with the question icon: nothing has failed yet that asking would undo
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(WindowCaption), text,
                    QMessageBox::Yes | QMessageBox::No, Over(parent));
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("Да"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("Нет"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::ShowPrintPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint,
                                 QWidget* parent)
{
    QPrintPreviewDialog dialog(&printer, Over(parent));
    dialog.setWindowTitle(QString::fromUtf8(WindowCaption));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
}

bool QtDialogs::AskQuestion(const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(WindowCaption), text,
                    QMessageBox::Yes | QMessageBox::No, Over(parent));
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("Да"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("Нет"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Dialogs::SaveChoice QtDialogs::AskSaveChanges(const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(WindowCaption), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Over(parent));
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
    QFileDialog dialog(Over(parent), title, suggestedName, filter);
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
    return QFileDialog::getOpenFileName(Over(parent), title, QString(), filter);
}

QString QtDialogs::AskFolder(const QString& title, QWidget* parent)
{
    return QFileDialog::getExistingDirectory(Over(parent), title);
}

void QtDialogs::EndProgram()
{
    QCoreApplication::quit();
}

} // namespace ui
