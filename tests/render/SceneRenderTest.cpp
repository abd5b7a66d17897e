/*
 * Builds small scenes through the RenderScene fixture, draws them and judges the pictures by
 * measurements such as lit pixel counts, mean brightness and centroids, so no stored reference
 * images are needed. A typical test places a camera and objects, calls Draw() for a Bitmap,
 * changes one setting and draws again to compare. Where renderer->lastFrame() is read, it
 * describes the latest Draw(), so its counters must be checked before the next one. The quality
 * level is set through static functions and so is not tied to a scene. Tolerances leave room for
 * small pixel differences.
 */
#include "RenderScene.h"

#include "render/RenderSettings.h"
#include "render/SpriteRenderer.h"

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// The channels are promoted to int before adding, so bright pixels cannot wrap around. The limit
// is strict: (10, 10, 10) sums to 30 and counts as dark, (11, 10, 10) as lit.
bool IsLit(glm::u8vec4 pixel) {
    return pixel.r + pixel.g + pixel.b > 30;
}

// Averages the column and row of the pixels that pass the test, with row 0 at the top. When none
// passes it returns (-1, -1), a place no pixel can have, so callers can tell a missing object from
// one at the edge.
glm::vec2 Centroid(const Bitmap& picture, const std::function<bool(glm::u8vec4)>& test) {
    glm::vec2 sum(0.0f);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (test(picture.At(x, y))) {
                sum += glm::vec2(x, y);
                ++count;
            }
    return count ? sum / static_cast<float>(count) : glm::vec2(-1.0f);
}

// Averages r + g + b over the rectangle, so results run from 0 to 765 rather than 255. x1 and y1
// are exclusive, and the rectangle must hold at least one pixel and lie inside the picture, since
// the area is the divisor.
double MeanBrightness(const Bitmap& picture, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += picture.At(x, y).r + picture.At(x, y).g + picture.At(x, y).b;
    return sum / ((x1 - x0) * (y1 - y0));
}

/// Glows in its colour whatever the light, so that only where it lands on screen matters.
void Glow(MeshRenderer& renderer, const glm::vec4& color) {
    renderer.material().SetColor({0, 0, 0, 1});
    renderer.material().SetEmission(color);
}

} // namespace

TEST_F(RenderScene, LitBoxOnAPlaneMakesAShadedPicture) {
    MakeCamera({0, 2, -5}, {0, 0.5f, 0});
    MakeMesh("plane", {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
    MakeMesh("box", {0, 0.5f, 0}, {0.8f, 0.7f, 0.6f, 1});
    MakeLight({2, 3, -2}, 2.0f, 12.0f);

    const Bitmap picture = Draw();
    const int total = picture.width() * picture.height();
    // Both start at the opposite end of the range, so the first pixel replaces them whatever its
    // value.
    int darkest = 255 * 3, brightest = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            darkest = std::min(darkest, Brightness(picture.At(x, y)));
            brightest = std::max(brightest, Brightness(picture.At(x, y)));
        }
    EXPECT_GT(Count(picture, IsLit), total / 4);
    EXPECT_GT(brightest - darkest, 200);
    // The box stands in the middle of the picture, in front of the floor.
    EXPECT_TRUE(IsLit(picture.At(WIDTH / 2, HEIGHT / 2)));
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 2);
}

TEST_F(RenderScene, LightBrightensOnlyWhatItReaches) {
    MakeCamera({0, 0, -4}, {0, 0, 0});
    MakeMesh("box", {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1}, glm::vec3(1.5f));
    // The box's front face is at z = -0.75, which is 1.25 from the light: a range of 5 reaches it
    // and the later range of 1 does not.
    Light& light = MakeLight({0, 0, -2}, 2.0f, 5.0f);
    const int x0 = WIDTH / 2 - 20, x1 = WIDTH / 2 + 20, y0 = HEIGHT / 2 - 20, y1 = HEIGHT / 2 + 20;

    const double lit = MeanBrightness(Draw(), x0, y0, x1, y1);
    light.SetRange(1.0f); // now ends before the box
    const double outOfReach = MeanBrightness(Draw(), x0, y0, x1, y1);
    // With the light's object inactive, this picture is the baseline that the other two
    // measurements are compared with.
    light.gameObject().SetActive(false);
    const double dark = MeanBrightness(Draw(), x0, y0, x1, y1);

    EXPECT_GT(lit, 3.0 * dark);
    EXPECT_NEAR(outOfReach, dark, 2.0);
    EXPECT_GT(dark, 0.0); // the ambient light keeps it readable
}

TEST_F(RenderScene, SpotLightLightsOnlyInsideItsCone) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    MakeMesh("box", {0, 0, 3}, {0.8f, 0.8f, 0.8f, 1}, {12, 12, 0.1f}); // a wall
    Light& spot = MakeLight({0, 0, 0}, 3.0f, 10.0f);
    spot.SetType(Light::Type::Spot);
    // The angle spans the whole cone, so the half angle counts: tan(15°) times the 2.95 to the
    // wall's front gives a radius of about 0.79.
    spot.SetSpotAngle(30.0f); // about 0.8 m round on the wall
    spot.SetInnerSpotAngle(20.0f);
    spot.transform().LookAt({0, 0, 3});

    // Draws a new picture on every call, so the result follows whatever state the spot light has
    // at that moment.
    const auto aside = [&] { return Brightness(Draw().At(WIDTH / 2 + 120, HEIGHT / 2)); }; // about 2 m off
    spot.SetEnabled(false);
    const int unlit = aside();
    spot.SetEnabled(true);
    EXPECT_GT(Brightness(Draw().At(WIDTH / 2, HEIGHT / 2)), unlit + 200);
    EXPECT_NEAR(aside(), unlit, 6);

    // The same pixel must now light up. This shows that the wall there is within the light's range
    // and that only the cone kept it dark before.
    spot.SetType(Light::Type::Point);
    EXPECT_GT(aside(), unlit + 100);
}

TEST_F(RenderScene, PictureIsOrientedLikeTheWorld) {
    MakeCamera({0, 0, 0}, {0, 0, 1});
    Glow(MakeMesh("box", {2.5f, 0, 8}, {}), {1, 0, 0, 1});   // right
    Glow(MakeMesh("box", {0, 2, 8}, {}), {0, 1, 0, 1});      // up
    Glow(MakeMesh("quad", {-2.5f, 0, 8}, {}), {0, 0, 1, 1}); // left, facing the camera

    const Bitmap picture = Draw();
    const glm::vec2 red = Centroid(picture, [](glm::u8vec4 p) { return p.r > 200 && p.g < 50; });
    const glm::vec2 green = Centroid(picture, [](glm::u8vec4 p) { return p.g > 200 && p.r < 50; });
    const glm::vec2 blue = Centroid(picture, [](glm::u8vec4 p) { return p.b > 200 && p.r < 50; });
    EXPECT_GT(red.x, WIDTH * 0.6f);
    EXPECT_NEAR(red.y, HEIGHT / 2.0f, 5.0f);
    EXPECT_LT(green.y, HEIGHT * 0.4f); // rows count from the top
    EXPECT_NEAR(green.x, WIDTH / 2.0f, 5.0f);
    // Needed because Centroid returns -1 when no blue is found, which would pass the upper limit
    // below.
    EXPECT_GT(blue.x, 0.0f);
    EXPECT_LT(blue.x, WIDTH * 0.4f);
}

TEST_F(RenderScene, DissolveParameterRemovesTheObjectsPixels) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    MeshRenderer& box = MakeMesh("box", {0, 0, 0}, {});
    Glow(box, {1, 0, 0, 1});
    const auto red = [](glm::u8vec4 p) { return p.r > 100; };

    const int whole = Count(Draw(), red);
    // The later counts are compared with this one, so the test stops here if the box is hardly
    // visible to begin with.
    ASSERT_GT(whole, 10000);
    // More of the object goes as the value grows: all of it is there at 0 and none at 1.
    std::vector<int> shown;
    for (float value : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        box.material().SetFloat(Material::DISSOLVE_PARAMETER, value);
        shown.push_back(Count(Draw(), red));
    }
    // A value of 0 must not cost a single pixel, so this comparison has no tolerance.
    EXPECT_EQ(shown.front(), whole);
    EXPECT_EQ(shown.back(), 0);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LT(shown[i], shown[i - 1]) << "at step " << i;
}

TEST_F(RenderScene, FogHidesWhatIsFarAway) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    camera.SetBackgroundColor({0, 0, 0, 1});
    Glow(MakeMesh("box", {0, 0, 20}, {}, glm::vec3(4.0f)), {1, 1, 1, 1});
    RenderSettings& air = GameObject::Create("Air").AddComponent<RenderSettings>();
    // Differs from both the black background and the white box, so a box that merely vanished
    // could not pass for a fogged one.
    const glm::vec4 fogColor{0.3f, 0.05f, 0.05f, 1};
    air.SetFogColor(fogColor);
    struct Case {
        bool fog;
        RenderSettings::FogMode mode;
        float start, end, density;
        glm::ivec3 expected;
    };
    const glm::ivec3 white{255, 255, 255};
    // The box's front face is 18 away. Linear fog from 0 to 5 has long covered it, while fog from
    // 100 to 200 has not begun. With the usual formulas, density 2 leaves exp(-36), practically
    // nothing, of the box, and squared fog at 0.001 leaves exp(-0.000324), practically all of it.
    const Case cases[] = {
        {false, RenderSettings::FogMode::Linear, 0, 5, 0, white},
        {true, RenderSettings::FogMode::Linear, 0, 5, 0, Display(fogColor)},
        {true, RenderSettings::FogMode::Linear, 100, 200, 0, white},
        {true, RenderSettings::FogMode::Exponential, 0, 0, 2.0f, Display(fogColor)},
        {true, RenderSettings::FogMode::ExponentialSquared, 0, 0, 0.001f, white},
    };
    // Every fog property is set again for each case, so nothing carries over from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        air.SetFog(c.fog);
        air.SetFogMode(c.mode);
        air.SetFogStartDistance(c.start);
        air.SetFogEndDistance(c.end);
        air.SetFogDensity(c.density);
        const glm::u8vec4 centre = Draw().At(WIDTH / 2, HEIGHT / 2);
        EXPECT_TRUE(Near(centre, c.expected, 3)) << int(centre.r) << ',' << int(centre.g) << ',' << int(centre.b);
    }
}

TEST_F(RenderScene, EmptyViewShowsTheCameraBackground) {
    const glm::vec4 background{0.05f, 0.1f, 0.2f, 1};
    MakeCamera({0, 0, 0}, {0, 0, 1}).SetBackgroundColor(background);
    const Bitmap picture = Draw();
    EXPECT_EQ(Count(picture, [&](glm::u8vec4 p) { return Near(p, Display(background), 1); }),
              picture.width() * picture.height());
}

TEST_F(RenderScene, HiddenAndOutOfViewObjectsAreNotDrawn) {
    MakeCamera({0, 0, 0}, {0, 0, 1});
    struct Case {
        const char* what;
        std::function<void(MeshRenderer&)> hide;
        // The expected meshesCulled: inactive or disabled renderers are not counted as culled,
        // while enabled ones outside the view are.
        int culled;
    };
    const Case cases[] = {
        {"inactive", [](MeshRenderer& r) { r.gameObject().SetActive(false); }, 0},
        {"switched off", [](MeshRenderer& r) { r.SetEnabled(false); }, 0},
        {"behind the camera",
         [](MeshRenderer& r) {
             r.transform().SetPosition({0, 0, -5});
         },
         1},
        {"past the far plane",
         [](MeshRenderer& r) {
             r.transform().SetPosition({0, 0, 1000});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer& box = MakeMesh("box", {0, 0, 5}, {});
        Glow(box, {1, 1, 1, 1});
        // Proves the box is visible before it is hidden, otherwise the zero afterwards would mean
        // nothing.
        ASSERT_GT(Count(Draw(), IsLit), 0);
        c.hide(box);
        EXPECT_EQ(Count(Draw(), IsLit), 0);
        EXPECT_EQ(renderer->lastFrame().meshesDrawn, 0);
        EXPECT_EQ(renderer->lastFrame().meshesCulled, c.culled);
        // A box left behind the camera would be culled again in the next case and raise its count
        // from 1 to 2. The reference is not to be used after this.
        world.DestroyImmediate(box.gameObject());
    }
}

TEST_F(RenderScene, EachObjectTakesOnlyTheQualityLevelsNumberOfLights) {
    MakeCamera({0, 0, -4}, {0, 0, 0});
    MakeMesh("box", {0, 0, 0}, {0.6f, 0.6f, 0.6f, 1}, glm::vec3(2.0f));
    for (float x : {-0.6f, 0.0f, 0.6f})
        MakeLight({x, 0, -2}, 0.5f, 6.0f);
    const auto centre = [&] {
        return MeanBrightness(Draw(), WIDTH / 2 - 30, HEIGHT / 2 - 30, WIDTH / 2 + 30, HEIGHT / 2 + 30);
    };
    const std::vector<QualityLevel>& levels = QualitySettings::levels();
    // The comparison needs a first level that must leave out at least one of the three lights and
    // a last level that can take them all.
    ASSERT_LT(levels.front().pixelLightCount, 3);
    ASSERT_GE(levels.back().pixelLightCount, 3);

    QualitySettings::SetQualityLevel(0);
    const double fewer = centre();
    QualitySettings::SetQualityLevel(static_cast<int>(levels.size()) - 1);
    const double all = centre();
    EXPECT_GT(all, fewer * 1.15);
}

TEST_F(RenderScene, EveryQualityLevelDrawsTheSameScene) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    Glow(MakeMesh("sphere", {0, 0, 0}, {}), {1, 1, 1, 1});
    std::vector<int> shown;
    // Walks all configured levels, so one added to the settings is covered without changing the
    // test. The first level's count is the reference for the rest.
    for (int level = 0; level < static_cast<int>(QualitySettings::levels().size()); ++level) {
        QualitySettings::SetQualityLevel(level);
        shown.push_back(Count(Draw(), IsLit));
    }
    for (int count : shown)
        EXPECT_NEAR(count, shown.front(), shown.front() * 0.05);
}

// The project's levels all draw at full size; a level drawn at half size and stretched onto the window shows the same
// scene in the same place.
TEST_F(RenderScene, AScaledDownPictureIsStretchedOverTheWholeWindow) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qr-render-scaled-quality";
    std::filesystem::create_directories(folder / "project");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before Reload() needs it.
    std::ofstream(folder / "project/quality.json")
        << R"({"defaultLevel": 0, "levels": [{"name": "Full"}, {"name": "Half", "resolutionScale": 0.5}]})";
    Engine::AssetDatabase::SetRoot(folder);
    QualitySettings::Reload();
    ASSERT_EQ(QualitySettings::levels().size(), 2u);
    // The root points at the temporary folder only while the levels are loaded. It must be back
    // before the first mesh is made, and the loaded levels stay in use after the folder is gone.
    Engine::AssetDatabase::SetRoot(QR_ASSETS_DIR);
    std::filesystem::remove_all(folder);

    MakeCamera({0, 0, -3}, {0, 0, 0});
    Glow(MakeMesh("box", {0.6f, 0, 0}, {}), {1, 1, 1, 1});
    const Bitmap full = Draw();
    QualitySettings::SetQualityLevel(1);
    const Bitmap half = Draw();
    const int lit = Count(full, IsLit);
    ASSERT_GT(lit, 1000);
    // A half-size picture that was not stretched would light only about a quarter of the pixels,
    // far outside the 5 percent.
    EXPECT_NEAR(Count(half, IsLit), lit, lit * 0.05);
    // The right half of the window holds the box in both.
    EXPECT_NEAR(Count(half, IsLit, WIDTH / 2, 0, WIDTH, HEIGHT), Count(full, IsLit, WIDTH / 2, 0, WIDTH, HEIGHT),
                lit * 0.05);
}

TEST_F(RenderScene, SpritesStandInTheWorldAndCanFaceTheCamera) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject& marker = GameObject::Create("Marker");
    SpriteRenderer& sprite = marker.AddComponent<SpriteRenderer>();
    sprite.SetColor({1, 0, 0, 1});
    const auto red = [](glm::u8vec4 p) { return p.r > 200 && p.g < 30; };

    const int facing = Count(Draw(), red);
    EXPECT_GT(facing, 5000);
    EXPECT_EQ(renderer->lastFrame().spritesDrawn, 1);
    marker.transform().SetEulerAngles({0, 90, 0}); // edge on
    EXPECT_LT(Count(Draw(), red), facing / 20);
    // The marker keeps its 90 degree turn, so the sprite can only regain its size by ignoring that
    // rotation.
    sprite.SetFaceCamera(true);
    EXPECT_NEAR(Count(Draw(), red), facing, facing * 0.02);
    sprite.SetEnabled(false);
    EXPECT_EQ(Count(Draw(), red), 0);
}

TEST_F(RenderScene, ObjectsWaitingForTheirOwnProgramLookTheSameDrawnByTheFullerOne) {
    MakeCamera({0, 3, -7}, {0, 0, 2});
    QualitySettings::SetQualityLevel(1);
    MakeMesh("box", {0, -0.5f, 2}, {0.6f, 0.6f, 0.6f, 1}, {14, 1, 10});
    // Boxes a row apart, each reached by a different number of the lamps, one of which casts.
    for (int i = 0; i < 6; ++i)
        MakeMesh("box", {-5.0f + 2.0f * static_cast<float>(i), 0.5f, 1}, {0.7f, 0.5f, 0.4f, 1}, glm::vec3(0.8f));
    for (int i = 0; i < 4; ++i)
        MakeLight({-6.0f + 3.0f * static_cast<float>(i), 2.0f, -0.5f}, 1.0f, 2.5f + static_cast<float>(i))
            .SetShadows(i == 1);
    const Bitmap first = Draw();
    ASSERT_GT(renderer->lastFrame().standInDraws, 0) << "every program was built in the first frame";
    Bitmap settled = first;
    for (int frame = 0; frame < 20 && renderer->lastFrame().standInDraws > 0; ++frame)
        settled = Draw();
    EXPECT_EQ(renderer->lastFrame().standInDraws, 0);
    // Only the film grain, which moves every frame, may tell the two pictures apart.
    int largest = 0;
    double total = 0.0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            // Widened to int before subtracting, because 8-bit values would wrap: 10 - 12 would
            // give 254 instead of a difference of 2.
            const glm::ivec4 difference = glm::abs(glm::ivec4(settled.At(x, y)) - glm::ivec4(first.At(x, y)));
            largest = std::max({largest, difference.r, difference.g, difference.b});
            total += difference.r + difference.g + difference.b;
        }
    // Two limits work together: this one catches a clear error in a single pixel, the mean below a
    // faint shift across the whole picture.
    EXPECT_LE(largest, 8);
    EXPECT_LT(total / (3.0 * WIDTH * HEIGHT), 1.0);
}

// Boxes reached by one, two, three and four lamps (none casting): on Medium they share two programs, one for up to
// two lights and one for four, and the box with three is lit by all three of its lamps.
TEST_F(RenderScene, ObjectsWithOneToFourLightsShareTwoProgramSizes) {
    MakeCamera({0, 2, -9}, {0, 0, 2});
    QualitySettings::SetQualityLevel(1);
    ASSERT_EQ(QualitySettings::levels()[1].pixelLightCount, 4);
    std::vector<MeshRenderer*> boxes;
    for (int lamps = 1; lamps <= 4; ++lamps) {
        // The boxes stand at x = -9, -3, 3 and 9. A lamp is at most 0.6 from its own box's centre
        // line and reaches 2.5, so it cannot light a neighbour 6 away.
        const float x = -9.0f + 6.0f * static_cast<float>(lamps - 1);
        boxes.push_back(&MakeMesh("box", {x, 0.5f, 1}, {0.7f, 0.5f, 0.4f, 1}, glm::vec3(1.0f)));
        for (int lamp = 0; lamp < lamps; ++lamp)
            MakeLight({x - 0.6f + 0.4f * static_cast<float>(lamp), 1.5f, -0.5f}, 0.6f, 2.5f);
    }
    int built = 0;
    Bitmap picture = Draw();
    // lastFrame() holds the count of one frame only, so the first frame is added here and each
    // later one inside the loop.
    built += renderer->lastFrame().programsBuilt;
    for (int frame = 0; frame < 20 && renderer->lastFrame().standInDraws > 0; ++frame) {
        picture = Draw();
        built += renderer->lastFrame().programsBuilt;
    }
    EXPECT_EQ(built, 2);
    // Brighter with each lamp that reaches it: the dark spare light takes nothing away.
    const auto brightness = [&](const MeshRenderer* box) {
        // The centre of the face towards the camera, half a unit in front of the centre of a box
        // at scale 1.
        const glm::vec3 front = box->transform().position() - glm::vec3(0, 0, 0.5f);
        const glm::vec3 screen = Camera::main()->WorldToScreenPoint(front, {WIDTH, HEIGHT});
        // Screen points count y from the bottom but picture rows count from the top, so y is
        // flipped: y = 0 becomes row HEIGHT - 1.
        return Brightness(picture.At(static_cast<int>(screen.x), HEIGHT - 1 - static_cast<int>(screen.y)));
    };
    for (std::size_t i = 1; i < boxes.size(); ++i)
        EXPECT_GT(brightness(boxes[i]), brightness(boxes[i - 1]) + 5) << i + 1 << " lamps";
}
