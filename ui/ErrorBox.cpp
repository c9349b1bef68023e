#include "ui/ErrorBox.h"

#include "core/ArithmeticFault.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

const char* const WindowCaption = "Расчет фасонных резцов";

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
    if (Sink()) {
        Sink()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(WindowCaption), text, QMessageBox::Ok,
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
    } catch (const core::ArithmeticFault& fault) {
        ShowErrorBox(QString::fromUtf8(fault.what()), parent);
    } catch (const core::ConversionError& error) {
        ShowErrorBox(QString::fromUtf8(error.what()), parent);
    }
    return false;
}

} // namespace ui
