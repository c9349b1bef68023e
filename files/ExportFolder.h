#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace files {

struct ExportedFile;

// Writes the files into the folder all or none, and never anything outside it.
//
// A folder not there yet is built whole beside its name and put there by one rename: it is
// either absent or complete. Into a folder that exists, the files are written into a staging
// folder inside it (so that a folder whose parent the user cannot write takes them too) and
// then moved in one by one, each replacing a file of its name by an exchange that can be taken
// back; a failure takes every move back, so the folder is then as it was. Files of other names
// stay. Runs into one folder take turns: each holds a lock on the folder itself while it moves.
// A folder or a symbolic link where a folder or a file of the export belongs is never followed:
// the write is refused. The path is resolved by the system, ".." included, as bytes.
//
// A staging folder is locked while its run lives; one left by a run that was killed is
// removed by the next run into the same place. False with the error's text when anything
// cannot be written.
bool WriteExportFolder(const std::vector<ExportedFile>& files, const QByteArray& folder,
                       QString* error);
bool WriteExportFolder(const std::vector<ExportedFile>& files, const QString& folder,
                       QString* error);

// The name every staging folder starts with.
inline constexpr char StagingPrefix[] = ".formcutter-staging-";

} // namespace files
