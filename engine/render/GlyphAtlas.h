#pragma once

#include "render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>

namespace Engine {

class Font;

/// Glyph pictures packed into one coverage texture, rasterised on first use per character and size. When the
/// texture is full, glyphs that do not fit are left out for the rest of the frame and the atlas starts over at
/// the next BeginFrame, so a frame never mixes old and new contents. Needs the window's context current.
class GlyphAtlas {
public:
    struct Entry {
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        /// Pixels; the picture's top-left corner relative to the pen on the baseline.
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };

    explicit GlyphAtlas(int size = 2048);

    void BeginFrame();
    /// Null when the glyph has no picture (a space) or does not fit this frame.
    const Entry* Find(Font& font, char32_t codePoint, int pixelSize);
    const Texture& texture() const { return _texture; }

private:
    bool Place(int width, int height, glm::ivec2& at);

    static constexpr int PADDING = 1;

    Texture _texture;
    int _size;
    std::unordered_map<std::uint64_t, Entry> _entries;
    glm::ivec2 _shelf{0};
    int _shelfHeight = 0;
    bool _full = false;
};

} // namespace Engine
