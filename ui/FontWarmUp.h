#pragma once

#include <thread>

namespace ui {

// The first text a program shows makes fontconfig read its configuration and Qt list the
// installed fonts and sort them once for every face that is not installed, in each slant and
// script it is asked in: far more work than making the windows. These two do it on threads of
// their own while the program connects to the display and maps its main window.

// fontconfig's configuration; needs no application object. Made first thing in the program.
class FontconfigWarmUp
{
public:
    FontconfigWarmUp();
    ~FontconfigWarmUp();
    FontconfigWarmUp(const FontconfigWarmUp&) = delete;
    FontconfigWarmUp& operator=(const FontconfigWarmUp&) = delete;

private:
    std::thread m_thread;
};

// Qt's font database and the faces of the windows, the main window's first. Lives within the
// application object's life. Qt shares the database and its sorts between threads behind one
// lock, so the windows find them ready; font engines and glyphs are each thread's own.
class FaceWarmUp
{
public:
    FaceWarmUp();
    ~FaceWarmUp();
    FaceWarmUp(const FaceWarmUp&) = delete;
    FaceWarmUp& operator=(const FaceWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace ui
