#include "ui/ErrorBox.h"

#include "files/ShownText.h"

#include "core/ArithmeticFault.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <string>

namespace ui {

namespace {
ErrorBoxSink& Sink()
{
    static ErrorBoxSink sink;
    return sink;
}
EndProgramHook& EndHook()
{
    static EndProgramHook hook;
    return hook;
}
} // namespace

void ShowErrorBox(const QString& text, QWidget* parent)
{
    // a NUL would end the text where the box draws it: it is shown by its symbol instead
    const QString shown = files::WithNulShown(text);
    if (Sink()) {
        Sink()(shown);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(WindowCaption), shown, QMessageBox::Ok,
                    parent);
    box.exec();
}

ErrorBoxSink SetErrorBoxSink(ErrorBoxSink sink)
{
    ErrorBoxSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void EndProgram()
{
    if (EndHook()) {
        EndHook()();
        return;
    }
    QCoreApplication::quit();
}

EndProgramHook SetEndProgramHook(EndProgramHook hook)
{
    EndProgramHook previous = std::move(EndHook());
    EndHook() = std::move(hook);
    return previous;
}

bool RunHandler(const std::function<void()>& body, QWidget* parent)
{
    try {
        body();
        return true;
    } catch (const core::ConversionError& error) {
        const std::string& message = error.Message();
        ShowErrorBox(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())),
                     parent);
    } catch (const std::exception& error) {
        // an arithmetic fault, and any other failure (an index out of range, memory exhausted):
        // the handler stops, its text is shown, and the program goes on
        ShowErrorBox(QString::fromUtf8(error.what()), parent);
    }
    return false;
}

} // namespace ui
