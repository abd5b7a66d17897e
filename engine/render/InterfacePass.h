#pragma once

#include "render/GlyphAtlas.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Engine {

class Font;
class Image;
class QuadBatch;
class Text;
class TextureCache;

/// Draws the interface over the finished world picture: every canvas by its sorting order, and within it the
/// elements back to front as the interface's hit-testing sees them (UiRaycaster::DrawOrder). Images show their
/// colour times their picture; texts are set in DejaVu Sans (assets/fonts/DejaVuSans.ttf) at their font size times
/// the canvas's scale. CanvasGroup opacity applies to both. Needs the window's context current.
class InterfacePass {
public:
    static constexpr const char* FONT_PATH = "fonts/DejaVuSans.ttf";

    static std::unique_ptr<InterfacePass> Create(std::string& error);
    ~InterfacePass();
    InterfacePass(const InterfacePass&) = delete;
    InterfacePass& operator=(const InterfacePass&) = delete;

    /// Returns the number of elements drawn.
    int Draw(const glm::ivec2& screenSize, TextureCache& textures);

private:
    explicit InterfacePass(std::unique_ptr<QuadBatch> batch);
    void DrawImage(const Image& image, float opacity, TextureCache& textures);
    void DrawText(const Text& text, float opacity);
    Font* font();

    std::unique_ptr<QuadBatch> _batch;
    std::unique_ptr<Font> _font;
    bool _fontMissing = false;
    GlyphAtlas _atlas;
};

} // namespace Engine
