/*
 * Replaces a file by writing a temporary one in the same folder, syncing it and renaming it over
 * the target. The order matters: until the rename the old file is untouched, and each failure
 * before it removes the temporary file.
 */
#include "files/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Keeps the target's folder, since rename cannot cross file systems. The name ends in 12 hex
// digits, four random bits each.
std::string Beside(const QByteArray& path)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const qsizetype slash = path.lastIndexOf('/');
    std::string name = slash < 0 ? std::string() : path.left(slash + 1).toStdString();
    name += ".formcutter-save-";
    std::uint64_t bits = random();
    for (int i = 0; i < 12; ++i, bits >>= 4)
        name += "0123456789abcdef"[bits & 15];
    return name;
}

} // namespace

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO; // nothing taken and no reason given
        if (written <= 0)
            return false;
        // A partial write moves on by what was taken: 4 of 10 bytes leave 6 to write.
        data += written;
        left -= written;
    }
    return true;
}

bool WriteWholeFile(const QByteArray& path, const QByteArray& bytes, int* error)
{
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = Beside(path);
        // O_EXCL refuses a name already in use, so only EEXIST is worth another attempt.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = errno;
        return false;
    }
    struct stat older;
    const bool kept = ::stat(path.constData(), &older) == 0 && S_ISREG(older.st_mode) &&
                      ::fchmod(fd, older.st_mode & 07777) != 0;
    (void)kept; // a mode that cannot be kept leaves the new file's own
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because close may overwrite errno.
    const int failure = errno;
    if (::close(fd) != 0 && written) {
        *error = errno;
        ::unlink(temporary.c_str());
        return false;
    }
    if (!written) {
        *error = failure;
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.constData()) != 0) {
        *error = errno;
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace files
