/*
 * Draws one turned text by borrowing the canvas font: read, turned, used, then put back.
 */
#include "drawing/Canvas.h"

namespace drawing {

void TextOutRotated(Canvas& canvas, int x, int y, int angle, std::string_view text)
{
    const Font remembered = canvas.CurrentFont();
    Font turned = remembered;
    turned.escapement = angle;
    canvas.SetFont(turned);
    canvas.TextOut(x, y, text);
    canvas.SetFont(remembered);
}

} // namespace drawing
