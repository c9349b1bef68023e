#pragma once

#include "files/Numbers.h"

class QLineEdit;

// The UI's side of numeric entry: the system's decimal separator applied to a field.
namespace ui {

// TextToReal of the field's text, with the system separator.
long double ReadNumber(const QLineEdit& field);

} // namespace ui
