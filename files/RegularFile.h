#pragma once

#include <QByteArray>

namespace files {

// Why a file was not read.
enum class ReadFailure
{
    None,
    Unreadable, // the system's error number says why
    Folder,
    NotRegular, // a FIFO, a device, a socket
    TooLarge,
};

struct ReadResult
{
    QByteArray bytes;
    ReadFailure failure = ReadFailure::None;
    int error = 0; // errno, for Unreadable

    static ReadResult Failed(ReadFailure failure, int error = 0) { return {{}, failure, error}; }
};

// The file's bytes, opened without waiting: a FIFO or a device would block the open or the
// read until someone writes, so only a regular file is read, and no more than limit bytes.
ReadResult ReadRegularFile(const QByteArray& path, qsizetype limit);

} // namespace files
