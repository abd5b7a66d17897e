/*
 * Draws the game's subtitles over a grey world and checks by pixel counts that the row darkens
 * what lies behind it and that its light text stays inside it. The view is built from its prefab
 * under a new canvas, given one line of text and drawn once. The row's screen rectangle, measured
 * from the bottom of the window, is then turned into picture rows to bound the counting.
 */
#include "RenderScene.h"

#include "GameTypes.h"
#include "Subtitles/Subtitles_View.h"
#include "data/Instantiate.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "data/TypeRegistry.h"

#include <filesystem>

using namespace Engine;

namespace {

class NarrationRender : public RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        RegisterGameTypes(TypeRegistry::Instance());
    }

    /// The game's subtitles view on a canvas of its own, over a mid-grey world.
    Subtitles_View& MakeView() {
        MakeCamera({0, 0, -3}, {0, 0, 0}).SetBackgroundColor({0.5f, 0.5f, 0.5f, 1});
        GameObject& canvas = MakeCanvas();
        Template* prefab = Resources::Load("SubtitlesView");
        GameObject* made = prefab ? Instantiate(*prefab, &canvas.transform()) : nullptr;
        // A missing prefab and a failed Instantiate both end here. The function returns a
        // reference and has nothing to return in that case; the test framework reports the
        // exception as a failed test.
        if (!made)
            throw std::runtime_error("the subtitles view does not build");
        return *made->GetComponent<Subtitles_View>();
    }
};

/// Top-down pixel rows of an element's screen rectangle.
struct Rows {
    int top;
    int bottom;
    int left;
    int right;
};

// Screen y grows upwards and picture rows grow downwards, so the edges are flipped and swapped. In
// a window 360 high, an element from y = 20 to 60 gets top 300 and bottom 340. Bottom and right
// are one past the last pixel, as Count expects.
Rows RowsOf(const RectTransform& rect, int height) {
    const Rect area = rect.screenRect();
    return {height - static_cast<int>(area.yMax()), height - static_cast<int>(area.yMin()),
            static_cast<int>(area.xMin()), static_cast<int>(area.xMax())};
}

} // namespace

TEST_F(NarrationRender, SubtitlesAreLightTextOnADarkBandOverTheWorld) {
    Subtitles_View& view = MakeView();
    view.ShowSubtitles("Мой белый серый кот мягко спит под этой ели", 2.0f);
    const Bitmap picture = Draw();
    // With QR_KEEP_PICTURES set to a folder, the picture is kept there to be looked at. Saving is
    // an extra, so its result does not decide the test.
    if (const char* keep = std::getenv("QR_KEEP_PICTURES")) {
        std::string error;
        picture.SavePng(std::filesystem::path(keep) / "subtitles.png", error);
    }
    const auto& row = *view.gameObject().transform().GetChild(0).gameObject().GetComponent<RectTransform>();
    const Rows band = RowsOf(row, HEIGHT);
    const int inside = (band.bottom - band.top) * (band.right - band.left);
    // The world behind is a mid grey (about 190 a channel on screen); the band must take most of it away.
    const int dark = Count(
        picture, [](glm::u8vec4 p) { return Brightness(p) < 240; }, band.left, band.top, band.right, band.bottom);
    const int light = Count(
        picture, [](glm::u8vec4 p) { return Brightness(p) > 600; }, band.left, band.top, band.right, band.bottom);
    EXPECT_GT(dark, inside / 2) << "the band is dark under the world's grey";
    EXPECT_GT(light, 100) << "the row's text is drawn light on it";
    // The same threshold over the whole picture must find no more than the band did. The grey
    // world sums to about 570, above the dark limit of 240 and below the light limit of 600, so it
    // enters neither count.
    EXPECT_EQ(Count(picture, [](glm::u8vec4 p) { return Brightness(p) > 600; }), light) << "no text outside the band";
}
