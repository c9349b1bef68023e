#pragma once

#include <QString>

class QLineEdit;

// The UI's side of numeric entry and display: the system's decimal separator applied.
namespace ui {

char SystemDecimalSeparator();

// TextToReal of the field's text, with the system separator.
long double ReadNumber(const QLineEdit& field);

// RealToText with the system separator.
QString ShowNumber(double x);

} // namespace ui
