#include "files/ExportFolder.h"

#include "files/ExportFolderText.h"
#include "files/ResultsExport.h"
#include "files/ShownText.h"
#include "files/SystemError.h"
#include "files/WindowsError_win.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <windows.h>

// The same promises as the POSIX writer, with what Windows offers in place of what it lacks:
// - a folder held open without sharing its deletion stands for a locked staging folder: no
//   other run can remove it or what lies in it while its run lives, and the system closes the
//   handle of a run that is killed;
// - a run's turn on a folder is a named mutex of the folder's identity (its volume and file
//   index), since Windows locks only files' bytes and a lock file would be a stray file in the
//   user's folder; a mutex of a run that dies is given to the next one;
// - an older file is replaced by ReplaceFileW, which keeps it under a backup name in the
//   staging folder, so that the move can be taken back; a new one is moved by MoveFileExW;
//   both write through to the disk, as do the staged files themselves.
// Links (reparse points) where a folder of the export belongs are refused, as on POSIX.
namespace files {

namespace {

class Handle
{
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(Handle&& other) noexcept : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE))
    {}
    Handle& operator=(Handle&& other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    void Close()
    {
        if (valid())
            ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

std::wstring Under(const std::wstring& folder, const std::wstring& name)
{
    return folder.ends_with(L'\\') ? folder + name : folder + L'\\' + name;
}

std::wstring WideRelative(const QString& path)
{
    std::wstring wide = path.toStdWString();
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    return wide;
}

DWORD Attributes(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str());
}

bool Exists(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(DWORD attributes)
{
    return Exists(attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsLink(DWORD attributes)
{
    return Exists(attributes) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A folder held open; without FILE_SHARE_DELETE nobody else removes or renames it meanwhile.
Handle HoldFolder(const std::wstring& path)
{
    return Handle(::CreateFileW(
        path.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// Removes the entry and everything under it; a link is removed, never followed.
void RemoveTree(const std::wstring& path)
{
    const DWORD attributes = Attributes(path);
    if (!Exists(attributes))
        return;
    if (!IsFolder(attributes) || IsLink(attributes)) {
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!::DeleteFileW(path.c_str()))
            ::RemoveDirectoryW(path.c_str());
        return;
    }
    WIN32_FIND_DATAW entry;
    const HANDLE listing = ::FindFirstFileW(Under(path, L"*").c_str(), &entry);
    if (listing != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name != L"." && name != L"..")
                RemoveTree(Under(path, name));
        } while (::FindNextFileW(listing, &entry));
        ::FindClose(listing);
    }
    ::RemoveDirectoryW(path.c_str());
}

// The run's turn on a folder, taken until its owner ends.
class Turn
{
public:
    // Waits for the runs before it. A folder whose identity the system does not tell (some
    // network drives) is written without a turn, as a POSIX system's lock there would be.
    explicit Turn(const std::wstring& folder)
    {
        const Handle handle(::CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                          nullptr));
        BY_HANDLE_FILE_INFORMATION info;
        if (!handle.valid() || !::GetFileInformationByHandle(handle.get(), &info))
            return;
        wchar_t name[96];
        std::swprintf(name, sizeof name / sizeof name[0],
                      L"Global\\formcutter-folder-%08lx-%08lx%08lx", info.dwVolumeSerialNumber,
                      info.nFileIndexHigh, info.nFileIndexLow);
        m_mutex = Handle(::CreateMutexW(nullptr, FALSE, name));
        if (m_mutex.valid()) {
            const DWORD waited = ::WaitForSingleObject(m_mutex.get(), INFINITE);
            // a mutex whose run died is handed on abandoned: the turn is this run's all the same
            m_owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        }
    }
    ~Turn()
    {
        if (m_owned)
            ::ReleaseMutex(m_mutex.get());
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    Handle m_mutex;
    bool m_owned = false;
};

// Staging folders are held by their runs; one that can be opened for deletion was left by a
// run that is gone. Called during the folder's turn, so no run is between making its staging
// folder and holding it.
void RemoveLeftovers(const std::wstring& folder)
{
    WIN32_FIND_DATAW entry;
    const std::wstring pattern =
        Under(folder, QString::fromLatin1(StagingPrefix).toStdWString() + L"*");
    const HANDLE listing = ::FindFirstFileW(pattern.c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE)
        return;
    std::vector<std::wstring> leftovers;
    do
        leftovers.push_back(Under(folder, entry.cFileName));
    while (::FindNextFileW(listing, &entry));
    ::FindClose(listing);
    for (const std::wstring& leftover : leftovers) {
        Handle probe(::CreateFileW(
            leftover.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
            nullptr));
        if (!probe.valid())
            continue; // its run holds it
        probe.Close();
        RemoveTree(leftover);
    }
}

std::wstring StagingName()
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::wstring name = QString::fromLatin1(StagingPrefix).toStdWString();
    std::uint64_t bits = random();
    for (int i = 0; i < 12; ++i, bits >>= 4)
        name += L"0123456789abcdef"[bits & 15];
    return name;
}

// This run's staging folder, made and held during the turn of the folder it lies in.
struct Staging
{
    std::wstring path;
    Handle held;

    void Remove()
    {
        held.Close();
        RemoveTree(path);
    }
};

bool MakeStaging(const std::wstring& parent, Staging& staging, int& error)
{
    RemoveLeftovers(parent);
    for (int attempt = 0; attempt < 16; ++attempt) {
        staging.path = Under(parent, StagingName());
        if (::CreateDirectoryW(staging.path.c_str(), nullptr)) {
            staging.held = HoldFolder(staging.path);
            if (staging.held.valid())
                return true;
            error = LastWindowsErrno();
            ::RemoveDirectoryW(staging.path.c_str());
            return false;
        }
        error = LastWindowsErrno();
        if (error != EEXIST)
            break;
    }
    staging.path.clear();
    return false;
}

bool WriteThrough(const std::wstring& path, const QByteArray& bytes, int& error)
{
    const Handle out(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
    if (!out.valid()) {
        error = LastWindowsErrno();
        return false;
    }
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(left, 1 << 30));
        if (!::WriteFile(out.get(), data, chunk, &written, nullptr) || written == 0) {
            error = written == 0 && ::GetLastError() == ERROR_SUCCESS ? EIO : LastWindowsErrno();
            return false;
        }
        data += written;
        left -= written;
    }
    if (!::FlushFileBuffers(out.get())) {
        error = LastWindowsErrno();
        return false;
    }
    return true;
}

// Writes the file under the staging folder, making its folders there.
bool Stage(const std::wstring& staging, const ExportedFile& file, int& error)
{
    const std::wstring relative = WideRelative(file.path);
    for (std::size_t slash = relative.find(L'\\'); slash != std::wstring::npos;
         slash = relative.find(L'\\', slash + 1)) {
        const std::wstring folder = Under(staging, relative.substr(0, slash));
        if (!::CreateDirectoryW(folder.c_str(), nullptr) &&
            ::GetLastError() != ERROR_ALREADY_EXISTS) {
            error = LastWindowsErrno();
            return false;
        }
    }
    return WriteThrough(Under(staging, relative), file.bytes, error);
}

bool StageAll(const std::vector<ExportedFile>& files, const std::wstring& staging,
              const QByteArray& shown, QString& why)
{
    for (const ExportedFile& file : files) {
        int error = 0;
        if (!Stage(staging, file, error)) {
            why = ExportFileError(JoinedPath(shown, file.path.toUtf8()), SystemErrorText(error));
            return false;
        }
    }
    return true;
}

// Moves the staged files into the folder, each replacing a file of its name; takes every move
// back when one fails.
class FolderSwap
{
public:
    FolderSwap(std::wstring staging, std::wstring folder, QByteArray shown)
        : m_staging(std::move(staging)), m_folder(std::move(folder)), m_shown(std::move(shown))
    {}

    bool MoveIn(const ExportedFile& file, QString* error)
    {
        const QByteArray target = JoinedPath(m_shown, file.path.toUtf8());
        const std::wstring relative = WideRelative(file.path);
        for (std::size_t slash = relative.find(L'\\'); slash != std::wstring::npos;
             slash = relative.find(L'\\', slash + 1)) {
            const std::wstring into = Under(m_folder, relative.substr(0, slash));
            const DWORD attributes = Attributes(into);
            if (!Exists(attributes)) {
                if (!::CreateDirectoryW(into.c_str(), nullptr)) {
                    *error = ExportFileError(target, SystemErrorText(LastWindowsErrno()));
                    return false;
                }
                m_steps.push_back({Step::MadeFolder, {}, into});
                continue;
            }
            if (IsLink(attributes) || !IsFolder(attributes)) {
                *error = ExportFileError(
                    target, IsLink(attributes)
                                ? QString::fromUtf8("на месте папки лежит символическая ссылка")
                                : QString::fromUtf8("на месте папки лежит файл"));
                return false;
            }
        }
        const std::wstring from = Under(m_staging, relative);
        const std::wstring to = Under(m_folder, relative);
        const DWORD attributes = Attributes(to);
        if (IsFolder(attributes) && !IsLink(attributes)) {
            *error = ExportFileError(target, QString::fromUtf8("на месте файла лежит папка"));
            return false;
        }
        if (Exists(attributes)) {
            // the older file goes where the new one was, under a name of its own
            const std::wstring older = from + L".older";
            if (!::ReplaceFileW(to.c_str(), from.c_str(), older.c_str(),
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
                *error = ExportFileError(target, SystemErrorText(LastWindowsErrno()));
                return false;
            }
            m_steps.push_back({Step::Replaced, older, to});
            return true;
        }
        if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
            *error = ExportFileError(target, SystemErrorText(LastWindowsErrno()));
            return false;
        }
        m_steps.push_back({Step::Moved, from, to});
        return true;
    }

    void Undo()
    {
        for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
            switch (step->kind) {
            case Step::Replaced:
                ::MoveFileExW(step->from.c_str(), step->to.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
                break;
            case Step::Moved:
                ::MoveFileExW(step->to.c_str(), step->from.c_str(), MOVEFILE_WRITE_THROUGH);
                break;
            case Step::MadeFolder:
                ::RemoveDirectoryW(step->to.c_str());
                break;
            }
        }
        m_steps.clear();
    }

private:
    struct Step
    {
        enum Kind
        {
            Replaced,
            Moved,
            MadeFolder
        } kind;
        std::wstring from; // the staged file, or the older one kept
        std::wstring to;
    };

    std::wstring m_staging;
    std::wstring m_folder;
    QByteArray m_shown;
    std::vector<Step> m_steps;
};

// Into a folder that exists, during its turn: the staged files moved in.
bool MergeInto(const std::vector<ExportedFile>& files, const std::wstring& folder, Staging& staging,
               const QByteArray& shown, QString& why)
{
    FolderSwap swap(staging.path, folder, shown);
    bool moved = true;
    for (const ExportedFile& file : files)
        if (!swap.MoveIn(file, &why)) {
            swap.Undo();
            moved = false;
            break;
        }
    // what is left there is the older files, or the new ones when the moves were taken back
    staging.Remove();
    return moved;
}

// The full path, "..", "." and the current folder resolved as the system resolves them.
std::wstring FullPath(const std::wstring& path)
{
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    full.resize(length);
    return full;
}

} // namespace

bool WriteExportFolder(const std::vector<ExportedFile>& files, const QByteArray& folder,
                       QString* error)
{
    QString ignored;
    QString& why = error ? *error : ignored;
    if (folder.isEmpty()) {
        why = QString::fromUtf8("Внимание: не задана папка для результатов.");
        return false;
    }
    QByteArray shown = folder;
    while (shown.size() > 1 && (shown.endsWith('/') || shown.endsWith('\\')))
        shown.chop(1);
    std::wstring path = FullPath(WidePath(folder));
    // a root ("C:\") keeps its separator; any other folder's name is its last part
    while (path.size() > 3 && (path.ends_with(L'\\') || path.ends_with(L'/')))
        path.pop_back();
    const std::size_t slash = path.find_last_of(L"\\/");
    const bool named = slash != std::wstring::npos && slash + 1 < path.size();
    const std::wstring parent = named ? path.substr(0, slash == 2 ? 3 : slash) : std::wstring();

    const DWORD attributes = Attributes(path);
    if (Exists(attributes) && !IsFolder(attributes)) {
        why = ExportFileError(shown, QString::fromUtf8("это файл, а не папка"));
        return false;
    }
    if (!Exists(attributes)) {
        const int missing = LastWindowsErrno();
        if (!named || missing != ENOENT) {
            why = ExportFileError(shown, SystemErrorText(missing));
            return false;
        }
        if (!IsFolder(Attributes(parent))) {
            why = ExportFileError(shown, QString::fromUtf8("нет папки ") +
                                             ShownPath(QString::fromStdWString(parent).toUtf8()));
            return false;
        }
        // a new folder: built whole beside its name, then given the name
        Staging staging;
        int failure = 0;
        {
            const Turn turn(parent);
            if (!MakeStaging(parent, staging, failure)) {
                why = ExportFileError(shown, SystemErrorText(failure));
                return false;
            }
        }
        if (!StageAll(files, staging.path, shown, why)) {
            staging.Remove();
            return false;
        }
        {
            // let go and renamed during the parent's turn, when no run clears leftovers there
            const Turn turn(parent);
            staging.held.Close();
            if (::MoveFileExW(staging.path.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH))
                return true;
            failure = LastWindowsErrno();
            staging.held = HoldFolder(staging.path);
        }
        if (!IsFolder(Attributes(path))) {
            why = ExportFileError(shown, Exists(Attributes(path))
                                             ? QString::fromUtf8("это файл, а не папка")
                                             : SystemErrorText(failure));
            staging.Remove();
            return false;
        }
        // another run made it meanwhile: the files go into it as into any folder there
        const Turn turn(path);
        return MergeInto(files, path, staging, shown, why);
    }
    // a run into the folder waits here for the one before it to end
    const Turn turn(path);
    Staging staging;
    int failure = 0;
    if (!MakeStaging(path, staging, failure)) {
        why = ExportFileError(shown, SystemErrorText(failure));
        return false;
    }
    if (!StageAll(files, staging.path, shown, why)) {
        staging.Remove();
        return false;
    }
    return MergeInto(files, path, staging, shown, why);
}

} // namespace files
