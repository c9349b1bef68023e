#pragma once

#include "core/ProfileImport.h"

#include <QByteArray>
#include <QString>

// The part's DXF drawing as a file: read whole, within the size the reader takes, into the
// edges its profile is found among.
namespace files {

struct PartDrawingFile
{
    core::PartDrawing drawing;
    QString refusal; // the error box's text; empty when read
};

// Only a regular file no larger than the DXF reader takes is read: a FIFO or a device is
// refused, not waited on.
PartDrawingFile ReadPartDrawing(const QString& path);
PartDrawingFile ReadPartDrawing(const QByteArray& path); // the system's bytes

} // namespace files
