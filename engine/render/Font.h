#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

/// A typeface file (TrueType) read with FreeType: glyph sizes for laying text out and glyph coverage for drawing
/// it. Sizes are in pixels of the em square; distances in pixels, y up.
class Font {
public:
    struct Glyph {
        /// How far the pen moves after this glyph.
        float advance = 0.0f;
        /// The glyph's picture: its size, and its top-left corner relative to the pen on the baseline.
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };
    struct Lines {
        /// Above and below (negative) the baseline, and from one baseline to the next.
        float ascender = 0.0f;
        float descender = 0.0f;
        float lineHeight = 0.0f;
    };

    /// Null with `error` set when the file is missing or no typeface.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    Lines LineMetrics(int pixelSize);
    /// How far the pen moves after the character; one the typeface lacks is measured as its "missing" box.
    float Advance(char32_t codePoint, int pixelSize);
    /// Coverage 0..255, width × height bytes, rows from the top; the metrics come with it.
    std::vector<std::uint8_t> Rasterize(char32_t codePoint, int pixelSize, Glyph& metrics);

private:
    struct Library;
    explicit Font(std::unique_ptr<Library> library);
    bool SetSize(int pixelSize);

    std::unique_ptr<Library> _library;
    int _size = 0;
    std::unordered_map<std::uint64_t, float> _advances;
};

} // namespace Engine
