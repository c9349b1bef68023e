#pragma once

#include <QString>

namespace files {

// The system's reason for a failed call, in Russian as every other text of the program: the C
// library's own texts follow the locale, which a Russian user need not have installed.
QString SystemErrorText(int error);

} // namespace files
