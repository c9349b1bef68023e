/*
 * Formats doubles with the system's decimal separator, looked up afresh on each call.
 */
#include "files/Numbers.h"

#include "core/NumericEntry.h"

#include <QLocale>

namespace files {

char SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    // A longer or non-ASCII separator falls back to a point.
    if (point.size() == 1 && point.at(0).unicode() < 128)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

QString ShowNumber(double x)
{
    return QString::fromStdString(core::RealToText(x, SystemDecimalSeparator()));
}

} // namespace files
