#pragma once

#include <QColor>
#include <QString>

class QWidget;

// How the design editor marks a value it refused: the field's ground turns this colour and its
// tooltip and description give the reason; an empty reason takes the mark away.
namespace ui {

inline const QColor RefusedColour(255, 205, 205);

void MarkField(QWidget& field, const QString& why);

} // namespace ui
