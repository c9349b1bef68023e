#include "core/DesignDocument.h"

#include <utility>

namespace core {

namespace {
constexpr std::string_view Untitled = "Без имени";
}

void MarkPublished(DesignDocument& document)
{
    document.exists = true;
    document.modified = true;
}

void MarkChanged(DesignDocument& document)
{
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

std::string DesignSavedText(std::string_view path)
{
    return "Расчет сохранен в файл «" + std::string(path) + "».";
}

} // namespace core
