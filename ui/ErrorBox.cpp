#include "ui/ErrorBox.h"

#include "core/ArithmeticFault.h"
#include "ui/Dialogs.h"

#include <QString>

#include <exception>
#include <string>

namespace ui {

bool RunHandler(Dialogs& dialogs, const std::function<void()>& body, QWidget* parent)
{
    try {
        body();
        return true;
    } catch (const core::ConversionError& error) {
        const std::string& message = error.Message();
        dialogs.ShowErrorBox(
            QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())), parent);
    } catch (const std::exception& error) {
        // an arithmetic fault, and any other failure (an index out of range, memory exhausted):
        // the handler stops, its text is shown, and the program goes on
        dialogs.ShowErrorBox(QString::fromUtf8(error.what()), parent);
    }
    return false;
}

} // namespace ui
