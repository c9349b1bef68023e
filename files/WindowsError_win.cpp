/*
 * Turns Windows failures into errno values and UTF-8 paths into wide strings, so that
 * WriteWholeFile can report both its C library and its Win32 failures through one int. Several
 * Windows codes share one errno value, so the mapping cannot be reversed.
 */
#include "files/WindowsError_win.h"

#include <QString>

#include <cerrno>
#include <windows.h>

namespace files {

int ErrnoOfWindowsError(unsigned long error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_ACCESS:
    case ERROR_CANNOT_MAKE:
        return EACCES;
    case ERROR_PRIVILEGE_NOT_HELD:
        return EPERM;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
        return EBUSY;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    // Even 0, the success code, lands here, so a caller reporting a failure never gets 0.
    default:
        return EIO;
    }
}

int LastWindowsErrno()
{
    // Any later Windows call may overwrite the thread's last error, so call this before cleaning
    // up, as WriteWholeFile does before _wunlink.
    return ErrnoOfWindowsError(::GetLastError());
}

std::wstring WidePath(const QByteArray& path)
{
    return QString::fromUtf8(path).toStdWString();
}

} // namespace files
