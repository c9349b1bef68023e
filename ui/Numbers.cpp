/*
 * Hands the field's text to core as UTF-8, asking for the separator on every call.
 */
#include "ui/Numbers.h"

#include "core/NumericEntry.h"

#include <QLineEdit>

namespace ui {

long double ReadNumber(const QLineEdit& field)
{
    return core::TextToReal(field.text().toStdString(), files::SystemDecimalSeparator());
}

} // namespace ui
