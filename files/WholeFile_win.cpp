#include "files/WholeFile.h"

#include "files/WindowsError_win.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <windows.h>

namespace files {

namespace {

std::wstring Beside(const std::wstring& path)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::size_t slash = path.find_last_of(L"\\/:");
    std::wstring name = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    name += L".formcutter-save-";
    std::uint64_t bits = random();
    for (int i = 0; i < 12; ++i, bits >>= 4)
        name += L"0123456789abcdef"[bits & 15];
    return name;
}

} // namespace

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // the C library takes at most an int's worth of bytes in one call
        const unsigned chunk = static_cast<unsigned>(std::min<qsizetype>(left, 1 << 30));
        const int written = ::_write(fd, data, chunk);
        if (written == 0)
            errno = EIO; // nothing taken and no reason given
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// Binary, so that the bytes are the file's; made to the disk before it takes the name. Rename
// does not replace a file on Windows: an older file is replaced by ReplaceFileW, which keeps its
// attributes and permissions as the POSIX writer keeps its mode.
bool WriteWholeFile(const QByteArray& path, const QByteArray& bytes, int* error)
{
    const std::wstring target = WidePath(path);
    std::wstring temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = Beside(target);
        fd = ::_wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                      _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = errno;
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::_commit(fd) == 0;
    const int failure = errno;
    if (::_close(fd) != 0 && written) {
        *error = errno;
        ::_wunlink(temporary.c_str());
        return false;
    }
    if (!written) {
        *error = failure;
        ::_wunlink(temporary.c_str());
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool older = attributes != INVALID_FILE_ATTRIBUTES;
    if (older && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *error = EISDIR;
        ::_wunlink(temporary.c_str());
        return false;
    }
    const bool moved =
        older ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
              : ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    if (!moved) {
        *error = LastWindowsErrno();
        ::_wunlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace files
