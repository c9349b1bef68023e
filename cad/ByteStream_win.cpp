#include "cad/ByteStream.h"

#include <windows.h>

#include <string>

namespace cad {

// Windows has no stream over memory: the bytes go to a file of the user's temporary folder that
// the system deletes when it is closed, or when the program ends in any way. (The C library's
// tmpfile() would make it in the root of the drive, which an ordinary user may not write to.)
ByteStream OpenByteStream(std::string_view bytes)
{
    ByteStream none(nullptr, &std::fclose);
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH)
        return none;
    wchar_t name[MAX_PATH];
    if (GetTempFileNameW(folder, L"fcd", 0, name) == 0)
        return none;
    // "T" keeps it in the cache where it can, "D" deletes it on close
    ByteStream stream(_wfopen(name, L"w+bTD"), &std::fclose);
    if (!stream) {
        DeleteFileW(name);
        return none;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size() ||
        std::fflush(stream.get()) != 0 || std::fseek(stream.get(), 0, SEEK_SET) != 0)
        return none;
    return stream;
}

} // namespace cad
