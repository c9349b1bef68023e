#include "ui/BundledFonts.h"

namespace ui {

void UseBundledFonts() {}

} // namespace ui
