#pragma once

#include "files/Caption.h"

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Every error box of the program goes through here: modal, error icon, one OK button, the
// window caption as its title. Tests install a sink to record the texts instead of blocking.
void ShowErrorBox(const QString& text, QWidget* parent = nullptr);

using ErrorBoxSink = std::function<void(const QString& text)>;
// Installs a sink (an empty one restores the real box); returns the previous sink.
ErrorBoxSink SetErrorBoxSink(ErrorBoxSink sink);

// Ends the program by stopping the message loop. Tests install a hook to observe it.
void EndProgram();
using EndProgramHook = std::function<void()>;
EndProgramHook SetEndProgramHook(EndProgramHook hook);

// Runs a handler body, turning an arithmetic fault, a failed conversion or any other standard
// exception into the standard error box, with its text whole. What the body stored before the fault
// stays stored. Returns false on a fault.
bool RunHandler(const std::function<void()>& body, QWidget* parent = nullptr);

using files::WindowCaption;

} // namespace ui
