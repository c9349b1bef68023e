/*
 * Loads a DXF drawing from disk and hands its bytes to cad::ReadDxf. Both ReadPartDrawing
 * overloads build a quoted display name and go through Read, which checks the path before opening
 * it. Each failure returns early with refusal filled and drawing left as constructed.
 */
#include "files/PartDrawingFile.h"

#include "cad/DxfReading.h"
#include "cad/DxfScan.h"
#include "files/ShownText.h"

#include <QFile>
#include <QFileInfo>

namespace files {

namespace {

QString Refusal(const QString& shownName, const QString& why)
{
    return QString::fromUtf8("Внимание ошибка: чертеж ") + shownName +
           QString::fromUtf8(" не открывается: ") + why + QStringLiteral("!");
}

PartDrawingFile Read(const QString& path, const QString& shownName)
{
    PartDrawingFile file;
    const QFileInfo info(path);
    // isFile is false for a missing path too, so absence is tested first to get its own message.
    if (!info.exists()) {
        file.refusal = Refusal(shownName, QString::fromUtf8("такого файла нет"));
        return file;
    }
    if (!info.isFile()) {
        file.refusal = Refusal(shownName, QString::fromUtf8("это не обычный файл"));
        return file;
    }
    if (info.size() > static_cast<qint64>(cad::MaxDxfBytes)) {
        file.refusal =
            Refusal(shownName, QString::fromUtf8("файл больше %1 МБ, чертеж детали много меньше")
                                   .arg(cad::MaxDxfBytes / (1024 * 1024)));
        return file;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        file.refusal = Refusal(shownName, in.errorString());
        return file;
    }
    // read no more than the reader takes, whatever the file has grown to since
    const QByteArray bytes = in.read(static_cast<qint64>(cad::MaxDxfBytes) + 1);
    // The view copies nothing, so bytes must stay alive while ReadDxf runs.
    cad::DxfReading reading =
        cad::ReadDxf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The reader's refusal is passed on as it stands, without Refusal's wording or the file name.
    if (!reading.refusal.empty()) {
        file.refusal = QString::fromStdString(reading.refusal);
        return file;
    }
    file.drawing = std::move(reading.drawing);
    return file;
}

} // namespace

PartDrawingFile ReadPartDrawing(const QString& path)
{
    return Read(path, QString::fromUtf8("«") + QFileInfo(path).fileName() + QString::fromUtf8("»"));
}

PartDrawingFile ReadPartDrawing(const QByteArray& path)
{
    // The decoded path opens the file, while the shown name is made from the raw bytes.
    return Read(QFile::decodeName(path),
                QString::fromUtf8("«") + ShownPath(path) + QString::fromUtf8("»"));
}

} // namespace files
