/*
 * Reads a whole disk file into memory: folders are told apart by path before the open, type and
 * size by the open handle, and the bytes are counted again while reading.
 */
#include "files/RegularFile.h"

#include "files/WindowsError_win.h"

#include <windows.h>

namespace files {

ReadResult ReadRegularFile(const QByteArray& path, qsizetype limit)
{
    ReadResult result;
    const std::wstring name = WidePath(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ReadResult::Failed(ReadFailure::Unreadable, LastWindowsErrno());
    // Asked before the open, since CreateFileW without FILE_FLAG_BACKUP_SEMANTICS refuses a folder
    // with a plain access error.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return ReadResult::Failed(ReadFailure::Folder);
    // Sharing all three lets the open succeed while another program holds the file for writing or
    // deletion, so its size can change during the read.
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ReadResult::Failed(ReadFailure::Unreadable, LastWindowsErrno());
    struct Closer
    {
        HANDLE file;
        ~Closer() { ::CloseHandle(file); }
    } closer{file};
    // a named pipe, a console or a device reads as something other than a disk file
    if (::GetFileType(file) != FILE_TYPE_DISK)
        return ReadResult::Failed(ReadFailure::NotRegular);
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file, &size))
        return ReadResult::Failed(ReadFailure::Unreadable, LastWindowsErrno());
    if (size.QuadPart > limit)
        return ReadResult::Failed(ReadFailure::TooLarge);
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr))
            return ReadResult::Failed(ReadFailure::Unreadable, LastWindowsErrno());
        // A successful read of no bytes is the end of the file.
        if (got == 0)
            break;
        result.bytes.append(buffer, static_cast<qsizetype>(got));
        // With a limit of 100000, a file grown to 131072 bytes passes after the first 65536 and is
        // refused after the second.
        if (result.bytes.size() > limit)
            return ReadResult::Failed(ReadFailure::TooLarge);
    }
    return result;
}

} // namespace files
