// The profile window's two "Далее" handlers: the cutter calculation proper.
#include "ui/Unit3.h"

namespace ui {

void TForm3::Button1Click() {}

void TForm3::Button2Click() {}

} // namespace ui
