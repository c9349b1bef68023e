#include "files/SystemError.h"

#include <cerrno>

namespace files {

namespace {

struct Reason
{
    int error;
    const char* text;
};

// the reasons a file or a folder of the program can meet; the rest are named by their number
constexpr Reason Reasons[] = {
    {ENOENT, "нет такого файла или папки"},
    {EACCES, "доступ запрещен"},
    {EPERM, "операция не разрешена"},
    {ENOSPC, "на диске нет места"},
#ifdef EDQUOT // Windows' C library has no number for it; its quota errors read as a full disk
    {EDQUOT, "превышена дисковая квота"},
#endif
    {EROFS, "файловая система доступна только для чтения"},
    {ENOTDIR, "часть пути не является папкой"},
    {EISDIR, "это папка"},
    {EEXIST, "файл уже существует"},
    {ENOTEMPTY, "папка не пуста"},
    {ELOOP, "на месте папки лежит символическая ссылка"},
    {ENAMETOOLONG, "слишком длинное имя"},
    {EIO, "ошибка ввода-вывода"},
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "в системе открыто слишком много файлов"},
    {EFBIG, "файл слишком велик"},
    {EBUSY, "файл или папка заняты"},
    {EXDEV, "папки лежат на разных файловых системах"},
    {EINVAL, "недопустимый аргумент"},
    {ENOMEM, "недостаточно памяти"},
};

} // namespace

QString SystemErrorText(int error)
{
    for (const Reason& reason : Reasons)
        if (reason.error == error)
            return QString::fromUtf8(reason.text);
    return QString::fromUtf8("системная ошибка %1").arg(error);
}

} // namespace files
