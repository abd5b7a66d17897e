#include "engine/navigation/NavigationFixture.h"

#include "BotAI/BotHearing.h"
#include "BotAI/BotVision.h"
#include "physics/CharacterController.h"

#include <cmath>

namespace {

constexpr int DEFAULT = 0;
constexpr int PLAYER = 7;
constexpr int ENEMY = 8;

/// An eye at the origin looking along +Z (view 60°, 1 to 10 m, seeing the Default and Player layers) and a 1.8 m
/// player whose mid-height point is 0.9 m up.
class BotVisionTest : public NavigationFixture {
protected:
    BotVisionTest() {
        Engine::GameObject& eye = Engine::GameObject::Create("Eye");
        vision = &eye.AddComponent<BotAI::BotVision>();
        vision->Fov = 60.0f;
        vision->MinRange = 1.0f;
        vision->MaxRange = 10.0f;
        vision->LMask = (1 << DEFAULT) | (1 << PLAYER);
        Engine::GameObject& body = Engine::GameObject::Create("Player");
        body.SetLayer(PLAYER);
        auto& controller = body.AddComponent<Engine::CharacterController>();
        controller.SetHeight(1.8f);
        controller.SetCenter({0.0f, 0.9f, 0.0f});
        player = &body;
    }

    /// The player `distance` metres away, `degrees` to the right of straight ahead, feet at the eye's height.
    void PlacePlayer(float distance, float degrees) {
        const float radians = glm::radians(degrees);
        player->transform().SetPosition({distance * std::sin(radians), 0.0f, distance * std::cos(radians)});
    }

    BotAI::BotVision* vision = nullptr;
    Engine::GameObject* player = nullptr;
};

TEST_F(BotVisionTest, SeesOnlyCloserThanTheRangeAndInsideTheAngle) {
    struct Case {
        float distance;
        float degrees;
        bool seen;
    } cases[] = {
        {5.0f, 0.0f, true},   {8.99f, 0.0f, true},  {9.0f, 0.0f, false},   {9.5f, 0.0f, false},   {5.0f, 59.0f, true},
        {5.0f, -59.0f, true}, {5.0f, 60.0f, false}, {5.0f, -60.0f, false}, {5.0f, 180.0f, false}, {2.0f, 120.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m at " << c.degrees << " degrees");
        PlacePlayer(c.distance, c.degrees);
        EXPECT_EQ(vision->HitPlayer(*player, nullptr), c.seen);
    }
}

TEST_F(BotVisionTest, TheAgentArgumentChangesNothing) {
    Box("Floor", {0.0f, -1.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    navigation->Rebuild();
    Engine::NavMeshAgent& agent = Agent("Enemy", {0.0f, -1.0f, 0.0f});
    PlacePlayer(5.0f, 10.0f);
    EXPECT_TRUE(vision->HitPlayer(*player, &agent));
    PlacePlayer(5.0f, 70.0f);
    EXPECT_FALSE(vision->HitPlayer(*player, &agent));
}

TEST_F(BotVisionTest, AWallUpToMidHeightHidesThePlayerWhoseHeadShowsAboveIt) {
    PlacePlayer(6.0f, 0.0f);
    // From the eye at 0 m to the aim point at 0.9 m the line crosses z = 3 at 0.45 m: a 1.2 m wall there hides it,
    // while the player's head (up to 1.8 m) stands above the wall.
    Engine::BoxCollider& wall = Box("Wall", {0.0f, 0.6f, 3.0f}, {4.0f, 1.2f, 0.2f}, DEFAULT);
    EXPECT_FALSE(vision->HitPlayer(*player, nullptr));
    // The same wall on a layer the eye does not test hides nothing.
    wall.gameObject().SetLayer(ENEMY);
    EXPECT_TRUE(vision->HitPlayer(*player, nullptr));
}

TEST_F(BotVisionTest, APlayerOffTheMaskIsNeverSeen) {
    PlacePlayer(4.0f, 0.0f);
    player->SetLayer(ENEMY);
    EXPECT_FALSE(vision->HitPlayer(*player, nullptr));
    player->SetLayer(PLAYER);
    EXPECT_TRUE(vision->HitPlayer(*player, nullptr));
}

TEST_F(BotVisionTest, AColliderOnAChildOfThePlayerDoesNotCountAsThePlayer) {
    PlacePlayer(6.0f, 0.0f);
    // Something the player carries, held out in front of the body on the player's own layer.
    Engine::GameObject& carried = Engine::GameObject::Create("Carried");
    carried.transform().SetParent(&player->transform());
    carried.SetLayer(PLAYER);
    carried.transform().SetPosition({0.0f, 0.8f, 5.0f});
    carried.AddComponent<Engine::BoxCollider>().SetSize({1.0f, 1.0f, 0.2f});
    EXPECT_FALSE(vision->HitPlayer(*player, nullptr));
}

TEST(BotHearingTest, HearsWithinTheRadiusScaledByCoefficientAndVolume) {
    Engine::World world;
    Engine::GameObject& ear = Engine::GameObject::Create("Ear");
    auto& hearing = ear.AddComponent<BotAI::BotHearing>();
    hearing.SphereRadius = 10.0f;
    Engine::GameObject& source = Engine::GameObject::Create("Source");
    struct Case {
        float distance;
        float volume;
        bool heard;
    } steps[] = {{6.0f, 1.0f, true}, {6.0f, 0.5f, false}, {3.0f, 0.5f, true}, {6.1f, 1.0f, false}};
    for (const Case& c : steps) {
        SCOPED_TRACE(testing::Message() << "step at " << c.distance << " m, volume " << c.volume);
        source.transform().SetPosition({0.0f, 0.0f, c.distance});
        EXPECT_EQ(hearing.HearSound(source, 0.6f, c.volume), c.heard);
    }
    source.transform().SetPosition({0.0f, 0.0f, 10.0f});
    EXPECT_TRUE(hearing.HearSound(source));
    source.transform().SetPosition({0.0f, 0.0f, 10.01f});
    EXPECT_FALSE(hearing.HearSound(source));
}

} // namespace
