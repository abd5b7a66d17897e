/*
 * Hands out glyph pictures from one shared texture, filling it in shelves, left to right, as
 * characters are first asked for. Find looks up size and character and, on a miss, rasterises the
 * glyph, takes a spot from Place and uploads it. BeginFrame has to run before a frame's lookups,
 * since clearing a full atlas invalidates the entries handed out earlier.
 */
#include "render/GlyphAtlas.h"

#include "core/Debug.h"
#include "render/Font.h"

#include <algorithm>

namespace Engine {

GlyphAtlas::GlyphAtlas(int size) : _texture(size, size, Texture::Format::Red8), _size(size) {}

void GlyphAtlas::BeginFrame() {
    if (!_full)
        return;
    Debug::LogWarning("The glyph atlas was full; it starts over (many text sizes on screen at once?)");
    _entries.clear();
    _shelf = {0, 0};
    _shelfHeight = 0;
    _full = false;
}

bool GlyphAtlas::Place(int width, int height, glm::ivec2& at) {
    const int paddedWidth = width + PADDING;
    const int paddedHeight = height + PADDING;
    // The next shelf starts past the tallest padded glyph of this one: with size 2048, x at 2040
    // and a padded width of 11, 2051 does not fit.
    if (_shelf.x + paddedWidth > _size) {
        _shelf = {0, _shelf.y + _shelfHeight};
        _shelfHeight = 0;
    }
    if (paddedWidth > _size || _shelf.y + paddedHeight > _size)
        return false;
    at = _shelf;
    _shelf.x += paddedWidth;
    _shelfHeight = std::max(_shelfHeight, paddedHeight);
    return true;
}

const GlyphAtlas::Entry* GlyphAtlas::Find(Font& font, char32_t codePoint, int pixelSize) {
    // Size in the high 32 bits, character in the low; the font is not part of the key, so one
    // atlas serves one font.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
    if (auto found = _entries.find(key); found != _entries.end())
        return found->second.width > 0 ? &found->second : nullptr;
    if (_full)
        return nullptr;
    Font::Glyph metrics;
    const std::vector<std::uint8_t> coverage = font.Rasterize(codePoint, pixelSize, metrics);
    Entry entry;
    entry.left = metrics.left;
    entry.top = metrics.top;
    glm::ivec2 at{0};
    if (metrics.width > 0 && metrics.height > 0) {
        if (!Place(metrics.width, metrics.height, at)) {
            _full = true;
            return nullptr;
        }
        _texture.Upload(at.x, at.y, metrics.width, metrics.height, coverage.data());
        entry.width = metrics.width;
        entry.height = metrics.height;
        entry.uvMin = glm::vec2(at) / static_cast<float>(_size);
        entry.uvMax = glm::vec2(at + glm::ivec2(metrics.width, metrics.height)) / static_cast<float>(_size);
    }
    // Glyphs without a picture are kept too, so that a space is not rasterised at each lookup.
    const Entry& kept = _entries.emplace(key, entry).first->second;
    return kept.width > 0 ? &kept : nullptr;
}

} // namespace Engine
