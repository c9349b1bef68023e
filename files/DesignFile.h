#pragma once

#include "core/Design.h"
#include "core/DesignRun.h"

#include <QByteArray>
#include <QString>

#include <variant>

// The design file (.fcut): a design as UTF-8 JSON. Files always hold the point in the numbers
// they write and name their separator; on opening, texts holding the file's separator get the
// system's, so a file moves between a Russian and an English desktop.
namespace files {

// Files larger than this are refused before they are read.
constexpr qint64 MaxDesignFileSize = 1024 * 1024;

// The design of the file, or the whole text of the one error box that refuses it, naming the
// file, the segment and the field. A file is refused for invalid JSON, a size over
// MaxDesignFileSize, a wrong format or version, an unknown key or kind, a missing cutter
// field, more than MaxSegments segments and a text that does not convert. What the input
// would refuse on typing (a missing segment field, a contradiction with an inherited value)
// the design run refuses.
// Only a regular file is read, and opening it never waits (a FIFO is refused, not waited on).
std::variant<core::Design, QString> ReadDesignFile(const QString& path, char systemSeparator);
// The same for a path as the system's bytes, which need not be UTF-8.
std::variant<core::Design, QString> ReadDesignFile(const QByteArray& path, char systemSeparator);

// The error box's text refusing a design file for the reason given; the reader's refusals and
// the design run's share it, so every refusal of a file reads alike.
QString DesignFileRefusal(const QString& file, const QString& reason);

// The text of the one error box refusing a design: where in the file (named when given) and
// why; a fault of the calculation itself says only what it says when typed.
QString DesignRefusalText(const core::DesignRefusal& refusal, const QString& fileName = {});

// Writes the design through a QSaveFile: the file is replaced whole or not at all. False with
// the error box's text in *error when it cannot be written.
bool WriteDesignFile(const core::Design& design, const QString& path, char systemSeparator,
                     QString* error);

// The file's bytes for the design, as WriteDesignFile writes them.
QByteArray DesignFileBytes(const core::Design& design, char systemSeparator);

} // namespace files
