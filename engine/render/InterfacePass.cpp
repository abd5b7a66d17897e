/*
 * Turns the interface's graphics into textured quads, gathered in one batch a frame. Draw opens
 * the glyph atlas's frame and the batch, walks the graphics in the hit-tester's order and hands
 * each visible one to the image or the text path; both add to that same batch before it is closed.
 * The font is loaded when a text first needs it, so images draw whether or not it can be had.
 */
#include "render/InterfacePass.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Utf8.h"
#include "data/AssetDatabase.h"
#include "render/Font.h"
#include "render/QuadBatch.h"
#include "render/TextLayout.h"
#include "render/TextureCache.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiRaycaster.h"

#include <cmath>

namespace Engine {

std::unique_ptr<InterfacePass> InterfacePass::Create(std::string& error) {
    auto batch = QuadBatch::Create(error);
    return batch ? std::unique_ptr<InterfacePass>(new InterfacePass(std::move(batch))) : nullptr;
}

InterfacePass::InterfacePass(std::unique_ptr<QuadBatch> batch) : _batch(std::move(batch)) {}
InterfacePass::~InterfacePass() = default;

Font* InterfacePass::font() {
    // A failed load is remembered: without the flag each text would try the file again and log the
    // same error every frame. Null is thus a lasting answer, and DrawText checks for it.
    if (!_font && !_fontMissing) {
        std::string error;
        _font = Font::Load(AssetDatabase::FullPath(FONT_PATH), error);
        if (!_font) {
            _fontMissing = true;
            Debug::LogError("Interface texts cannot be drawn: " + error);
        }
    }
    return _font.get();
}

int InterfacePass::Draw(const glm::ivec2& screenSize, TextureCache& textures) {
    int drawn = 0;
    _atlas.BeginFrame();
    _batch->Begin(screenSize);
    for (const Graphic* graphic : UiRaycaster::DrawOrder()) {
        const float opacity = CanvasGroup::EffectiveAlpha(graphic->gameObject());
        if (opacity <= 0.0f || graphic->shownColor().a <= 0.0f)
            continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic))
            DrawImage(*image, opacity, textures);
        else if (const auto* text = dynamic_cast<const Text*>(graphic))
            DrawText(*text, opacity);
        else
            continue;
        ++drawn;
    }
    _batch->End();
    return drawn;
}

void InterfacePass::DrawImage(const Image& image, float opacity, TextureCache& textures) {
    Rect rect = image.rectTransform()->screenRect();
    // A partly filled image shows its left part: bars and timers.
    rect.width *= image.fillAmount();
    glm::vec4 color = image.shownColor();
    color.a *= opacity;
    // The picture is cut at the same fraction as the rectangle, so a bar is cropped and not
    // squeezed: at a fill of 0.25, a rectangle 200 wide becomes 50 wide and shows only the
    // picture's left quarter.
    _batch->Add(rect, {0.0f, 0.0f}, {image.fillAmount(), 1.0f}, color, textures.Get(image.sprite()));
}

void InterfacePass::DrawText(const Text& text, float opacity) {
    Font* typeface = font();
    const RectTransform* rectTransform = text.rectTransform();
    const int pixelSize = text.pixelSize();
    if (!typeface || pixelSize <= 0 || text.text().empty())
        return;
    glm::vec4 color = text.shownColor();
    color.a *= opacity;
    const std::u32string characters = Utf8::Decode(text.text());
    for (const TextLayout::PlacedGlyph& glyph :
         TextLayout::Layout(*typeface, characters, pixelSize, rectTransform->screenRect(), text.alignment())) {
        const GlyphAtlas::Entry* entry = _atlas.Find(*typeface, glyph.codePoint, pixelSize);
        if (!entry)
            continue;
        // `top` counts upwards from the pen to the glyph's upper edge, while the quad starts at
        // its lower one. With top 9 and height 12 the quad begins 3 below the pen, as for a letter
        // with a tail.
        const Rect quad{glyph.pen.x + static_cast<float>(entry->left),
                        glyph.pen.y + static_cast<float>(entry->top - entry->height), static_cast<float>(entry->width),
                        static_cast<float>(entry->height)};
        _batch->Add(quad, entry->uvMin, entry->uvMax, color, _atlas.texture());
    }
}

} // namespace Engine
