/*
 * Converts names with Qt's file name encoding and makes folders with mkdir, whose mode 0777 the
 * process's umask narrows; an existing folder gives EEXIST.
 */
#include "files/SystemPath.h"

#include <QFile>

namespace files {

QByteArray SystemPathBytes(const QString& path)
{
    return QFile::encodeName(path);
}

QString SystemPathText(const QByteArray& path)
{
    return QFile::decodeName(path);
}

} // namespace files

#include <cerrno>
#include <sys/stat.h>

namespace files {

bool IsPathSeparator(char c)
{
    return c == '/';
}

int MakeFolder(const QByteArray& path)
{
    return ::mkdir(path.constData(), 0777) == 0 ? 0 : errno;
}

} // namespace files
