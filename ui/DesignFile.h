#pragma once

#include "core/Design.h"

#include <QString>

#include <variant>

// The design file (.fcut): a design's texts as UTF-8 JSON.
namespace ui {

// The design in the file, its texts in the system's decimal separator; or the whole text of
// the error box that refuses the file.
std::variant<core::Design, QString> ReadDesignFile(const QString& path, char systemSeparator);

// Writes the design; false with the error's text when the file cannot be written.
bool WriteDesignFile(const core::Design& design, const QString& path, char systemSeparator,
                     QString* error);

} // namespace ui
