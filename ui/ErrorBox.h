#pragma once

#include "files/Caption.h"

#include <functional>

class QWidget;

namespace ui {

class Dialogs;

// Runs a handler body, turning an arithmetic fault, a failed conversion or any other standard
// exception into the standard error box, with its text whole. What the body stored before the fault
// stays stored. Returns false on a fault.
bool RunHandler(Dialogs& dialogs, const std::function<void()>& body, QWidget* parent = nullptr);

using files::WindowCaption;

} // namespace ui
