#include "ui/Numbers.h"

#include "core/NumericEntry.h"

#include <QLineEdit>
#include <QLocale>

namespace ui {

char SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 128)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

long double ReadNumber(const QLineEdit& field)
{
    return core::TextToReal(field.text().toStdString(), SystemDecimalSeparator());
}

QString ShowNumber(double x)
{
    return QString::fromStdString(core::RealToText(x, SystemDecimalSeparator()));
}

} // namespace ui
