/*
 * Walks a 2 m tall, 0.5 m radius capsule over a floor, against walls, steps, ramps, ceilings and
 * other capsules, and compares where it ends with numbers worked out from the geometry. Tests add
 * obstacles to the floor laid by the fixture's constructor, drive the controller through Walk,
 * which ticks the world before every move, or through single Move calls, and then read feet
 * position, flags, grounded state or velocity. Resting places against a wall follow one pattern:
 * the wall's face, less the radius, less the skin.
 */
#include "engine/physics/PhysicsFixture.h"

#include "core/Time.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "support/LogCapture.h"

#include <cmath>
#include <functional>

using namespace Engine;

namespace {

// The controller keeps its skin width (0.08 m) off whatever it touches.
constexpr float SKIN = 0.08f;
constexpr float CONTROLLER_TOLERANCE = 0.01f;
const glm::vec3 WALK(0.0f, -0.05f, 0.05f); // 3 m/s forward, pressed down, per frame at 60 fps

class Controllers : public PhysicsFixture {
protected:
    Controllers() { Floor(); }

    /// A ramp rising along +Z from the floor at z = 2, 6 m long horizontally.
    GameObject& Ramp(float degrees) {
        const float top = 6.0f * std::tan(glm::radians(degrees));
        auto& ramp = GameObject::Create("Ramp").AddComponent<MeshCollider>();
        ramp.SetMesh({{-2, 0, 2}, {2, 0, 2}, {2, top, 8}, {-2, top, 8}}, {0, 1, 2, 0, 2, 3});
        return ramp.gameObject();
    }
};

} // namespace

TEST_F(Controllers, StopsAtAWallAndSlidesAlongIt) {
    Box("Wall", {0, 1, 3}, {10, 2, 1}); // its face at z = 2.5
    CharacterController& player = Controller("Player", {0, 0, 0});

    Walk(player, WALK, 60); // 3 m towards a wall 2 m away
    // 2.5 - 0.5 - 0.08 = 1.92 m, so the last moves of the 3 m walk still press against the wall
    // and Sides is expected to stay set.
    const float stop = 2.5f - 0.5f - SKIN;
    EXPECT_NEAR(Feet(player).z, stop, CONTROLLER_TOLERANCE);
    EXPECT_TRUE(HasFlag(player.collisionFlags(), CollisionFlags::Sides));

    // Pushing diagonally into the wall keeps the sideways part of the move.
    Walk(player, {0.05f, -0.05f, 0.05f}, 20);
    EXPECT_NEAR(Feet(player).x, 1.0f, CONTROLLER_TOLERANCE);
    EXPECT_NEAR(Feet(player).z, stop, CONTROLLER_TOLERANCE);
    EXPECT_NEAR(Feet(player).y, SKIN, CONTROLLER_TOLERANCE);
}

TEST_F(Controllers, StopsInACornerWithoutSlippingThroughEitherWall) {
    Box("Front", {0, 1, 3}, {10, 2, 1});
    Box("Side", {2, 1, 0}, {1, 2, 10}); // its face at x = 1.5
    CharacterController& player = Controller("Player", {0, 0, 0});
    Walk(player, {0.05f, -0.05f, 0.05f}, 60);
    EXPECT_NEAR(Feet(player).x, 1.5f - 0.5f - SKIN, CONTROLLER_TOLERANCE);
    EXPECT_NEAR(Feet(player).z, 2.5f - 0.5f - SKIN, CONTROLLER_TOLERANCE);
}

TEST_F(Controllers, ClimbsStepsUpToTheStepOffsetAndRefusesHigherOnes) {
    struct Case {
        float height;
        bool climbed;
    };
    const Case cases[] = {{0.1f, true}, {0.25f, true}, {0.4f, false}, {0.5f, false}, {1.0f, false}};
    // Nothing is destroyed between cases, so each gets its own lane: x runs from -10 to 10 in
    // steps of 5 m, and boxes 4 m wide leave 1 m between them.
    float x = -15.0f;
    for (const Case& c : cases) {
        x += 5.0f;
        Box("Step", {x, c.height / 2, 5}, {4, c.height, 4}); // its face at z = 3
        CharacterController& player = Controller("Player", {x, 0, 0});
        // 120 moves make 6 m, which ends on top of the box, as it covers z = 3 to 7. A 0.25 m step
        // leaves the feet at 0.33 m, and the full 6 m shows that climbing costs no forward
        // distance.
        Walk(player, WALK, 120);
        const glm::vec3 feet = Feet(player);
        if (c.climbed) {
            EXPECT_NEAR(feet.y, c.height + SKIN, CONTROLLER_TOLERANCE) << c.height << " m step";
            EXPECT_NEAR(feet.z, 6.0f, CONTROLLER_TOLERANCE) << c.height << " m step";
        } else {
            EXPECT_NEAR(feet.y, SKIN, CONTROLLER_TOLERANCE) << c.height << " m step";
            EXPECT_LT(feet.z, 3.0f - 0.5f) << c.height << " m step";
        }
    }
}

TEST_F(Controllers, WalksSlopesUpToTheSlopeLimitAndTreatsSteeperOnesAsWalls) {
    struct Case {
        float degrees;
        bool walked;
    };
    const Case cases[] = {{30.0f, true}, {40.0f, true}, {50.0f, false}, {60.0f, false}};
    for (const Case& c : cases) {
        GameObject& ramp = Ramp(c.degrees);
        CharacterController& player = Controller("Player", {0, 0, 0});
        Walk(player, WALK, 100); // 5 m: 3 m up the ramp if it can
        const glm::vec3 feet = Feet(player);
        if (c.walked) {
            EXPECT_NEAR(feet.z, 5.0f, CONTROLLER_TOLERANCE) << c.degrees << " degrees";
            // At z = 5 the slope under the capsule's axis is 3 m in, about 1.73 m high at 30
            // degrees. A round bottom touches a slope off its axis, so the feet are above that
            // height.
            EXPECT_GT(feet.y, 3.0f * std::tan(glm::radians(c.degrees))) << c.degrees << " degrees";
            EXPECT_TRUE(player.isGrounded()) << c.degrees << " degrees";
        } else {
            EXPECT_LT(feet.z, 2.0f) << c.degrees << " degrees";
            EXPECT_LT(feet.y, SKIN + CONTROLLER_TOLERANCE) << c.degrees << " degrees";
        }
        // Every case builds at the same spot, so both objects must be gone before the next ramp is
        // made, or the two slopes would overlap.
        world.DestroyImmediate(player.gameObject());
        world.DestroyImmediate(ramp);
    }
}

TEST_F(Controllers, IsGroundedOnlyWhileTouchingGroundBelow) {
    CharacterController& player = Controller("Player", {0, 0, 0});
    Walk(player, WALK, 2);
    player.Move({0, -0.05f, 0});
    EXPECT_TRUE(player.isGrounded());
    EXPECT_NEAR(Feet(player).y, SKIN, CONTROLLER_TOLERANCE);

    // A jump by transform, then one short move in mid-air: the grounded state must come from this
    // move and not linger from the landing above.
    player.transform().SetPosition({0, 3, 0});
    player.Move({0.01f, -0.05f, 0});
    EXPECT_FALSE(player.isGrounded());
    EXPECT_NEAR(Feet(player).y, 2.95f, 1e-4f);

    Walk(player, {0, -0.1f, 0}, 40); // falls the rest of the way and lands
    EXPECT_TRUE(player.isGrounded());
    EXPECT_NEAR(Feet(player).y, SKIN, CONTROLLER_TOLERANCE);
}

TEST_F(Controllers, AHeadAgainstTheCeilingStopsTheRise) {
    Box("Ceiling", {0, 2.75f, 0}, {4, 0.5f, 4}); // its underside at 2.5 m
    CharacterController& player = Controller("Player", {0, 0, 0});
    Walk(player, {0, 0.1f, 0}, 20);
    EXPECT_TRUE(HasFlag(player.collisionFlags(), CollisionFlags::Above));
    EXPECT_NEAR(Feet(player).y, 0.5f - SKIN, CONTROLLER_TOLERANCE);
}

TEST_F(Controllers, VelocityIsTheDisplacementMadeOverTheFrameTime) {
    Box("Wall", {0, 1, 3}, {10, 2, 1});
    CharacterController& player = Controller("Player", {0, SKIN, 0});
    // One tick gives deltaTime a value; no tick follows, so all the moves below are divided by the
    // same frame time.
    world.Tick(FRAME);
    const float frame = Time::deltaTime();
    struct Case {
        glm::vec3 move;
        glm::vec3 made;
    };
    // The cases run in order on one controller: the second leaves it 0.1 m forward, so the last
    // has 2.5 - 0.5 - 0.08 - 0.1 = 1.82 m left of the 2 m it asks for.
    const Case cases[] = {
        {{0.05f, 0, 0}, {0.05f, 0, 0}},
        {{0, 0, 0.1f}, {0, 0, 0.1f}},
        {{0, -0.05f, 0}, {0, 0, 0}},                       // already on the floor
        {{0, 0, 2.0f}, {0, 0, 2.5f - 0.5f - SKIN - 0.1f}}, // up to the wall only
    };
    for (const Case& c : cases) {
        player.Move(c.move);
        EXPECT_NEAR(glm::distance(player.velocity(), c.made / frame), 0.0f, 0.1f)
            << c.move.x << " " << c.move.y << " " << c.move.z;
    }
}

TEST_F(Controllers, ControllersBlockEachOtherUnlessDisabled) {
    CharacterController& standing = Controller("Standing", {0, 0, 3});
    CharacterController& walker = Controller("Walker", {0, 0, 0});
    Walk(walker, WALK, 60);
    EXPECT_NEAR(Feet(walker).z, 3.0f - 1.0f - SKIN, CONTROLLER_TOLERANCE);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, &standing);

    LogCapture log;
    standing.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 1, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, &walker) << "a disabled controller does not block rays";
    Walk(walker, WALK, 60);
    EXPECT_NEAR(Feet(walker).z, 1.92f + 3.0f, CONTROLLER_TOLERANCE) << "nor other controllers";

    standing.Move({1, 0, 0});
    standing.Move({1, 0, 0});
    EXPECT_EQ(Feet(standing), glm::vec3(0, 0, 3)) << "and does not move";
    EXPECT_TRUE(log.HasWarning("Move on a disabled controller"));
    EXPECT_EQ(log.Messages().size(), 1u) << "warned once";
}

TEST_F(Controllers, AMoveThatIsNotANumberIsRefusedAndLeavesThePositionAlone) {
    LogCapture log;
    CharacterController& player = Controller("Player", {0, SKIN, 0});
    // One bad component refuses the whole move, the valid 0.1 m along z included. The comparison
    // is exact, and a NaN let into the position would equal nothing.
    player.Move({std::nanf(""), 0, 0.1f});
    EXPECT_EQ(Feet(player), glm::vec3(0, SKIN, 0));
    EXPECT_TRUE(log.HasError("is not a displacement"));
}

TEST_F(Controllers, PlacingWhileDisabledThenEnablingPutsItThere) {
    CharacterController& player = Controller("Player", {0, 0, 0});
    Walk(player, WALK, 10);
    player.SetEnabled(false);
    // Set while disabled, so enabling has to take up this position and not the one reached by the
    // walk.
    player.transform().SetPosition({5, 0, 5});
    player.SetEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 1, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, &player);
    EXPECT_NEAR(hit.point.z, 5.5f, CONTROLLER_TOLERANCE);
    player.Move({0, -0.05f, 0.05f});
    EXPECT_NEAR(Feet(player).x, 5.0f, 1e-4f);
    EXPECT_NEAR(Feet(player).z, 5.05f, 1e-4f);
}

TEST_F(Controllers, ACrouchedCapsuleFitsUnderALowCeiling) {
    Box("Beam", {0, 1.75f, 3}, {4, 0.5f, 1}); // underside at 1.5 m
    CharacterController& player = Controller("Player", {0, 0, 0});
    Walk(player, WALK, 60);
    EXPECT_LT(Feet(player).z, 2.5f) << "standing, it bumps into the beam";

    // Crouching keeps the capsule's bottom at the object's origin.
    player.SetHeight(1.2f);
    player.SetCenter({0, 0.6f, 0});
    Walk(player, WALK, 60);
    EXPECT_GT(Feet(player).z, 4.0f);
    // The ray passes at 1.4 m, between the crouched top at about 1.28 m and the beam at 1.5 m, so
    // a hit would mean that queries still see the old height.
    EXPECT_FALSE(Physics::Raycast({0, 1.4f, 10}, {0, 0, -1}, 20.0f)) << "a ray above the crouched capsule";
}
