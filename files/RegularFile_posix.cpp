/*
 * Reads a whole regular file into memory through one descriptor, so the type and size checked
 * belong to the file that is read.
 */
#include "files/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

ReadResult ReadRegularFile(const QByteArray& path, qsizetype limit)
{
    ReadResult result;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return ReadResult::Failed(ReadFailure::Unreadable, errno);
    // Closes the descriptor on every return below; errno is copied into the result before the
    // close can change it.
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return ReadResult::Failed(ReadFailure::Unreadable, errno);
    if (S_ISDIR(st.st_mode))
        return ReadResult::Failed(ReadFailure::Folder);
    if (!S_ISREG(st.st_mode))
        return ReadResult::Failed(ReadFailure::NotRegular);
    if (st.st_size > limit)
        return ReadResult::Failed(ReadFailure::TooLarge);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal came before any byte was read: nothing is lost by reading again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadResult::Failed(ReadFailure::Unreadable, errno);
        if (got == 0)
            break;
        result.bytes.append(buffer, got);
        // The file may have grown since fstat; exactly limit bytes still pass.
        if (result.bytes.size() > limit)
            return ReadResult::Failed(ReadFailure::TooLarge);
    }
    return result;
}

} // namespace files
