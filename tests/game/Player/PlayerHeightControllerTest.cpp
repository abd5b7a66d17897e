/*
 * Checks how the player's body height changes when crouching, standing up and lying down. A call
 * sets a target at once, and the frames that follow bring the capsule, its centre and the camera
 * pivot towards it together. Each frame closes a twelfth of what is left, so the tests can work
 * out the expected height themselves. They also check that speed, step volume and buttons follow
 * the crouch toggle and are left alone by lying down.
 */
#include "game/Player/PlayerWorld.h"

#include "audio/AudioSource.h"

#include <cmath>

namespace {

constexpr float SIT = 1.0f;
constexpr float STAND = 1.8f;

class PlayerHeightControllerTest : public PlayerWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadRoom());
        Tick();
        sitButton = player->transform().Find("SitButton");
        standButton = player->transform().Find("StandButton");
        stepSource = player->GetComponent<Engine::AudioSource>();
    }

    /// The capsule, its centre and the camera pivot agree on the height.
    void ExpectBodyAt(float expected, const std::string& when) {
        EXPECT_NEAR(capsule->height(), expected, 1e-4f) << when;
        // A centre at half the height keeps the bottom of the capsule at zero: 0.9 for a height of
        // 1.8.
        EXPECT_NEAR(capsule->center().y, capsule->height() * 0.5f, 1e-5f) << when;
        EXPECT_NEAR(cameraRoot->localPosition().y, capsule->height(), 1e-5f) << when;
    }

    Engine::Transform* sitButton = nullptr;
    Engine::Transform* standButton = nullptr;
    Engine::AudioSource* stepSource = nullptr;
};

} // namespace

TEST_F(PlayerHeightControllerTest, CrouchingClosesATwelfthOfTheGapEachFrameAndStopsWithinATenth) {
    height->ChangeState();
    EXPECT_TRUE(height->isSit());
    EXPECT_EQ(controller->MoveSpeed, 2.0f) << "speed, volume and buttons change at once";
    EXPECT_EQ(stepSource->volume(), 0.4f);
    EXPECT_TRUE(standButton->gameObject().activeSelf());
    EXPECT_FALSE(sitButton->gameObject().activeSelf());
    ExpectBodyAt(STAND, "before the first frame");

    float expected = STAND;
    int frames = 0;
    // Repeats the blend in the test: from 1.8 the first frame takes off 0.8 / 12 and gives 1.733,
    // the second 1.672. With a tenth as the limit it stops after 24 frames, near 1.099.
    while (std::abs(expected - SIT) > Player::PlayerHeightController::EPS) {
        Tick();
        expected += (SIT - expected) / 12.0f;
        ExpectBodyAt(expected, "frame " + std::to_string(++frames));
    }
    Tick(30);
    ExpectBodyAt(expected, "after the blend has ended");
    EXPECT_GT(capsule->height(), SIT) << "it ends near the target, not on it";
    EXPECT_NEAR(Feet().y, 0.0f, 0.1f) << "the capsule keeps its bottom on the floor";
}

TEST_F(PlayerHeightControllerTest, ASecondPressStopsTheBlendHalfWayAndStandsUpAgain) {
    height->ChangeState();
    // Four frames leave 0.565 of the 0.8 gap, so the height is about 1.565, well clear of both
    // ends.
    Tick(4);
    const float halfWay = capsule->height();
    ASSERT_LT(halfWay, STAND - 0.2f);
    ASSERT_GT(halfWay, SIT + 0.2f);

    height->ChangeState();
    EXPECT_FALSE(height->isSit());
    EXPECT_EQ(controller->MoveSpeed, 4.0f);
    EXPECT_EQ(stepSource->volume(), 1.0f);
    EXPECT_TRUE(sitButton->gameObject().activeSelf());
    EXPECT_FALSE(standButton->gameObject().activeSelf());
    Tick();
    // A single step upwards from about 1.565 gives 1.585. A crouch blend still running beside the
    // new one would pull the height off this value.
    EXPECT_NEAR(capsule->height(), halfWay + (STAND - halfWay) / 12.0f, 1e-4f) << "from where the blend was";
    Tick(60);
    EXPECT_NEAR(capsule->height(), STAND, Player::PlayerHeightController::EPS);
}

TEST_F(PlayerHeightControllerTest, AHeightWithinATenthOfTheCurrentOneChangesNothing) {
    height->LieHeight = STAND - 0.05f;
    height->LieDown();
    Tick(10);
    ExpectBodyAt(STAND, "lying down 5 cm lower");
    // Exact equality is right here, because a target this close starts no blend and the pivot is
    // not written with a new value.
    EXPECT_EQ(cameraRoot->localPosition().y, STAND);
}

TEST_F(PlayerHeightControllerTest, LyingDownOnlyChangesTheHeightSoTheNextToggleStillCrouches) {
    height->LieDown();
    Tick(60);
    EXPECT_NEAR(capsule->height(), 0.5f, Player::PlayerHeightController::EPS);
    EXPECT_FALSE(height->isSit());
    EXPECT_EQ(controller->MoveSpeed, 4.0f);
    EXPECT_TRUE(sitButton->gameObject().activeSelf());

    // The body lies at about 0.6 but the toggle still counts as standing, so this press crouches
    // and the height rises towards 1.0.
    height->ChangeState();
    EXPECT_TRUE(height->isSit());
    EXPECT_EQ(controller->MoveSpeed, 2.0f);
    Tick(60);
    EXPECT_NEAR(capsule->height(), SIT, Player::PlayerHeightController::EPS);
}
