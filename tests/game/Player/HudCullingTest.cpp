/*
 * Checks that marker sprites are switched on and off by distance and view, first in a hand-built
 * world and then across real level loads. In the small fixture, markers are placed first, the
 * culling is then built from their list, and a world tick lets its reports reach them. The tests
 * move or turn the player, then read back the marker's own flag and its sprite's. The last test
 * goes from the menu through two levels to show that registration and culling happen again.
 */
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "LevelEvents/NextLevel.h"
#include "Player/CameraCulling.h"
#include "Player/HUD_Element.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/SceneFiles.h"
#include "physics/CharacterController.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"
#include "support/RealGame.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr double HUD_FRAME = 1.0 / 60.0;

bool SpriteShown(const HUD_Element& marker) {
    return marker.gameObject().GetComponent<Engine::SpriteRenderer>()->enabled();
}

/// A player (character controller) with its main camera at the origin looking along +Z, and markers placed by hand.
class HudCulling : public ::testing::Test {
protected:
    // Declared first because the initialisers below create game objects during construction. The
    // culling, declared last, is destroyed before the world whose unload event it listens to.
    TestWorld world;
    Engine::GameObject& player = Engine::GameObject::Create("Player");
    Engine::GameObject& cameraObject = Engine::GameObject::Create("MainCamera");
    std::vector<Engine::Ref<HUD_Element>> markers;
    std::unique_ptr<CameraCulling> culling;

    HudCulling() {
        player.AddComponent<Engine::CharacterController>();
        cameraObject.SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        cameraObject.AddComponent<Engine::Camera>();
        // As a child, the camera goes wherever the player is moved or turned, so these tests steer
        // the view through the player.
        cameraObject.SetParent(&player);
    }

    // Call this before Build, which works from the list and the positions as they are then. A new
    // marker starts out shown, until a frame reports otherwise.
    HUD_Element& AddMarker(const glm::vec3& position) {
        Engine::GameObject& object = Engine::GameObject::Create("Marker");
        object.transform().SetPosition(position);
        object.AddComponent<Engine::SpriteRenderer>();
        auto& marker = object.AddComponent<HUD_Element>();
        marker.RegisterElement(player);
        markers.emplace_back(marker);
        return marker;
    }

    void Build() { culling = std::make_unique<CameraCulling>(cameraObject.GetComponent<Engine::Camera>(), markers); }

    // Both flags count: after SetIsDraw(false) a marker can be enabled while its sprite stays
    // hidden.
    static bool Shown(const HUD_Element& marker) {
        return marker.enabled() && marker.gameObject().GetComponent<Engine::SpriteRenderer>()->enabled();
    }

    void Frame() { world.Tick(HUD_FRAME); }
};

TEST_F(HudCulling, AMarkerShowsWithinThreeMetresAndInViewOnly) {
    HUD_Element& marker = AddMarker({0, 0, 2});
    Build();
    Frame();
    EXPECT_TRUE(Shown(marker)) << "2 m ahead";

    player.transform().SetPosition({0, 0, -2});
    Frame();
    EXPECT_FALSE(marker.enabled()) << "4 m ahead";
    EXPECT_FALSE(SpriteShown(marker));

    player.transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_TRUE(Shown(marker)) << "back at 2 m";

    // The marker is 2 m away again, inside the 3 m limit, so only the half turn can switch it off
    // here.
    player.transform().SetEulerAngles({0, 180, 0});
    Frame();
    EXPECT_FALSE(marker.enabled()) << "turned away";
    EXPECT_FALSE(SpriteShown(marker));

    player.transform().SetEulerAngles({0, 0, 0});
    Frame();
    EXPECT_TRUE(Shown(marker)) << "turned back";
}

TEST_F(HudCulling, EachMarkerFollowsItsOwnSphere) {
    HUD_Element& near = AddMarker({1, 0, 2});
    HUD_Element& far = AddMarker({0, 0, 20});
    HUD_Element& behind = AddMarker({0, 0, -10});
    Build();
    Frame();
    EXPECT_TRUE(Shown(near));
    EXPECT_FALSE(far.enabled());
    EXPECT_FALSE(behind.enabled());
    EXPECT_FALSE(SpriteShown(far));
}

TEST_F(HudCulling, SpheresStayWhereTheMarkersStoodWhenBuilt) {
    HUD_Element& marker = AddMarker({0, 0, 2});
    Build();
    // Moved to 30 m after Build, the marker still shows because its sphere stays at z = 2;
    // positions must be final before Build.
    marker.transform().SetPosition({0, 0, 30});
    Frame();
    EXPECT_TRUE(Shown(marker));
}

TEST_F(HudCulling, AMarkerNotToBeDrawnHidesAtOnceAndStaysHiddenUntilAllowedAndSwitchedOnAgain) {
    HUD_Element& marker = AddMarker({0, 0, 2});
    Build();
    Frame();
    ASSERT_TRUE(Shown(marker));

    marker.SetIsDraw(false);
    EXPECT_FALSE(SpriteShown(marker));
    // From z = -5 the marker is 7 m away and goes off; back at the origin it is 2 m away and comes
    // on. The round trip produces the fresh switch-on that the test needs.
    player.transform().SetPosition({0, 0, -5});
    Frame();
    player.transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_TRUE(marker.enabled());
    EXPECT_FALSE(SpriteShown(marker)) << "switched on again while not to be drawn";

    // The sprite returns at the next switch-on, not in this call, hence a second trip out to 7 m
    // and back.
    marker.SetIsDraw(true);
    EXPECT_FALSE(SpriteShown(marker)) << "allowing alone does not show it";
    player.transform().SetPosition({0, 0, -5});
    Frame();
    player.transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_TRUE(Shown(marker));
}

TEST_F(HudCulling, AMarkerTurnsToTheCameraOnlyWhileOn) {
    HUD_Element& marker = AddMarker({2, 0, 2});
    HUD_Element& far = AddMarker({0, 0, 10});
    Build();
    Frame();
    ASSERT_FALSE(far.enabled());
    const glm::quat farRotation = far.transform().rotation();
    player.transform().SetPosition({-0.5f, 0.3f, 0});
    Frame();
    // Both vectors have length 1, so a dot product of 1 means that the marker faces the camera
    // exactly. The player has moved since the first frame, so a rotation left over from it would
    // fail.
    const glm::vec3 toCamera = glm::normalize(cameraObject.transform().position() - marker.transform().position());
    EXPECT_NEAR(glm::dot(marker.transform().forward(), toCamera), 1.0f, 1e-4f);
    EXPECT_EQ(far.transform().rotation(), farRotation) << "an off marker does no per-frame work";
}

TEST_F(HudCulling, ALevelWithoutMarkersBuildsAnEmptyGroup) {
    Build();
    ASSERT_TRUE(culling->group());
    EXPECT_EQ(culling->group()->sphereCount(), 0u);
    Frame();
}

TEST_F(HudCulling, DisposalHappensOnceAndOnAnySceneUnload) {
    HUD_Element& marker = AddMarker({0, 0, 2});
    Build();
    // Raised before the first frame, so the culling has reported nothing yet and the marker is
    // still as AddMarker left it.
    world.sceneUnloaded.Invoke("Room_1");
    EXPECT_FALSE(culling->group());
    culling->Dispoce();
    Frame();
    EXPECT_TRUE(marker.enabled()) << "no reports after disposal: the marker keeps its loaded state";
    EXPECT_TRUE(SpriteShown(marker));
    culling.reset();
    world.sceneUnloaded.Invoke("Room_2"); // the listener went with the culling
}

TEST_F(HudCulling, AMarkerDestroyedAfterTheBuildIsSkipped) {
    HUD_Element& gone = AddMarker({0, 0, 2});
    HUD_Element& kept = AddMarker({0.5f, 0, 2});
    Build();
    // The destroyed marker was first in the list given to Build, so the frame has to get past it
    // to the one kept.
    world.DestroyImmediate(gone.gameObject());
    Frame();
    EXPECT_TRUE(Shown(kept));
}

TEST_F(HudCulling, TheLookRayReachesAsFarAsTheMarkersShow) {
    EXPECT_FLOAT_EQ(CameraCulling::MinDistance(), 3.0f);
}

/// The real game: markers in the levels and on the player are registered on every level load, and the culling is
/// built anew for each level.
class HudLevelLoad : public RealGame {
protected:
    // One entry per Room_ scene built, in load order: index 0 is from Room_1, index 1 from Room_2.
    // Entries stay when their level is unloaded.
    std::vector<Engine::Ref<HUD_Element>> farMarkers;

    void StartWithFarMarkers() {
        StartGame();
        // Each level gets one marker far from wherever the player stands, shown as loaded.
        world->SetSceneBuilder([this](Engine::Scene& scene) {
            if (!Engine::SceneFiles::Build(scene))
                return false;
            // The menu gets no marker, which keeps the size of farMarkers equal to the number of
            // levels built.
            if (scene.name().starts_with("Room_")) {
                auto object = std::make_unique<Engine::GameObject>("FarMarker");
                object->transform().SetPosition({0, 1000, 0});
                object->AddComponent<Engine::SpriteRenderer>();
                farMarkers.emplace_back(object->AddComponent<HUD_Element>());
                scene.AddRootObject(std::move(object));
            }
            return true;
        });
        WaitForScene("Menu");
        ASSERT_TRUE(Click("NewGameButton"));
        WaitForScene("Room_1");
    }

    static Engine::Ref<Engine::GameObject> Player() {
        return Infrastructure::Services::ServiceLocator::Container()
            .GetService<Infrastructure::Factory::IGameFactory>()
            ->Player();
    }
};

TEST_F(HudLevelLoad, MarkersAreRegisteredAndCulledAgainAfterEveryLevelLoad) {
    StartWithFarMarkers();
    Ticks(2);
    ASSERT_EQ(farMarkers.size(), 1u);
    ASSERT_TRUE(farMarkers[0]);
    EXPECT_FALSE(farMarkers[0]->enabled()) << "the first level's far marker is switched off";
    EXPECT_FALSE(SpriteShown(*farMarkers[0]));

    // A marker carried by the player, 2 m ahead of its camera, arrives with the player in the next level.
    Engine::Ref<Engine::GameObject> player = Player();
    ASSERT_TRUE(player);
    auto* camera = player->GetComponentInChildren<Engine::Camera>();
    ASSERT_TRUE(camera);
    auto carried = std::make_unique<Engine::GameObject>("CarriedMarker");
    carried->transform().SetLocalPosition({0, 0, 2});
    // Sprite and marker both start switched off, so finding them on later shows that the new level
    // registered and culled them.
    carried->AddComponent<Engine::SpriteRenderer>().SetEnabled(false);
    HUD_Element& marker = carried->AddComponent<HUD_Element>();
    marker.SetEnabled(false);
    camera->gameObject().AddChild(std::move(carried));
    // This level's culling was built before the marker was added, so these frames must leave it
    // off.
    Ticks(5);
    EXPECT_FALSE(marker.enabled()) << "not a marker of this level";

    world->FindObjectOfType<NextLevel>()->LoadNextLevel("Room_2");
    // Checked as soon as the level is up: the player is free to move on afterwards.
    for (int frame = 0; frame < 600 && world->activeScene().name() != "Room_2"; ++frame)
        Ticks(1);
    for (int frame = 0; frame < 3 && !marker.enabled(); ++frame)
        Ticks(1);
    ASSERT_EQ(Player(), player);
    EXPECT_TRUE(marker.enabled()) << "registered and culled in the new level";
    EXPECT_TRUE(SpriteShown(marker));
    ASSERT_EQ(farMarkers.size(), 2u);
    ASSERT_TRUE(farMarkers[1]);
    EXPECT_FALSE(farMarkers[1]->enabled());
}

} // namespace
