/*
 * Draws small hand-built canvases and checks the resulting pixels for colour, place, order,
 * opacity, fill and picture orientation. A test builds a scene with the helpers here and in
 * RenderScene, calls Draw, then samples single pixels, counts matching ones or takes their bounds
 * with BoundsOf. Canvas units are 1920 × 1080 and the picture is a third of that, 640 × 360.
 * Elements are placed from the bottom left, while picture rows count from the top.
 */
#include "RenderScene.h"

#include "render/Bitmap.h"
#include "render/RenderSettings.h"
#include "render/SpriteRenderer.h"
#include "support/LogCapture.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Text.h"

#include <filesystem>

using namespace Engine;

namespace {

// Bounds with both ends included, so a single pixel has x0 equal to x1 and a width is x1 - x0 + 1.
// The starting values lie beyond any picture, so the first pixel found replaces all four; x1 stays
// at -1 when none is found.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};

/// Bounds of the pixels for which `test` holds (top-down rows).
Box BoundsOf(const Bitmap& picture, const std::function<bool(glm::u8vec4)>& test) {
    Box box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (test(picture.At(x, y))) {
                // Each matching pixel widens the box just enough to hold it: (7, 2) followed by
                // (3, 5) gives x 3 to 7 and y 2 to 5.
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
            }
    return box;
}

} // namespace

class InterfaceRender : public RenderScene {
protected:
    /// A full-screen image: stretched over its whole canvas.
    Image& MakeBackdrop(GameObject& canvas, const glm::vec4& color) {
        // With the anchors at opposite corners of the parent, a size of zero means exactly the
        // parent's size. The parent may also be a panel, in which case only the panel is filled.
        GameObject& object = MakeElement(canvas, 0, 0, 0, 0);
        auto& rect = *object.GetComponent<RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        Image& image = object.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    Text& MakeText(GameObject& canvas, float x, float y, float width, float height, const std::string& content,
                   TextAnchor alignment = TextAnchor::MiddleCenter) {
        Text& text = MakeElement(canvas, x, y, width, height).AddComponent<Text>();
        text.SetText(content);
        // At the canvas scale of a third, 96 units become glyphs of 32 pixels.
        text.SetFontSize(96);
        text.SetAlignment(alignment);
        text.SetColor(textColor);
        return text;
    }

    const glm::vec4 backdropColor{0.02f, 0.015f, 0.03f, 1.0f};
    const glm::vec4 textColor{1.0f, 0.8f, 0.2f, 1.0f};
};

TEST_F(InterfaceRender, FullScreenDarkImageCoversEveryPixelInItsColour) {
    // A bright world behind it must not show through.
    MakeCamera({0, 0, -3}, {0, 0, 0}).SetBackgroundColor({1, 1, 1, 1});
    // A red box stands in the camera's view, so a gap in the image would show red or white instead
    // of the dark colour.
    MakeMesh("box", {0, 0, 0}, {1, 0, 0, 1});
    MakeBackdrop(MakeCanvas(), backdropColor);

    const Bitmap picture = Draw();
    EXPECT_EQ(Count(picture, [&](glm::u8vec4 p) { return Near(p, Display(backdropColor), 1); }), WIDTH * HEIGHT);
    // The count shows that the one image was drawn as an element of the interface.
    EXPECT_EQ(renderer->lastFrame().interfaceElements, 1);
}

TEST_F(InterfaceRender, TextDrawsInItsColourInsideItsRectangleOnly) {
    for (const char* content : {"Новая игра", "New game"}) {
        SCOPED_TRACE(content);
        // Each text gets a canvas of its own, destroyed at the end of the turn, so the first text
        // cannot add pixels to the second one's picture.
        GameObject& canvas = MakeCanvas();
        MakeBackdrop(canvas, backdropColor);
        // Canvas units are three screen pixels here: the rectangle is 240 × 60 pixels from (200, 140).
        MakeText(canvas, 600, 420, 720, 180, content);
        // The rectangle spans 140 to 200 pixels from the bottom, which is rows 160 to 220 of 360;
        // the last row and column are not included.
        const int left = 200, right = 440, top = HEIGHT - (140 + 60), bottom = HEIGHT - 140;

        const Bitmap picture = Draw();
        const auto inTextColour = [&](glm::u8vec4 p) { return Near(p, Display(textColor), 3); };
        const auto notBackdrop = [&](glm::u8vec4 p) { return !Near(p, Display(backdropColor), 1); };
        EXPECT_GT(Count(picture, inTextColour, left, top, right, bottom), 300);
        // All the pixels that differ from the backdrop, less those inside the rectangle, leaves
        // the ones outside it, and there must be none.
        EXPECT_EQ(Count(picture, notBackdrop) - Count(picture, notBackdrop, left, top, right, bottom), 0);
        world.DestroyImmediate(canvas);
    }
}

TEST_F(InterfaceRender, TextFollowsItsAlignmentAndTheCanvasScale) {
    GameObject& canvas = MakeCanvas();
    MakeBackdrop(canvas, backdropColor);
    Text& text = MakeText(canvas, 300, 150, 1320, 780, "Mm"); // 100..540 × 50..310 pixels
    const auto lit = [&](glm::u8vec4 p) { return !Near(p, Display(backdropColor), 1); };
    struct Case {
        TextAnchor anchor;
        float x; // where the text's middle should be, in pixels from the left
        float y; // from the top
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 100, 50},  {TextAnchor::MiddleCenter, 320, 180}, {TextAnchor::LowerRight, 540, 310},
        {TextAnchor::UpperRight, 540, 50}, {TextAnchor::LowerLeft, 100, 310},
    };
    const float size = 32.0f; // font size 96 at a third
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text.SetAlignment(c.anchor);
        const Box box = BoundsOf(Draw(), lit);
        ASSERT_FALSE(box.empty());
        // The lit block must be one line high: more than 16 pixels and less than 38.4 for a 32
        // pixel font. Two lines, or a font left unscaled at 96, would be too tall.
        EXPECT_LT(box.y1 - box.y0, size * 1.2f);
        EXPECT_GT(box.y1 - box.y0, size * 0.5f);
        // The middle of the lit pixels is compared with the named corner or centre. It may be off
        // by up to 38.4 pixels across and 25.6 down, since a block that touches an edge has its
        // middle half a block inside.
        const glm::vec2 middle((box.x0 + box.x1) / 2.0f, (box.y0 + box.y1) / 2.0f);
        const glm::vec2 offset = middle - glm::vec2(c.x, c.y);
        // The block hugs the named side: its middle is at most about one glyph from that edge.
        EXPECT_LT(std::abs(offset.x), size * 1.2f);
        EXPECT_LT(std::abs(offset.y), size * 0.8f);
    }
}

TEST_F(InterfaceRender, HigherSortingOrderDrawsOnTopWhateverTheHierarchy) {
    // The red canvas is created first, so drawing in order of creation would leave green on top;
    // only the sorting order puts red there.
    MakeBackdrop(MakeCanvas(5), {1, 0, 0, 1});
    MakeBackdrop(MakeCanvas(0), {0, 1, 0, 1});
    EXPECT_TRUE(Near(Draw().At(WIDTH / 2, HEIGHT / 2), {255, 0, 0}));
}

TEST_F(InterfaceRender, CanvasGroupOpacityAppliesToItsElements) {
    GameObject& canvas = MakeCanvas();
    MakeBackdrop(canvas, {0, 0, 0, 1});
    // The panel covers the left half of the canvas, and the white image inside it takes its
    // opacity from the group on the panel.
    GameObject& panel = MakeElement(canvas, 0, 0, 960, 1080);
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    MakeBackdrop(panel, {1, 1, 1, 1});
    struct Case {
        float alpha;
        int atLeast;
        int atMost;
    };
    // The range for half opacity is wide because the value depends on where blending happens:
    // about 128 if display values are mixed, about 188 if linear light is.
    for (const Case& c : {Case{1.0f, 255, 255}, Case{0.5f, 60, 200}, Case{0.0f, 0, 0}}) {
        SCOPED_TRACE(c.alpha);
        group.SetAlpha(c.alpha);
        const Bitmap picture = Draw();
        const glm::u8vec4 covered = picture.At(WIDTH / 4, HEIGHT / 2);
        EXPECT_GE(covered.r, c.atLeast);
        EXPECT_LE(covered.r, c.atMost);
        EXPECT_EQ(picture.At(WIDTH * 3 / 4, HEIGHT / 2).r, 0); // the other half is not the panel's
    }
}

TEST_F(InterfaceRender, PartlyFilledImageShowsItsLeftPart) {
    Image& bar = MakeBackdrop(MakeCanvas(), {1, 1, 1, 1});
    bar.SetFillAmount(0.25f);
    const Box box = BoundsOf(Draw(), [](glm::u8vec4 p) { return p.r > 128; });
    EXPECT_EQ(box.x0, 0);
    // A quarter of 640 columns is 160, so the last lit column is 159, give or take one for
    // rounding.
    EXPECT_NEAR(box.x1, WIDTH / 4 - 1, 1);
    EXPECT_EQ(box.y1 - box.y0, HEIGHT - 1);
}

TEST_F(InterfaceRender, WithoutACameraTheWorldIsBlackAndTheInterfaceShows) {
    // The white box must not appear, as there is no camera to see it.
    MakeMesh("box", {0, 0, 3}, {1, 1, 1, 1});
    MakeElement(MakeCanvas(), 0, 0, 960, 540).AddComponent<Image>().SetColor({0, 0, 1, 1});
    const Bitmap picture = Draw();
    // Rows count from the top, so HEIGHT - 10 is near the bottom, inside the blue lower-left
    // quarter; the second sample is in the opposite corner, outside it.
    EXPECT_TRUE(Near(picture.At(10, HEIGHT - 10), {0, 0, 255}));
    EXPECT_TRUE(Near(picture.At(WIDTH - 10, 10), {0, 0, 0}));
}

TEST_F(InterfaceRender, PicturesAreShownUprightOnImagesSpritesAndSurfaces) {
    // A picture whose top half is red and bottom half blue, in a folder of its own.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qr-render-upright";
    std::filesystem::create_directories(folder / "sprites");
    // The bitmap starts out blue and its first two rows are painted red; row 0 is the top one.
    Bitmap halves(4, 4, {0, 0, 255, 255});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            halves.Set(x, y, {255, 0, 0, 255});
    std::string error;
    ASSERT_TRUE(halves.SavePng(folder / "sprites/halves.png", error)) << error;
    // Sprite paths are resolved against the asset root, so it has to point at the folder before
    // the first SetSprite.
    AssetDatabase::SetRoot(folder);
    const auto isRed = [](glm::u8vec4 p) { return p.r > 200 && p.b < 50; };
    const auto isBlue = [](glm::u8vec4 p) { return p.b > 200 && p.r < 50; };

    Image& image = MakeBackdrop(MakeCanvas(), {1, 1, 1, 1});
    image.SetSprite("sprites/halves.png");
    Bitmap picture = Draw();
    EXPECT_TRUE(isRed(picture.At(WIDTH / 2, HEIGHT / 8)));
    EXPECT_TRUE(isBlue(picture.At(WIDTH / 2, HEIGHT * 7 / 8)));

    // The full-screen image would cover the world, so it is switched off before the sprite is
    // looked at.
    image.SetEnabled(false);
    MakeCamera({0, 0, -2}, {0, 0, 0});
    SpriteRenderer& sprite = GameObject::Create("Note").AddComponent<SpriteRenderer>();
    sprite.SetSprite("sprites/halves.png");
    picture = Draw();
    // The samples lie 40 rows above and below the centre, one in each half of the picture.
    EXPECT_TRUE(isRed(picture.At(WIDTH / 2, HEIGHT / 2 - 40)));
    EXPECT_TRUE(isBlue(picture.At(WIDTH / 2, HEIGHT / 2 + 40)));

    // The sprite shows the same picture in the same place, so it has to go or it could pass for
    // the quad.
    sprite.SetEnabled(false);
    MeshRenderer& poster = MakeMesh("quad", {0, 0, 0}, {0, 0, 0, 1});
    poster.material().SetTexture("sprites/halves.png");
    // Lit by a full white ambient light alone, a surface shows its picture times its colour.
    GameObject::Create("Air").AddComponent<RenderSettings>().SetAmbientLight({1, 1, 1, 1});
    picture = Draw();
    EXPECT_TRUE(Near(picture.At(WIDTH / 2, HEIGHT / 2 - 40), {0, 0, 0})); // black paint, whatever the picture
    poster.material().SetColor({1, 1, 1, 1});
    picture = Draw();
    EXPECT_TRUE(isRed(picture.At(WIDTH / 2, HEIGHT / 2 - 40)));
    EXPECT_TRUE(isBlue(picture.At(WIDTH / 2, HEIGHT / 2 + 40)));

    std::filesystem::remove_all(folder);
}

TEST_F(InterfaceRender, MissingPictureIsAnErrorAndDrawsPlain) {
    // The capture starts before the sprite is set, so the error is caught whether it is reported
    // then or while drawing.
    LogCapture log;
    MakeBackdrop(MakeCanvas(), {0, 1, 0, 1}).SetSprite("sprites/nowhere.png");
    EXPECT_TRUE(Near(Draw().At(WIDTH / 2, HEIGHT / 2), {0, 255, 0}));
    // A second frame is drawn only to show that the error is not repeated.
    Draw();
    EXPECT_EQ(log.ErrorCount(), 1); // once, not every frame
    EXPECT_TRUE(log.HasError("sprites/nowhere.png"));
}
