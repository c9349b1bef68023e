#pragma once

#include <QString>

// Numbers as the system shows them: its decimal separator applied, without any widget.
namespace files {

char SystemDecimalSeparator();

// RealToText with the system separator.
QString ShowNumber(double x);

} // namespace files
