#include "ui/Windows.h"

#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

namespace ui {

Windows::Windows(core::CalculationState& state)
    : Form9(std::make_unique<TForm9>(state, *this)), Form4(std::make_unique<TForm4>(state, *this)),
      Form5(std::make_unique<TForm5>(state, *this)), Form6(std::make_unique<TForm6>(state, *this)),
      Form3(std::make_unique<TForm3>(state, *this)), Form7(std::make_unique<TForm7>(state, *this)),
      Form8(std::make_unique<TForm8>(state, *this)), Form10(std::make_unique<TForm10>(state, *this))
{}

Windows::~Windows() = default;

void Windows::ShowMainWindow()
{
    Form9->PlaceOnScreen();
    Form9->show();
}

} // namespace ui
