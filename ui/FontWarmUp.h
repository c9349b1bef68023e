#pragma once

#include <QThread>

#include <memory>

namespace ui {

// The first text a program shows makes fontconfig read its configuration, Qt list the
// installed fonts, and Qt sort all of them once for every face that is not installed, in each
// slant and script it is asked in: far more work than making the main window. This does it
// for the main window's face on a thread of its own while that window is made and mapped. Qt
// shares the font database and its sorts between threads behind one lock, so the window finds
// them ready; font engines and glyphs are each thread's own and stay with the window.
// Lives within the application object's life.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::unique_ptr<QThread> m_thread;
};

} // namespace ui
