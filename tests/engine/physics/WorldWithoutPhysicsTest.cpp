/*
 * Checks what colliders, a character controller and the static physics queries do in a world that
 * has no PhysicsWorld, gets one late or loses it early. The world is made first in each test,
 * because the objects and queries after it are never told which world they belong to. A collider
 * joins physics as it is switched on, so what counts is whether a PhysicsWorld is there at that
 * moment.
 */
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr double UNPHYSICAL_FRAME = 1.0 / 60.0;

} // namespace

TEST(WorldWithoutPhysics, QueriesSayOnceThatThereIsNoPhysicsAndHitNothing) {
    World world;
    GameObject::Create("Wall").AddComponent<BoxCollider>().SetSize({10, 10, 1});
    GameObject& walker = GameObject::Create("Walker");
    CharacterController& controller = walker.AddComponent<CharacterController>();
    LogCapture log;

    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 2.0f));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 2.0f).empty());
    EXPECT_EQ(controller.Move({0, 0, 1}), CollisionFlags::None);
    world.Tick(UNPHYSICAL_FRAME);

    // Three queries, a move and a tick share a single error, and its text names the first call
    // that needed physics.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.HasError("Physics::Raycast or Linecast: this world runs without physics"));
    EXPECT_EQ(walker.transform().position(), glm::vec3(0.0f));
}

TEST(WorldWithoutPhysics, CollidersMadeBeforePhysicsIsInstalledStayOutUntilSwitchedOnAgain) {
    World world;
    BoxCollider& wall = GameObject::Create("Wall").AddComponent<BoxCollider>();
    wall.SetSize({10, 10, 1});
    PhysicsWorld& physics = world.Install(std::make_unique<PhysicsWorld>(world));
    EXPECT_EQ(physics.colliderCount(), 0u);

    wall.SetEnabled(false);
    wall.SetEnabled(true);
    EXPECT_EQ(physics.colliderCount(), 1u);
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
}

TEST(WorldWithoutPhysics, PhysicsThatGoesBeforeItsCollidersLeavesThemOutOfAnyPhysics) {
    World world;
    world.Install(std::make_unique<PhysicsWorld>(world));
    BoxCollider& wall = GameObject::Create("Wall").AddComponent<BoxCollider>();
    // The collider outlives its physics here, so the calls below run with nothing left to register
    // with.
    world.Uninstall<PhysicsWorld>();
    LogCapture log;
    wall.SetSize({2, 2, 2}); // a collider whose physics is gone reshapes nothing and does not crash
    wall.SetEnabled(false);
    wall.SetEnabled(true);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 1.0f));
    EXPECT_TRUE(log.HasError("without physics"));
}
