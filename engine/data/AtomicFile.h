#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Whole files that are either completely old or completely new, whatever moment a crash or a power loss hits.
class AtomicFile {
public:
    enum class ReadStatus { Ok, Missing, Unreadable };

    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string text;
        /// Why the file could not be read (Unreadable only).
        std::string error;
    };

    static ReadResult Read(const std::filesystem::path& path);

    /// Replaces the file at `path` with `text`: the text goes to `<path>.tmp` and is flushed to disk, the current
    /// file (if any) becomes `backup`, the temporary file is renamed over `path`, and the folder (created when
    /// missing) is flushed. At every instant `path` or `backup` is a complete file. False with `error` on failure.
    static bool Replace(const std::filesystem::path& path, std::string_view text, const std::filesystem::path& backup,
                        std::string& error);

    /// Renames `path` to a free name `<path>.<label>-<YYYYmmdd-HHMMSS>[-N]`, so that nothing overwrites it.
    /// Returns the new path, or an empty path with `error` on failure.
    static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view label,
                                           std::string& error);
};

} // namespace Engine
