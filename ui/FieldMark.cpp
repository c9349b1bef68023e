/*
 * Sets or clears a field's refusal mark, all from the one reason text.
 */
#include "ui/FieldMark.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace ui {

void MarkField(QWidget& field, const QString& why)
{
    QPalette palette = field.palette();
    // The field's own Base may already be the refusal colour, so clearing takes the application's.
    palette.setColor(QPalette::Base,
                     why.isEmpty() ? QApplication::palette().color(QPalette::Base) : RefusedColour);
    field.setPalette(palette);
    field.setToolTip(why);
    field.setAccessibleDescription(why);
}

} // namespace ui
