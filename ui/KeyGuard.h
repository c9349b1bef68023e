#pragma once

namespace ui {

// A hidden or disabled control never acts on a key: a key event sent to one (it may keep the
// keyboard focus after a handler hid it, or its window may be hidden) is dropped before the
// control sees it. Installed once for the whole application; later calls do nothing.
void InstallKeyGuard();

} // namespace ui
