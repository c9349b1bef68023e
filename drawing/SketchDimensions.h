#pragma once

#include "core/CalculationState.h"
#include "drawing/Canvas.h"

namespace drawing {

// Dimensions the finished part sketch as an engineering drawing: a chain of length dimensions
// under the part, one per segment, and a vertical diameter dimension wherever the diameter
// changes, labelled with the diameter sign and the value. Drawn with a 1-pixel pen in the
// face "Veranda", 22 pixels high, which stays on the canvas; the 2-pixel sketch pen is back
// afterwards. Labels use decimalSeparator, the system's.
void DrawPartDimensions(const core::CalculationState& state, Canvas& canvas,
                        char decimalSeparator = '.');

} // namespace drawing
