#pragma once

#include <thread>

namespace ui {

// Prepares Qt's font database for the faces the windows ask for, on a thread of its own,
// while the program connects to the window system and the main window is mapped.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace ui
