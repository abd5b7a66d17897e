/*
 * Runs the real game up to Room_2 and checks the debug overlay against the live enemy it
 * describes. The tests switch modes by the F3 key or SetMode, tick so that the overlay rebuilds
 * its lines, then compare lines and labels with the enemy's own components. Shapes are told apart
 * by colour alone, and since the enemy keeps moving, positions must be read after the last tick.
 */
#include "support/RealGame.h"

#include "BotAI/BotHearing.h"
#include "BotAI/BotStrategy.h"
#include "BotAI/BotVision.h"
#include "BotAI/EnemyDebugOverlay.h"
#include "BotAI/Tracking.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/PlayerHeightController.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "input/InputSystem.h"
#include "navigation/NavMeshAgent.h"
#include "render/DebugLines.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using BotAI::EnemyDebugOverlay;
using OverlayMode = EnemyDebugOverlay::Mode;

/// Room_2 continued from a save, with the stranger on its patrol and the overlay installed as the game does it.
class EnemyDebugOverlayTest : public RealGame {
protected:
    EnemyDebugOverlay* overlay = nullptr;
    BotAI::BotStrategy* stranger = nullptr;

    void SetUp() override {
        RealGame::SetUp();
        // The save has to be in place before the game starts, because the menu's continue button
        // takes the scene from it. The overlay is installed ahead of the menu and must last
        // through the change to Room_2, where the stranger first exists.
        StoreProgress(R"({"GameProgress":{"CurrentScene":"Room_2"}})");
        StartGame();
        overlay = &EnemyDebugOverlay::Install(*world, false);
        WaitForScene("Menu");
        ASSERT_TRUE(Click("ContinueButton"));
        WaitForScene("Room_2");
        stranger = world->FindObjectOfType<BotAI::BotStrategy>();
        ASSERT_NE(stranger, nullptr);
    }

    void PressF3() {
        Input().QueueKey(Engine::Key::F3, true);
        Ticks(1);
        // The release gets a frame of its own, so that the next call is seen as a new press.
        Input().QueueKey(Engine::Key::F3, false);
        Ticks(1);
    }

    int LinesIn(const glm::vec4& color) const {
        int count = 0;
        // Colours are compared exactly, so shapes that share a colour are counted together.
        for (const BotAI::GizmoLine& line : overlay->lines())
            count += line.color == color;
        return count;
    }

    /// The farthest any end of a line of `color` lies from `radius` metres round `centre`; -1 with no such line.
    float FarthestFromSphere(const glm::vec4& color, const glm::vec3& centre, float radius) const {
        // Distances from the sphere are never negative, so -1 cannot be mistaken for a measured
        // result.
        float farthest = -1.0f;
        for (const BotAI::GizmoLine& line : overlay->lines())
            if (line.color == color)
                for (const glm::vec3& end : {line.from, line.to})
                    farthest = std::max(farthest, std::abs(glm::distance(end, centre) - radius));
        return farthest;
    }
};

TEST_F(EnemyDebugOverlayTest, F3ShowsTheEnemiesThenAddsTheNavigationMeshThenHidesAll) {
    Ticks(2);
    EXPECT_EQ(overlay->mode(), OverlayMode::Off) << "off unless asked for";
    EXPECT_TRUE(overlay->lines().empty());
    EXPECT_TRUE(Engine::DebugLines::Lines().empty());
    // The fourth press shows that the modes go round: after Off comes Enemies again.
    const std::vector<OverlayMode> presses = {OverlayMode::Enemies, OverlayMode::EnemiesAndNavMesh, OverlayMode::Off,
                                              OverlayMode::Enemies};
    for (const OverlayMode expected : presses) {
        PressF3();
        ASSERT_EQ(overlay->mode(), expected);
        const int meshLines =
            LinesIn(EnemyDebugOverlay::MESH_EDGE_COLOR) + LinesIn(EnemyDebugOverlay::MESH_BOUNDARY_COLOR);
        // Compares two truths, so mesh lines must be present in the one mode and absent in the
        // others.
        EXPECT_EQ(meshLines > 0, expected == OverlayMode::EnemiesAndNavMesh);
        EXPECT_EQ(overlay->lines().empty(), expected == OverlayMode::Off);
        EXPECT_EQ(Engine::DebugLines::Lines().size(), overlay->lines().size()) << "what is drawn is what is shown";
        EXPECT_EQ(overlay->Labels().empty(), expected == OverlayMode::Off);
    }
    // Held down, the key counts once.
    Input().QueueKey(Engine::Key::F3, true);
    Ticks(10);
    Input().QueueKey(Engine::Key::F3, false);
    Ticks(1);
    EXPECT_EQ(overlay->mode(), OverlayMode::EnemiesAndNavMesh);
}

TEST_F(EnemyDebugOverlayTest, TheSpheresHaveTheRadiiTheStrangerHearsAndTracksWith) {
    overlay->SetMode(OverlayMode::Enemies);
    Ticks(30);
    const BotAI::BotHearing& ear = *stranger->Hearing();
    const auto& tracking = *stranger->gameObject().GetComponentInChildren<BotAI::Tracking>();
    // Read after the ticks, so that it is the place the current lines were drawn round.
    const glm::vec3 earAt = ear.transform().position();
    struct Sphere {
        const char* name;
        glm::vec4 color;
        glm::vec3 centre;
        float radius;
    };
    const Sphere spheres[] = {
        {"hearing", ear.GizmoColor, earAt, ear.SphereRadius},
        {"steps", EnemyDebugOverlay::STEP_COLOR, earAt, stranger->StepHearingRadius()},
        {"tracking", tracking.GizmoColor, tracking.transform().position(), tracking.SphereRadius},
    };
    for (const Sphere& sphere : spheres) {
        SCOPED_TRACE(sphere.name);
        // Both ends of each line must lie on the sphere, within a centimetre. A result of -1 means
        // that no line had the colour, which the next check reports.
        const float off = FarthestFromSphere(sphere.color, sphere.centre, sphere.radius);
        ASSERT_GE(off, 0.0f) << "not drawn";
        EXPECT_LT(off, 0.01f);
    }
    // With a hearing radius of 10 m, a standing player's steps would be heard up to 6 m away.
    EXPECT_NEAR(stranger->StepHearingRadius(), ear.SphereRadius * 0.6f, 1e-4f) << "a standing player's steps";

    // Crouching shrinks the sphere of heard steps with the step volume; the hearing sphere stays.
    auto* player = Infrastructure::Services::ServiceLocator::Container()
                       .GetService<Infrastructure::Factory::IGameFactory>()
                       ->Player()
                       .get();
    auto* posture = player->GetComponentInChildren<Player::PlayerHeightController>();
    ASSERT_NE(posture, nullptr);
    // Toggles the posture, which is standing until now, as the check above relies on. The tick
    // after it lets the overlay redraw with the new step volume.
    posture->ChangeState();
    Ticks(1);
    // The step volume multiplies the standing radius: 10 m and a SitVolume of 0.5 would give 3 m.
    // The ear's position is read anew below because the stranger may have moved in that tick.
    const float crouched = ear.SphereRadius * 0.6f * posture->SitVolume;
    EXPECT_LT(FarthestFromSphere(EnemyDebugOverlay::STEP_COLOR, ear.transform().position(), crouched), 0.01f);
    EXPECT_LT(FarthestFromSphere(ear.GizmoColor, ear.transform().position(), ear.SphereRadius), 0.01f);
}

TEST_F(EnemyDebugOverlayTest, TheFrustumThePathAndTheStrategyFollowTheStranger) {
    overlay->SetMode(OverlayMode::Enemies);
    Ticks(30);
    const BotAI::BotVision& eye = *stranger->Vision();
    // The frustum: twelve edges, its far corners beyond MaxRange ahead of the eye.
    ASSERT_EQ(LinesIn(eye.GizmoColor), 12);
    // The dot product measures depth along the view direction, not straight distance. A corner 10
    // m ahead and 5 m aside counts as 10, though it is about 11.2 m away, so the far corners come
    // out at MaxRange.
    float farthestAhead = 0.0f;
    for (const BotAI::GizmoLine& line : overlay->lines())
        if (line.color == eye.GizmoColor)
            farthestAhead =
                std::max(farthestAhead, glm::dot(line.to - eye.transform().position(), eye.transform().forward()));
    EXPECT_NEAR(farthestAhead, eye.MaxRange, 0.01f);

    // Standing at a point it says so and walks no path; walking the next leg, both show.
    const auto until = [this](const std::string& strategy, bool walking) {
        // Gives up after 1200 frames without failing; the checks after each call then report the
        // state that was not reached.
        for (int frame = 0; frame < 60 * 20; ++frame) {
            if (stranger->ActiveStrategyName() == strategy && stranger->Agent()->hasPath() == walking)
                break;
            Ticks(1);
        }
        // One more frame, so that the overlay has drawn the state just found.
        Ticks(1);
    };
    until("look_around", false);
    // Comparing the whole list also proves that there is a single label, for the single enemy.
    EXPECT_EQ(overlay->Labels(), std::vector<std::string>{"look_around"});
    EXPECT_EQ(LinesIn(EnemyDebugOverlay::PATH_COLOR), 0);
    // Waiting for the path as well as the name matters, since the path lines checked below need a
    // route to draw.
    until("patrol", true);
    EXPECT_EQ(overlay->Labels(), std::vector<std::string>{"patrol"});
    EXPECT_GT(LinesIn(EnemyDebugOverlay::PATH_COLOR), 0) << "the patrol's path";
}

} // namespace
