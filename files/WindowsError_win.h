#pragma once

#include <string>

#include <QByteArray>

// What the Windows implementations of the file writers share: the system's error codes told by
// the C library's numbers, which SystemErrorText names, and file names as Windows takes them.
namespace files {

// The errno value of a Windows error code, EIO for one no reason of the program stands for.
int ErrnoOfWindowsError(unsigned long error);

// The errno value of the calling thread's last Windows error.
int LastWindowsErrno();

// A file name's bytes (UTF-8 on Windows, see SystemPath.h) as the wide text Windows takes.
std::wstring WidePath(const QByteArray& path);

} // namespace files
