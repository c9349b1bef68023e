#pragma once

#include <QByteArray>
#include <QString>

// What the folder writers of both systems say and how they name what they write.
namespace files {

// "Внимание: файл «PATH» не записан: WHY".
QString ExportFileError(const QByteArray& path, const QString& why);

// The folder's name and a name under it, one separator between them.
QByteArray JoinedPath(const QByteArray& folder, const QByteArray& name);

} // namespace files
