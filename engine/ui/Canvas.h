#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"
#include "ui/Rect.h"

#include <glm/glm.hpp>

namespace Engine {

/// The root of an interface drawn over the screen. Its elements are laid out in canvas units: the screen
/// divided by `scaleFactor()`, so a layout made for the 1920×1080 reference fits any screen. Canvases draw
/// and take pointers in `sortingOrder` (higher on top); canvases with equal order follow the hierarchy.
/// A Canvas below another Canvas is laid out as a plain element of the outer one.
///
/// With `fitNarrowScreens`, a screen narrower than the reference (a 4:3 window, a tablet or phone held upright)
/// is never cut at the sides: the canvas takes the larger of the two scales at which it holds the whole reference
/// resolution or the whole `portraitReferenceResolution`, so a layout made for either of them fits. Screens as
/// wide as the reference or wider keep the matchWidthOrHeight blend.
class Canvas : public Behaviour {
public:
    enum class ScaleMode {
        /// Scale to the reference resolution, blending width and height by `matchWidthOrHeight`.
        ScaleWithScreenSize,
        /// One canvas unit is `constantScaleFactor` pixels whatever the screen.
        ConstantPixelSize,
    };

    static constexpr float REFERENCE_WIDTH = 1920.0f;
    static constexpr float REFERENCE_HEIGHT = 1080.0f;

    /// The screen in pixels, as the running world's InterfaceModule holds it (the reference size without one).
    /// Headless runs and tests set it; the renderer keeps it at the window's size.
    static void SetScreenSize(int width, int height);
    static glm::vec2 screenSize();

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// 0 matches the width of the reference, 1 its height, values between blend the two.
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    const glm::vec2& referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const glm::vec2& resolution) { _referenceResolution = resolution; }
    ScaleMode uiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { _uiScaleMode = mode; }
    void SetConstantScaleFactor(float factor) { _constantScaleFactor = factor; }
    bool fitNarrowScreens() const { return _fitNarrowScreens; }
    void SetFitNarrowScreens(bool fit) { _fitNarrowScreens = fit; }
    /// The smallest canvas a layout for upright screens needs; (0, 0), the default, stands for the reference
    /// resolution turned upright.
    glm::vec2 portraitReferenceResolution() const;
    void SetPortraitReferenceResolution(const glm::vec2& resolution) { _portraitReferenceResolution = resolution; }

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The whole canvas in canvas units: (0, 0) to the screen size divided by the scale factor.
    Rect rect() const;

    /// True when no Canvas stands above this one.
    bool isRootCanvas() const;
    /// The outermost canvas above (or on) `object`, or null when there is none or a canvas on the way is
    /// switched off.
    static Canvas* RootCanvasOf(const GameObject& object);

    static void Describe(TypeBuilder<Canvas>& type);

private:
    int _sortingOrder = 0;
    float _matchWidthOrHeight = 0.0f;
    glm::vec2 _referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    ScaleMode _uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float _constantScaleFactor = 1.0f;
    bool _fitNarrowScreens = false;
    glm::vec2 _portraitReferenceResolution{0.0f, 0.0f};
};

} // namespace Engine
