#pragma once

namespace files {

// The windows and the report ask for the faces of the system the program was designed for
// ("MS Sans Serif", "Times New Roman", "Arial"). On Linux the package depends on Liberation,
// whose faces have their widths, and fontconfig and the windows' substitution find it. On
// Windows the program ships Liberation beside itself in lib\fonts, where Qt's offscreen
// platform of the batch reads its fonts; this registers them for the windows too and names
// them for each face asked for, so that a face the system lacks is replaced by one of the same
// widths (not by whatever the system has, which cuts the texts of fixed boxes) and the batch's
// report is set in the face the Linux build sets it in. Called once the application exists.
void UseBundledFonts();

} // namespace files
