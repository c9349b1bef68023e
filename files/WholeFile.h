#pragma once

#include <QByteArray>

namespace files {

// Writes the file whole or not at all: the bytes go into a new file beside it, are synced to the
// disk and then take its name, keeping an older file's permissions. False with the system's
// error number in *error when anything fails; a file of that name is then as it was.
bool WriteWholeFile(const QByteArray& path, const QByteArray& bytes, int* error);

// Every byte to the open file, through interrupted and partial writes; false with errno set when
// the system refuses one.
bool WriteAll(int fd, const QByteArray& bytes);

} // namespace files
