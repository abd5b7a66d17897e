/*
 * Works out how many screen pixels one canvas unit takes and, from that, the size of the layout
 * area. The screen size is held by the current world's InterfaceModule and read afresh by
 * scaleFactor() and rect(), so a resize shows at the next call with no cached value to refresh.
 * The rest walks up the object tree to tell which canvas is the outermost one.
 */
#include "ui/Canvas.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "ui/InterfaceModule.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

InterfaceModule* ScreenSizeHolder() {
    return World::HasCurrent() ? World::Current().Find<InterfaceModule>() : nullptr;
}

} // namespace

glm::vec2 Canvas::screenSize() {
    InterfaceModule* interface = ScreenSizeHolder();
    return interface ? interface->screenSize() : glm::vec2(REFERENCE_WIDTH, REFERENCE_HEIGHT);
}

void Canvas::SetScreenSize(int width, int height) {
    InterfaceModule* interface = ScreenSizeHolder();
    if (!interface) {
        Debug::LogError(fmt::format("Canvas::SetScreenSize({}, {}): this world runs without the interface module, "
                                    "which holds the screen size; install an InterfaceModule first.",
                                    width, height));
        return;
    }
    const glm::vec2 screen = interface->screenSize();
    // log2 of 0 in scaleFactor() is minus infinity, which would spoil the blend and the division
    // in rect(), so the old size is kept.
    if (width <= 0 || height <= 0) {
        Debug::LogError(fmt::format("Canvas::SetScreenSize({}, {}): the screen needs a positive width and height; "
                                    "the size stays {}×{}.",
                                    width, height, screen.x, screen.y));
        return;
    }
    interface->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
}

float Canvas::scaleFactor() const {
    if (_uiScaleMode == ScaleMode::ConstantPixelSize)
        return _constantScaleFactor > 0.0f ? _constantScaleFactor : 1.0f;
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f)
        return 1.0f;
    // Blending in log space makes a screen twice as wide and half as high come out at scale 1 with match 0.5.
    const glm::vec2 screen = screenSize();
    const float logWidth = std::log2(screen.x / _referenceResolution.x);
    const float logHeight = std::log2(screen.y / _referenceResolution.y);
    // Clamped here as well as in the setter, because Describe() registers the field itself.
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1920×1080 reference, a 3840×1080 screen gives the logarithms 1 and 0; match 0.5
    // blends them to 0.5, so the scale is 2^0.5, about 1.41.
    const float blended = std::exp2(logWidth + (logHeight - logWidth) * match);
    // Compares width / height of the screen and of the reference, cross-multiplied so that no
    // division is needed.
    if (!_fitNarrowScreens || screen.x * _referenceResolution.y >= screen.y * _referenceResolution.x)
        return blended;
    // The scale that holds a whole layout of `size` on the screen; the better of the two layouts wins, so the
    // change from one to the other is smooth as a window is resized through the square. Never above the blend,
    // so fitting only ever makes room.
    const auto holding = [&screen](const glm::vec2& size) {
        return size.x > 0.0f && size.y > 0.0f ? std::min(screen.x / size.x, screen.y / size.y) : 0.0f;
    };
    // For a 1080×1920 screen with match 1 the blend is 1920 / 1080, about 1.78; the landscape
    // reference fits at 0.5625 and the upright one at 1, so the result is 1.
    const float fitting = std::max(holding(_referenceResolution), holding(portraitReferenceResolution()));
    return std::min(blended, fitting);
}

glm::vec2 Canvas::portraitReferenceResolution() const {
    if (_portraitReferenceResolution.x > 0.0f && _portraitReferenceResolution.y > 0.0f)
        return _portraitReferenceResolution;
    return {std::min(_referenceResolution.x, _referenceResolution.y),
            std::max(_referenceResolution.x, _referenceResolution.y)};
}

Rect Canvas::rect() const {
    const float scale = scaleFactor();
    const glm::vec2 screen = screenSize();
    return {0.0f, 0.0f, screen.x / scale, screen.y / scale};
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself. A switched-off canvas above still
    // counts here, whereas RootCanvasOf gives null for it.
    for (const GameObject* node = gameObject().parent(); node; node = node->parent())
        if (node->GetComponent<Canvas>())
            return false;
    return true;
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* node = &object; node; node = node->parent()) {
        if (Canvas* canvas = node->GetComponent<Canvas>()) {
            // A switched-off canvas hides everything under it, nested canvases included.
            if (!canvas->enabled())
                return nullptr;
            // Overwritten at each canvas on the way up, so the one left at the end is the
            // outermost.
            root = canvas;
        }
    }
    return root;
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    // The name "scaleFactor" stands for the fixed factor of ConstantPixelSize, not for the
    // computed scaleFactor().
    type.Base<Behaviour>()
        .Field("sortingOrder", &Canvas::_sortingOrder)
        .Field("matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
        .Field("referenceResolution", &Canvas::_referenceResolution)
        .Field("uiScaleMode", &Canvas::_uiScaleMode)
        .Field("scaleFactor", &Canvas::_constantScaleFactor)
        .Field("fitNarrowScreens", &Canvas::_fitNarrowScreens)
        .Field("portraitReferenceResolution", &Canvas::_portraitReferenceResolution);
}

} // namespace Engine
