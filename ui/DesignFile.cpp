#include "ui/DesignFile.h"

#include <QFileInfo>

// Until the reader and the writer of the file's format join this program, opening and saving
// answer with an error box instead of touching any file.
namespace ui {

namespace {
QString NotAvailable(const QString& path)
{
    return QString::fromUtf8("Файл «%1»: файлы расчета в этой сборке не поддерживаются.")
        .arg(QFileInfo(path).fileName());
}
} // namespace

std::variant<core::Design, QString> ReadDesignFile(const QString& path, char)
{
    return NotAvailable(path);
}

bool WriteDesignFile(const core::Design&, const QString& path, char, QString* error)
{
    if (error)
        *error = NotAvailable(path);
    return false;
}

} // namespace ui
