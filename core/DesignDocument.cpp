/*
 * Keeps the state of the design as a document and words what the user is told about it.
 * MarkPublished and MarkChanged set the modified flag, MarkInFile clears it, and
 * AsksBeforeLeaving, the title and the save question read the result. The other functions build
 * Russian texts from the names, paths and counts handed to them; no file is touched here.
 */
#include "core/DesignDocument.h"

#include <utility>

namespace core {

namespace {
constexpr std::string_view Untitled = "Без имени";
}

void MarkPublished(DesignDocument& document)
{
    // The file name is left alone, so a design calculated again still belongs to the file it came
    // from.
    document.exists = true;
    document.modified = true;
}

void MarkChanged(DesignDocument& document)
{
    // While there is no design nothing can be lost, so the flag stays false.
    if (document.exists)
        document.modified = true;
}

void MarkInFile(DesignDocument& document, std::string fileName)
{
    document.exists = true;
    document.fileName = std::move(fileName);
    document.modified = false;
}

bool AsksBeforeLeaving(const DesignDocument& document)
{
    return document.exists && document.modified;
}

std::string DocumentTitle(const DesignDocument& document, std::string_view caption)
{
    if (!document.exists)
        return std::string(caption);
    if (document.fileName.empty())
        return std::string(caption) + "[*]";
    return document.fileName + "[*] — " + std::string(caption);
}

std::string SaveChangesQuestion(const DesignDocument& document)
{
    const std::string_view name =
        document.fileName.empty() ? Untitled : std::string_view(document.fileName);
    return "Сохранить изменения в расчете «" + std::string(name) + "»?";
}

std::string RevertQuestion(std::string_view fileName)
{
    return "Вернуть расчет к сохраненному в файле «" + std::string(fileName) +
           "»? Изменения после сохранения будут потеряны.";
}

std::string DesignSavedText(std::string_view path)
{
    return "Расчет сохранен в файл «" + std::string(path) + "».";
}

std::string ReplaceExportQuestion(std::string_view folder, const std::vector<std::string>& names)
{
    constexpr std::size_t Named = 5;
    std::string listed;
    // Seven names give the first five and then ", … (всего 7)"; exactly five are listed without a
    // total.
    for (std::size_t i = 0; i < names.size() && i < Named; ++i)
        listed += (i == 0 ? "" : ", ") + names[i];
    if (names.size() > Named)
        listed += ", … (всего " + std::to_string(names.size()) + ")";
    return "В папке «" + std::string(folder) +
           "» уже есть результаты прежнего экспорта: " + listed + ".\nЗаменить их новыми?";
}

std::string ExportWrittenText(std::string_view folder, std::size_t files)
{
    return "Экспорт записан в папку «" + std::string(folder) +
           "», файлов: " + std::to_string(files) + ".";
}

} // namespace core
