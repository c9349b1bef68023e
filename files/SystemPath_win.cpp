/*
 * Carries names as UTF-8 and widens them only for the system call, whose failure is returned as an
 * errno number, so callers handle both systems alike.
 */
#include "files/SystemPath.h"

namespace files {

QByteArray SystemPathBytes(const QString& path)
{
    return path.toUtf8();
}

QString SystemPathText(const QByteArray& path)
{
    return QString::fromUtf8(path);
}

} // namespace files

#include "files/WindowsError_win.h"

#include <windows.h>

namespace files {

bool IsPathSeparator(char c)
{
    return c == '/' || c == '\\' || c == ':';
}

int MakeFolder(const QByteArray& path)
{
    return ::CreateDirectoryW(WidePath(path).c_str(), nullptr) ? 0 : LastWindowsErrno();
}

} // namespace files
