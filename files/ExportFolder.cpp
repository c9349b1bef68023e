/*
 * Builds the error text and joined paths for the folder writers, and passes a QString folder on to
 * the byte-path overload.
 */
#include "files/ExportFolder.h"

#include "files/ExportFolderText.h"
#include "files/ShownText.h"
#include "files/SystemPath.h"

namespace files {

QString ExportFileError(const QByteArray& path, const QString& why)
{
    return QString::fromUtf8("Внимание: файл «") + ShownPath(path) +
           QString::fromUtf8("» не записан: ") + why;
}

QByteArray JoinedPath(const QByteArray& folder, const QByteArray& name)
{
    // "/" and "a" give "/a", "out" and "a" give "out/a".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

bool WriteExportFolder(const std::vector<ExportedFile>& files, const QString& folder,
                       QString* error)
{
    return WriteExportFolder(files, SystemPathBytes(folder), error);
}

} // namespace files
