#pragma once

#include <QByteArray>
#include <QString>

namespace files {

// A file name as the program carries it, in bytes, and back. On a POSIX system these are the
// system's own bytes (a name need not be valid in any encoding); on Windows, whose names are
// UTF-16, they are UTF-8, which its file writers widen again, so that every name the system
// allows survives the trip whatever the code page.
QByteArray SystemPathBytes(const QString& path);
QString SystemPathText(const QByteArray& path);

} // namespace files

namespace files {

// Whether the character ends a folder's part of a name: '/' on POSIX systems; on Windows also
// '\' and the ':' after a drive's letter.
bool IsPathSeparator(char c);

// Makes the folder; 0, or the system's error number (errno's) when it cannot.
int MakeFolder(const QByteArray& path);

} // namespace files
