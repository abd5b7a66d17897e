/*
 * Wraps one FreeType face and serves line metrics, advances and glyph pictures at any pixel size.
 * The face holds a single current size and a single glyph slot, so each query sets the size first
 * and copies its results out before another load replaces them.
 */
#include "render/Font.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace Engine {

// Owns both handles. The face goes first because it belongs to the library; null checks let a
// half-finished Load clean up through the same destructor.
struct Font::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

// The size fills the upper 32 bits and the code point the lower, so no two pairs share a key.
std::uint64_t GlyphKey(char32_t codePoint, int pixelSize) {
    return (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(codePoint);
}

// FreeType counts in 64ths of a pixel: 832 means 13 pixels.
float FromPixels26Dot6(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

} // namespace

Font::Font(std::unique_ptr<Library> library) : _library(std::move(library)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    auto library = std::make_unique<Library>();
    if (FT_Init_FreeType(&library->library) != 0) {
        error = "the font library could not start";
        return nullptr;
    }
    if (FT_New_Face(library->library, file.string().c_str(), 0, &library->face) != 0) {
        error = fmt::format("cannot read the font {}: missing, or not a font file", file.string());
        return nullptr;
    }
    // FT_Load_Char looks characters up in the selected map, and callers pass Unicode code points.
    FT_Select_Charmap(library->face, FT_ENCODING_UNICODE);
    return std::unique_ptr<Font>(new Font(std::move(library)));
}

// Sizes below 1 count as 1. `_size` changes only after FreeType accepts, so a refused size is
// tried again next time.
bool Font::SetSize(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    if (pixelSize == _size)
        return true;
    if (FT_Set_Pixel_Sizes(_library->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return false;
    _size = pixelSize;
    return true;
}

Font::Lines Font::LineMetrics(int pixelSize) {
    Lines lines;
    if (!SetSize(pixelSize))
        return lines;
    const FT_Size_Metrics& metrics = _library->face->size->metrics;
    lines.ascender = FromPixels26Dot6(metrics.ascender);
    lines.descender = FromPixels26Dot6(metrics.descender);
    lines.lineHeight = FromPixels26Dot6(metrics.height);
    return lines;
}

float Font::Advance(char32_t codePoint, int pixelSize) {
    const std::uint64_t key = GlyphKey(codePoint, pixelSize);
    if (auto found = _advances.find(key); found != _advances.end())
        return found->second;
    float advance = 0.0f;
    if (SetSize(pixelSize) && FT_Load_Char(_library->face, codePoint, FT_LOAD_DEFAULT) == 0)
        advance = FromPixels26Dot6(_library->face->glyph->advance.x);
    // Failures are stored as 0 too, so a character that cannot be loaded is not tried again on
    // every layout.
    _advances.emplace(key, advance);
    return advance;
}

// Returns one coverage byte per pixel, rows from the top without padding. The result is empty on
// failure, with zeroed metrics, but also for blank glyphs such as a space, whose advance is still
// set.
std::vector<std::uint8_t> Font::Rasterize(char32_t codePoint, int pixelSize, Glyph& metrics) {
    metrics = Glyph{};
    if (!SetSize(pixelSize) || FT_Load_Char(_library->face, codePoint, FT_LOAD_RENDER) != 0)
        return {};
    const FT_GlyphSlot slot = _library->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    metrics.advance = FromPixels26Dot6(slot->advance.x);
    metrics.left = slot->bitmap_left;
    metrics.top = slot->bitmap_top;
    metrics.width = static_cast<int>(bitmap.width);
    metrics.height = static_cast<int>(bitmap.rows);
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(metrics.width) *
                                       static_cast<std::size_t>(metrics.height));
    // Copied row by row because FreeType's rows may be padded: a glyph 5 wide can have a pitch of
    // 8, and one block copy would slant it.
    for (int row = 0; row < metrics.height; ++row)
        std::memcpy(coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(metrics.width),
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                    static_cast<std::size_t>(metrics.width));
    return coverage;
}

} // namespace Engine
