#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The design the windows hold, as a document: whether there is one, the file it belongs to and
// whether it changed since it was opened or saved.
struct DesignDocument
{
    bool exists = false;
    // the file's name without its folder; empty while the design belongs to no file
    std::string fileName;
    bool modified = false;
};

// A calculation published: the design exists and is not in its file as it stands.
void MarkPublished(DesignDocument& document);
// The design changed in place (the editor): not in its file as it stands.
void MarkChanged(DesignDocument& document);
// Opened from or written to the file of that name: the file holds the design as it stands.
void MarkInFile(DesignDocument& document, std::string fileName);

// Whether leaving the design (ending the program, a new input, another design opened) asks
// first whether to save it.
bool AsksBeforeLeaving(const DesignDocument& document);

// The windows' title: the caption alone while there is no design; else the file's name (none
// for a design in no file) and the modified mark "[*]" the windowing system shows or hides.
std::string DocumentTitle(const DesignDocument& document, std::string_view caption);

// "Сохранить изменения в расчете «вал.fcut»?"; a design in no file is «Без имени».
std::string SaveChangesQuestion(const DesignDocument& document);

// Before the design is read again from its file, dropping what changed since.
std::string RevertQuestion(std::string_view fileName);

// The confirmation of a design written to its file, with the path written.
std::string DesignSavedText(std::string_view path);

// Before an export replaces files an earlier one wrote into the folder: which, at most the first
// few by name and then their number.
std::string ReplaceExportQuestion(std::string_view folder, const std::vector<std::string>& names);

// The confirmation of an export: how many files, in which folder.
std::string ExportWrittenText(std::string_view folder, std::size_t files);

} // namespace core
