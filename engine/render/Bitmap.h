#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// A picture in memory: RGBA, 8 bits a channel, rows from the top down (as picture files store them).
class Bitmap {
public:
    Bitmap() = default;
    /// Filled with `fill`.
    Bitmap(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _pixels.empty(); }
    /// width × height × 4 bytes, row after row from the top.
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    std::vector<std::uint8_t>& pixels() { return _pixels; }

    /// x from the left, y from the top.
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 color);
    /// Turns rows bottom-up into top-down and back.
    void FlipRows();
    /// The picture at half its size (an odd side rounds down, never below 1): each pixel the average of the two by
    /// two it covers. A colour picture (display values) is averaged as light, so that it does not darken as it
    /// shrinks; other pictures (normal maps, roughness) as numbers. Alpha is always averaged as a number.
    Bitmap HalfSize(bool colour) const;

    /// Reads a PNG (or any picture stb_image knows); empty with `error` set when it cannot.
    static std::optional<Bitmap> Load(const std::filesystem::path& file, std::string& error);
    /// Writes a PNG; false with `error` set when the file cannot be written.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

} // namespace Engine
