#include "files/ExportFolder.h"

#include "files/ExportFolderText.h"
#include "files/ResultsExport.h"
#include "files/ShownText.h"
#include "files/SystemError.h"
#include "files/WholeFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace files {

namespace {

// A descriptor closed with its owner.
class Fd
{
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// A folder's own entry, never a link's target: a link where a folder belongs is not entered.
Fd OpenFolder(int at, const char* name)
{
    return Fd(::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Removes the entry and everything under it, never following a link out of it.
void RemoveTree(int at, const char* name)
{
    Fd folder = OpenFolder(at, name);
    if (!folder.valid()) {
        ::unlinkat(at, name, 0);
        return;
    }
    DIR* listing = ::fdopendir(::dup(folder.get()));
    if (!listing)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string entryName = entry->d_name;
        if (entryName != "." && entryName != "..")
            names.push_back(entryName);
    }
    ::closedir(listing);
    for (const std::string& entryName : names)
        RemoveTree(folder.get(), entryName.c_str());
    ::unlinkat(at, name, AT_REMOVEDIR);
}

// Staging folders are locked by their runs; one that is not was left by a run that is gone.
// Called with the folder locked, so no run is between making its staging folder and locking it.
void RemoveLeftovers(int folder)
{
    DIR* listing = ::fdopendir(::dup(folder));
    if (!listing)
        return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string entryName = entry->d_name;
        if (entryName.starts_with(StagingPrefix))
            leftovers.push_back(entryName);
    }
    ::closedir(listing);
    for (const std::string& leftover : leftovers) {
        const Fd staging = OpenFolder(folder, leftover.c_str());
        if (staging.valid() && ::flock(staging.get(), LOCK_EX | LOCK_NB) == 0)
            RemoveTree(folder, leftover.c_str());
    }
}

std::string StagingName()
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char Digits[] = "0123456789abcdef";
    std::string name = StagingPrefix;
    std::uint64_t bits = random();
    for (int i = 0; i < 12; ++i, bits >>= 4)
        name += Digits[bits & 15];
    return name;
}

// This run's staging folder: made and locked while the folder it lies in is locked.
struct Staging
{
    int parent = -1; // the folder it lies in
    std::string name;
    Fd folder;
};

// The folder it lies in is locked here unless the caller holds its lock already.
bool MakeStaging(int parent, bool lockHeld, Staging& staging, int& error)
{
    const bool locked = !lockHeld && ::flock(parent, LOCK_EX) == 0;
    if (!lockHeld)
        RemoveLeftovers(parent);
    for (int attempt = 0; attempt < 16; ++attempt) {
        staging.name = StagingName();
        if (::mkdirat(parent, staging.name.c_str(), 0777) == 0)
            break;
        error = errno;
        staging.name.clear();
        if (error != EEXIST)
            break;
    }
    if (!staging.name.empty()) {
        staging.folder = OpenFolder(parent, staging.name.c_str());
        if (staging.folder.valid())
            ::flock(staging.folder.get(), LOCK_EX);
        else
            error = errno;
    }
    if (locked)
        ::flock(parent, LOCK_UN);
    staging.parent = parent;
    return staging.folder.valid();
}

std::vector<std::string> PathParts(const QString& path)
{
    std::vector<std::string> parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts.push_back(QFile::encodeName(part).toStdString());
    return parts;
}

// Writes the file under the staging folder, making its folders there.
bool Stage(int staging, const ExportedFile& file, int& error)
{
    const std::vector<std::string> parts = PathParts(file.path);
    Fd folder(::dup(staging));
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (::mkdirat(folder.get(), parts[i].c_str(), 0777) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
        folder = OpenFolder(folder.get(), parts[i].c_str());
        if (!folder.valid()) {
            error = errno;
            return false;
        }
    }
    const Fd out(::openat(folder.get(), parts.back().c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!out.valid() || !WriteAll(out.get(), file.bytes)) {
        error = errno;
        return false;
    }
    return true;
}

// Moves the staged files into the folder, each replacing a file of its name; takes every move
// back when one fails.
class FolderSwap
{
public:
    FolderSwap(int staging, int folder, QByteArray shown)
        : m_staging(staging), m_folder(folder), m_shown(std::move(shown))
    {}

    bool MoveIn(const ExportedFile& file, QString* error)
    {
        const std::vector<std::string> parts = PathParts(file.path);
        const QByteArray target = JoinedPath(m_shown, QFile::encodeName(file.path));
        int from = m_staging;
        int to = m_folder;
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            const char* part = parts[i].c_str();
            m_open.push_back(OpenFolder(from, part));
            from = m_open.back().get();
            Fd into = OpenFolder(to, part);
            if (!into.valid() && errno == ENOENT) {
                if (::mkdirat(to, part, 0777) != 0) {
                    *error = ExportFileError(target, SystemErrorText(errno));
                    return false;
                }
                m_steps.push_back({Step::MadeFolder, -1, to, parts[i]});
                into = OpenFolder(to, part);
            }
            if (!into.valid()) {
                struct stat st;
                const bool link =
                    ::fstatat(to, part, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
                *error = ExportFileError(
                    target, link ? QString::fromUtf8("на месте папки лежит символическая ссылка")
                                 : QString::fromUtf8("на месте папки лежит файл"));
                return false;
            }
            m_open.push_back(std::move(into));
            to = m_open.back().get();
        }
        const char* leaf = parts.back().c_str();
        struct stat st;
        if (::fstatat(to, leaf, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISDIR(st.st_mode)) {
                *error = ExportFileError(target, QString::fromUtf8("на месте файла лежит папка"));
                return false;
            }
            // the older file (or whatever non-folder has the name) goes where the new one was
            if (::renameat2(from, leaf, to, leaf, RENAME_EXCHANGE) != 0) {
                *error = ExportFileError(target, SystemErrorText(errno));
                return false;
            }
            m_steps.push_back({Step::Exchanged, from, to, parts.back()});
            return true;
        }
        if (::renameat2(from, leaf, to, leaf, RENAME_NOREPLACE) != 0) {
            *error = ExportFileError(target, SystemErrorText(errno));
            return false;
        }
        m_steps.push_back({Step::Moved, from, to, parts.back()});
        return true;
    }

    void Undo()
    {
        for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
            const char* name = step->name.c_str();
            switch (step->kind) {
            case Step::Exchanged:
                ::renameat2(step->from, name, step->to, name, RENAME_EXCHANGE);
                break;
            case Step::Moved:
                ::renameat2(step->to, name, step->from, name, RENAME_NOREPLACE);
                break;
            case Step::MadeFolder:
                ::unlinkat(step->to, name, AT_REMOVEDIR);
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
            Exchanged,
            Moved,
            MadeFolder
        } kind;
        int from;
        int to;
        std::string name;
    };

    int m_staging;
    int m_folder;
    QByteArray m_shown;
    std::vector<Fd> m_open; // the folders the steps name, open until the swap ends
    std::vector<Step> m_steps;
};

bool StageAll(const std::vector<ExportedFile>& files, int staging, const QByteArray& shown,
              QString& why)
{
    for (const ExportedFile& file : files) {
        int error = 0;
        if (!Stage(staging, file, error)) {
            why = ExportFileError(JoinedPath(shown, QFile::encodeName(file.path)),
                                  SystemErrorText(error));
            return false;
        }
    }
    return true;
}

// Into a folder that exists: the run's turn taken on the folder, the staged files moved in.
bool MergeInto(const std::vector<ExportedFile>& files, int folder, Staging& staging,
               const QByteArray& shown, QString& why)
{
    FolderSwap swap(staging.folder.get(), folder, shown);
    bool moved = true;
    for (const ExportedFile& file : files)
        if (!swap.MoveIn(file, &why)) {
            swap.Undo();
            moved = false;
            break;
        }
    // what is left there is the older files, or the new ones when the moves were taken back
    RemoveTree(staging.parent, staging.name.c_str());
    return moved;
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
    QByteArray path = folder;
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray parentPath =
        slash < 0 ? QByteArray(".") : (slash == 0 ? QByteArray("/") : path.left(slash));
    const QByteArray name = slash < 0 ? path : path.mid(slash + 1);
    const bool named = !name.isEmpty() && name != "." && name != "..";

    Fd parent;
    Fd target;
    if (named) {
        parent = Fd(::open(parentPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!parent.valid()) {
            why = ExportFileError(path, errno == ENOENT ? QString::fromUtf8("нет папки ") +
                                                              ShownPath(parentPath)
                                                        : SystemErrorText(errno));
            return false;
        }
        target = Fd(::openat(parent.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    } else {
        target = Fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    if (!target.valid() && errno == ENOTDIR) {
        why = ExportFileError(path, QString::fromUtf8("это файл, а не папка"));
        return false;
    }
    if (!target.valid() && (errno != ENOENT || !named)) {
        why = ExportFileError(path, SystemErrorText(errno));
        return false;
    }

    Staging staging;
    int failure = 0;
    if (!target.valid()) {
        // a new folder: built whole beside its name, then given the name
        if (!MakeStaging(parent.get(), false, staging, failure)) {
            why = ExportFileError(path, SystemErrorText(failure));
            return false;
        }
        if (!StageAll(files, staging.folder.get(), path, why)) {
            RemoveTree(parent.get(), staging.name.c_str());
            return false;
        }
        if (::renameat2(parent.get(), staging.name.c_str(), parent.get(), name.constData(),
                        RENAME_NOREPLACE) == 0)
            return true;
        // another run made it meanwhile: the files go into it as into any folder there
        target = Fd(::openat(parent.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!target.valid()) {
            why = ExportFileError(path, errno == ENOTDIR ? QString::fromUtf8("это файл, а не папка")
                                                         : SystemErrorText(errno));
            RemoveTree(parent.get(), staging.name.c_str());
            return false;
        }
        ::flock(target.get(), LOCK_EX);
        return MergeInto(files, target.get(), staging, path, why);
    }
    // the lock is the folder's own: a run into it waits here for the one before it to end
    ::flock(target.get(), LOCK_EX);
    RemoveLeftovers(target.get());
    if (!MakeStaging(target.get(), true, staging, failure)) {
        why = ExportFileError(path, SystemErrorText(failure));
        return false;
    }
    if (!StageAll(files, staging.folder.get(), path, why)) {
        RemoveTree(target.get(), staging.name.c_str());
        return false;
    }
    return MergeInto(files, target.get(), staging, path, why);
}

} // namespace files
