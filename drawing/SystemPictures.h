#pragma once

#include "core/AxialTolerances.h"
#include "drawing/Canvas.h"

#include <array>
#include <string>
#include <string_view>

// The pictures of the three dimensioning-system buttons of the axial tolerance window: the
// part's block above the cutter's, both measured from one datum, the tolerance signs of the
// system and its name underneath.
namespace drawing {

constexpr int SystemPictureWidth = 200;
constexpr int SystemPictureHeight = 180;

// "Открытая", "Охватывающая", "Охватываемая"
std::string_view SystemName(core::DimensioningSystem system);
// The three names in the order of the systems: as tables write and read them.
std::array<std::string, 3> SystemNames();

// Paints the whole picture, background included, into the top-left 200 x 180 of the canvas.
void DrawSystemPicture(Canvas& canvas, core::DimensioningSystem system);

} // namespace drawing
