#pragma once

#include <filesystem>
#include <fstream>
#include <string>

/// Whether a file the game left is a PNG picture with something in it (more than a header's worth of bytes).
inline bool IsPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof signature);
    return in && std::string(signature + 1, 3) == "PNG" && std::filesystem::file_size(file) > 1000;
}
