#pragma once

#include <filesystem>
#include <string>

/// A private copy of the game's assets in a temporary folder, for a run on damaged files (removed with the object).
class AssetCopy {
public:
    enum class Damage {
        Garbage,   // the file's text replaced by words that are no file of its kind
        Truncated, // the file cut off halfway, as an interrupted copy leaves it
        Missing,   // the file removed
    };

    AssetCopy();
    ~AssetCopy();
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;

    const std::filesystem::path& root() const { return _root; }
    std::filesystem::path FullPath(const std::string& assetPath) const { return _root / assetPath; }
    /// Damages one file under the copy ("scenes/Room_1.json").
    void Break(const std::string& assetPath, Damage damage) const;

private:
    std::filesystem::path _folder;
    std::filesystem::path _root;
};
