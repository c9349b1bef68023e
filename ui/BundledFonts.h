#pragma once

namespace ui {

// The windows ask for the faces of the system the program was designed for ("MS Sans Serif",
// "Times New Roman"). On Linux the package depends on Liberation, whose faces have their
// widths, and fontconfig and Form.cpp's substitution find it. On Windows the program ships
// Liberation beside itself (lib\fonts, where Qt's offscreen platform reads fonts too) and
// registers it here, so that a face the system lacks is replaced by one of the same widths
// rather than by whatever the system has, which cuts the texts of fixed boxes.
void UseBundledFonts();

} // namespace ui
