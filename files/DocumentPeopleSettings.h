#pragma once

#include "core/DocumentPeople.h"

#include <QByteArray>
#include <QString>

#include <variant>

// The people who sign the documents, kept in the program's settings so that the user types them
// once for every design; the batch takes them from there or from a file of its own.
namespace files {

// As the settings hold them; every field empty when nothing was saved.
core::DocumentPeople SavedDocumentPeople();
void SaveDocumentPeople(const core::DocumentPeople& people);

// A people file: UTF-8 JSON, {"developer": "…", "checker": "…", "techControl": "…",
// "normControl": "…", "approver": "…", "organisation": "…", "year": "…"}, every key optional and
// no other. The people, or the refusal's text naming the file.
std::variant<core::DocumentPeople, QString> ReadDocumentPeopleFile(const QByteArray& path);

} // namespace files
