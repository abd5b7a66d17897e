/*
 * Renders small scenes and judges shadows by pixel brightness, backed by the renderer's counters
 * for the last frame. The fixture supplies the camera, wall and box, and its tests add their own
 * lights. ShadowRatio then sets a quality level, draws once and divides the brightness where the
 * shadow should fall by the brightness beside it: below 0.5 counts as shadowed, above 0.8 as lit.
 * The counters have to be read before the next draw, which replaces them.
 */
#include "RenderScene.h"

#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/ModelAsset.h"
#include "data/ModelNodes.h"
#include "data/TypeRegistry.h"
#include "render/RenderTypes.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Averages red + green + blue over a square 2 * half + 1 pixels wide, so the result runs from 0 to
// 765 and a half of 4 covers 81 pixels. Coordinates are not clamped: the whole square must lie
// inside the picture.
double MeanAround(const Bitmap& picture, glm::ivec2 centre, int half) {
    double sum = 0.0;
    int count = 0;
    for (int y = centre.y - half; y <= centre.y + half; ++y)
        for (int x = centre.x - half; x <= centre.x + half; ++x) {
            const glm::u8vec4 pixel = picture.At(x, y);
            sum += pixel.r + pixel.g + pixel.b;
            ++count;
        }
    return sum / count;
}

} // namespace

/// A wall facing the camera, a lamp off to the left and a box between them: where the box's shadow falls on the wall
/// and a patch of the same wall beside it, about as far from the lamp.
class ShadowScene : public RenderScene {
protected:
    static constexpr glm::vec3 LAMP{-3.0f, 2.0f, 0.0f};
    static constexpr glm::vec3 CASTER{-1.5f, 2.0f, 2.0f};
    // The wall's centre z of 4 less half its 0.2 thickness. Change it together with the wall in
    // SetUp, or ShadowSpot no longer lands on the surface.
    static constexpr float WALL_FRONT = 3.9f;

    void SetUp() override {
        RenderScene::SetUp();
        camera = &MakeCamera({0, 2, -4}, {0, 2, 4});
        wall = &MakeMesh("box", {0, 2, 4}, {0.7f, 0.7f, 0.7f, 1}, {10, 4, 0.2f});
        caster = &MakeMesh("box", CASTER, {0.7f, 0.7f, 0.7f, 1}, glm::vec3(0.6f));
    }

    Light& MakeLamp(Light::Type type, bool shadows) {
        Light& lamp = MakeLight(LAMP, 3.0f, 12.0f);
        lamp.SetType(type);
        lamp.SetSpotAngle(80.0f);
        lamp.SetInnerSpotAngle(70.0f);
        // Aims a spot light's axis at the measured shadow. BesideSpot is then about 17 degrees off
        // the axis, well inside the inner angle, so the cone's edge does not darken the reference
        // patch.
        lamp.transform().LookAt(ShadowSpot());
        lamp.SetShadows(shadows);
        return lamp;
    }

    /// Where the line from the lamp through the box's centre meets the wall.
    static glm::vec3 ShadowSpot() {
        const glm::vec3 direction = CASTER - LAMP;
        // Stretches the ray until its z reaches the wall: direction (1.5, 0, 2) times 3.9 / 2 =
        // 1.95 gives (-0.075, 2, 3.9). Lamp and box must differ in z, as direction.z is the
        // divisor.
        return LAMP + direction * ((WALL_FRONT - LAMP.z) / direction.z);
    }
    /// The same wall above the shadow.
    static glm::vec3 BesideSpot() { return ShadowSpot() + glm::vec3(0, 1.5f, 0); }

    glm::ivec2 OnScreen(const glm::vec3& world) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(world, {WIDTH, HEIGHT});
        // Screen y grows upwards while picture rows are counted from the top, so y is flipped:
        // screen y 0 becomes row HEIGHT - 1.
        return {static_cast<int>(screen.x), HEIGHT - 1 - static_cast<int>(screen.y)};
    }

    /// Brightness in the shadow over brightness beside it, drawn at a quality level.
    double ShadowRatio(int qualityLevel) {
        QualitySettings::SetQualityLevel(qualityLevel);
        const Bitmap picture = Draw();
        return MeanAround(picture, OnScreen(ShadowSpot()), 4) / MeanAround(picture, OnScreen(BesideSpot()), 4);
    }

    Camera* camera = nullptr;
    MeshRenderer* wall = nullptr;
    MeshRenderer* caster = nullptr;
};

TEST_F(ShadowScene, ACasterDarkensTheWallBehindItOnlyWhereShadowsAreDrawn) {
    constexpr int LOW = 0, MEDIUM = 1, HIGH = 2;
    // The Low cases expect no shadow at all, which holds only while that level allows no casting
    // lights.
    ASSERT_EQ(QualitySettings::levels()[LOW].shadowCasters, 0);
    struct Case {
        const char* what;
        Light::Type type;
        bool casts;
        int level;
        bool shadowed;
    };
    const std::vector<Case> cases = {
        {"point light, Medium", Light::Type::Point, true, MEDIUM, true},
        {"point light, High", Light::Type::Point, true, HIGH, true},
        {"spot light, Medium", Light::Type::Spot, true, MEDIUM, true},
        {"spot light, High", Light::Type::Spot, true, HIGH, true},
        {"point light, Low", Light::Type::Point, true, LOW, false},
        {"spot light, Low", Light::Type::Spot, true, LOW, false},
        {"light not marked as casting, High", Light::Type::Point, false, HIGH, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Light& lamp = MakeLamp(c.type, c.casts);
        const double ratio = ShadowRatio(c.level);
        EXPECT_EQ(renderer->lastFrame().shadowingLights, c.shadowed ? 1 : 0);
        if (c.shadowed)
            EXPECT_LT(ratio, 0.5);
        else
            EXPECT_GT(ratio, 0.8);
        // The next case adds its own lamp. One left behind would light the shadowed patch and
        // could add to shadowingLights.
        world.DestroyImmediate(lamp.gameObject());
    }
}

TEST_F(ShadowScene, TheShadowGoesWithTheCaster) {
    MakeLamp(Light::Type::Point, true);
    ASSERT_LT(ShadowRatio(1), 0.5);
    caster->gameObject().SetActive(false);
    EXPECT_GT(ShadowRatio(1), 0.8);
}

TEST_F(ShadowScene, AnUnchangedShadowIsKeptAndAMovedCasterDrawsItAfresh) {
    MakeLamp(Light::Type::Point, true);
    ASSERT_LT(ShadowRatio(1), 0.5);
    ASSERT_GT(renderer->lastFrame().shadowCasterDraws, 0);
    // Nothing moved: the shadow is read from the frame before, and still falls where it did.
    EXPECT_LT(ShadowRatio(1), 0.5);
    EXPECT_EQ(renderer->lastFrame().shadowCasterDraws, 0);
    // Lowering the box by 1.2 leaves its shadow no higher than about y = 0.5 on the wall, clear of
    // the patch measured at y = 2.
    caster->transform().SetPosition(CASTER - glm::vec3(0, 1.2f, 0));
    EXPECT_GT(ShadowRatio(1), 0.8);
    EXPECT_GT(renderer->lastFrame().shadowCasterDraws, 0);
}

TEST_F(ShadowScene, ASurfaceThatTakesNoShadowsStaysLitBehindTheCaster) {
    MakeLamp(Light::Type::Point, true);
    ASSERT_LT(ShadowRatio(1), 0.5);
    wall->SetReceiveShadows(false);
    EXPECT_GT(ShadowRatio(1), 0.8);
    // The light still counts as casting; the setting on the wall affects only how that surface is
    // shaded.
    EXPECT_EQ(renderer->lastFrame().shadowingLights, 1);
}

TEST_F(ShadowScene, TheLampsOwnShadeDoesNotDarkenTheRoom) {
    Light& lamp = MakeLamp(Light::Type::Point, true);
    MakeMesh("sphere", lamp.transform().position(), {0.2f, 0.2f, 0.2f, 1}, glm::vec3(0.3f));
    // With the box gone, the sphere around the lamp is the only thing left that could darken the
    // wall.
    caster->gameObject().SetActive(false);
    EXPECT_GT(ShadowRatio(1), 0.8);
    // A wall darkened evenly would still give a ratio near 1, so the brightness itself is checked
    // too, on the 0 to 765 scale.
    EXPECT_GT(MeanAround(Draw(), OnScreen(BesideSpot()), 4), 150.0);
}

TEST_F(ShadowScene, HighCastsFromMoreLightsThanMedium) {
    const QualityLevel& medium = QualitySettings::levels()[1];
    const QualityLevel& high = QualitySettings::levels()[2];
    ASSERT_GT(high.shadowCasters, medium.shadowCasters);
    // One light more than High allows, so both levels hit their limit and the counter must equal
    // it exactly.
    for (int i = 0; i < high.shadowCasters + 1; ++i)
        MakeLight({-4.0f + 0.5f * static_cast<float>(i), 3.0f, 0.0f}, 0.5f, 12.0f).SetShadows(true);
    QualitySettings::SetQualityLevel(1);
    Draw();
    EXPECT_EQ(renderer->lastFrame().shadowingLights, medium.shadowCasters);
    QualitySettings::SetQualityLevel(2);
    Draw();
    EXPECT_EQ(renderer->lastFrame().shadowingLights, high.shadowCasters);
}

// The stranger stands behind the camera, out of its view, between a lamp and the wall the camera looks at: its
// posed figure still throws a shadow onto that wall.
TEST_F(RenderScene, AFigureOutOfViewStillThrowsItsShadowIntoIt) {
    RegisterEngineTypes(TypeRegistry::Instance());
    RegisterRenderTypes(TypeRegistry::Instance());
    AssetDatabase::Clear();
    MakeCamera({0, 1, 0}, {0, 1, 4});
    MakeMesh("box", {0, 1, 4}, {0.7f, 0.7f, 0.7f, 1}, {8, 4, 0.2f});
    MakeLight({0, 1.1f, -4.0f}, 6.0f, 14.0f).SetShadows(true);
    GameObject& stranger = GameObject::Create("Stranger");
    // The line from the lamp to the wall's middle passes here about 1.07 above the ground, so the
    // figure's body blocks it.
    stranger.transform().SetPosition({0, 0, -2});
    auto& nodes = stranger.AddComponent<ModelNodes>();
    nodes.model = AssetDatabase::Load<ModelAsset>("models/stranger.glb");
    ASSERT_NE(nodes.model, nullptr);
    nodes.Build();
    const auto middle = [&] {
        const Bitmap picture = Draw();
        double sum = 0.0;
        for (int y = HEIGHT / 2 - 10; y <= HEIGHT / 2 + 10; ++y)
            for (int x = WIDTH / 2 - 10; x <= WIDTH / 2 + 10; ++x)
                sum += Brightness(picture.At(x, y));
        return sum / (21.0 * 21.0);
    };

    QualitySettings::SetQualityLevel(1);
    const double shadowed = middle();
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 1) << "only the wall is in view";
    // The same view without the figure gives the lit reference.
    stranger.SetActive(false);
    const double open = middle();
    EXPECT_LT(shadowed, open * 0.6);
    AssetDatabase::Clear();
}
