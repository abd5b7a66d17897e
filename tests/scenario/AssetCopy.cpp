/*
 * Copies the asset tree into a fresh temporary folder, damages single files there on request and
 * deletes the folder with the object, so the source assets stay as they are.
 */
#include "scenario/AssetCopy.h"

#include <fstream>
#include <sstream>

#include <stdlib.h>

AssetCopy::AssetCopy() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qr-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return;
    _folder = pattern;
    _root = _folder / "assets";
    std::filesystem::copy(QR_ASSETS_DIR, _root, std::filesystem::copy_options::recursive);
}

AssetCopy::~AssetCopy() {
    std::error_code error;
    if (!_folder.empty())
        std::filesystem::remove_all(_folder, error);
}

void AssetCopy::Break(const std::string& assetPath, Damage damage) const {
    const std::filesystem::path file = FullPath(assetPath);
    if (damage == Damage::Missing) {
        std::filesystem::remove(file);
        return;
    }
    std::string bytes = "these are words, not the file that was here {";
    if (damage == Damage::Truncated) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream whole;
        whole << in.rdbuf();
        // Half is rounded down: a file of 101 bytes keeps its first 50. The whole text must be in
        // memory by now, because the write below empties the file first.
        bytes = whole.str().substr(0, whole.str().size() / 2);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
