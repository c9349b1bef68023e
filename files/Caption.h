#pragma once

namespace files {

// The program's name as its windows, boxes and printed pages are titled.
inline constexpr char WindowCaption[] = "Расчет фасонных резцов";

} // namespace files
