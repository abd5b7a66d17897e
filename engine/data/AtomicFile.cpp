/*
 * Reads and replaces whole files through POSIX calls. The helpers do one step each and turn errno
 * into a message at once, before another call can overwrite it. Replace chains them and stops at
 * the first failure, removing the temporary file if it has not been renamed yet. Nothing is kept
 * in memory between calls; the state is what lies on the disk.
 */
#include "data/AtomicFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// The error number arrives by value, since the formatting here may itself change errno.
std::string Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return fmt::format("{} {}: {}", what, path.string(), Reason(error));
}

bool Exists(const std::filesystem::path& path) {
    struct stat info {};
    // lstat looks at a symbolic link itself, so a link whose target is gone still counts as
    // existing.
    return lstat(path.c_str(), &info) == 0;
}

// write may take less than it was given: if 6 of 10 bytes go through, the next round sends the
// other 4. A call interrupted by a signal is repeated. On false, errno still holds the reason.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The flush has to succeed before the file is renamed into place; otherwise a power loss could
// leave the final name on incomplete contents.
bool WriteFlushed(const std::filesystem::path& path, std::string_view text, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Failure("cannot create", path, errno);
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (!ok)
        error = Failure("cannot write", path, errno);
    else if (fsync(fd) != 0) {
        ok = false;
        error = Failure("cannot flush", path, errno);
    }
    // The descriptor is closed in either case, but a close error is reported only when nothing
    // failed earlier, so the first reason is kept.
    if (close(fd) != 0 && ok) {
        ok = false;
        error = Failure("cannot close", path, errno);
    }
    if (!ok)
        unlink(path.c_str());
    return ok;
}

// The current file stays where it is while the backup is made, through a second name (a hard link);
// where links are not supported it is renamed, and the backup alone is complete until the new file lands.
bool KeepAsBackup(const std::filesystem::path& path, const std::filesystem::path& backup, std::string& error) {
    // On a first save there is nothing to keep, which counts as success.
    if (!Exists(path))
        return true;
    std::filesystem::path linked = backup;
    linked += ".tmp";
    // link refuses a name that is already taken, so a leftover from an interrupted run must go
    // first. It also explains the detour through a second name: rename can replace an existing
    // backup, link cannot.
    unlink(linked.c_str());
    if (link(path.c_str(), linked.c_str()) == 0) {
        if (rename(linked.c_str(), backup.c_str()) == 0)
            return true;
        error = Failure("cannot rename to", backup, errno);
        unlink(linked.c_str());
        return false;
    }
    if (rename(path.c_str(), backup.c_str()) == 0)
        return true;
    error = Failure("cannot keep a backup at", backup, errno);
    return false;
}

// A rename changes the folder, not the file, so flushing the file alone does not make its new name
// last through a power loss.
bool FlushFolder(const std::filesystem::path& folder, std::string& error) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Failure("cannot open the folder", folder, errno);
        return false;
    }
    // Some file systems cannot flush a folder at all (EINVAL); there is nothing more to do there.
    const bool ok = fsync(fd) == 0 || errno == EINVAL;
    if (!ok)
        error = Failure("cannot flush the folder", folder, errno);
    close(fd);
    return ok;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // The result is 15 characters, 8 digits, a dash and 6 digits, which fits the buffer with its
    // end mark.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& path) {
    ReadResult result;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // These two codes mean there is no such file, and the result keeps its default status,
        // Missing. Other failures are Unreadable, so a caller can tell a file that is not there
        // from one that cannot be opened.
        if (errno != ENOENT && errno != ENOTDIR) {
            result.status = ReadStatus::Unreadable;
            result.error = Reason(errno);
        }
        return result;
    }
    result.status = ReadStatus::Ok;
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            result.status = ReadStatus::Unreadable;
            result.error = Reason(errno);
            // Text read before the failure is dropped, so a partial file is never returned as
            // contents.
            result.text.clear();
            break;
        }
        // Zero marks the end of the file; an empty file thus gives Ok with empty text.
        if (count == 0)
            break;
        result.text.append(buffer, static_cast<std::size_t>(count));
    }
    close(fd);
    return result;
}

bool AtomicFile::Replace(const std::filesystem::path& path, std::string_view text, const std::filesystem::path& backup,
                         std::string& error) {
    // A bare name such as "save.json" has an empty parent path, which can be neither created nor
    // opened; "." stands for the working folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        error = fmt::format("cannot create the folder {}: {}", folder.string(), folderError.message());
        return false;
    }
    // The temporary file sits beside the target, as rename works only within one file system.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (!WriteFlushed(temporary, text, error))
        return false;
    if (!KeepAsBackup(path, backup, error)) {
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = Failure("cannot rename to", path, errno);
        unlink(temporary.c_str());
        return false;
    }
    // The new text is already in place here, so false means that its name may not outlast a power
    // loss, not that the old file is back.
    return FlushFolder(folder, error);
}

std::filesystem::path AtomicFile::MoveAside(const std::filesystem::path& path, std::string_view label,
                                            std::string& error) {
    const std::string stem = fmt::format("{}.{}-{}", path.string(), label, TimeStamp());
    std::filesystem::path target = stem;
    // rename would silently replace an existing target, so taken names are skipped: after the
    // plain stem come "-2", "-3" and so on.
    for (int attempt = 2; Exists(target); ++attempt)
        target = fmt::format("{}-{}", stem, attempt);
    if (rename(path.c_str(), target.c_str()) != 0) {
        error = Failure("cannot rename", path, errno);
        return {};
    }
    return target;
}

} // namespace Engine
