/*
 * Sends rays, lines and spheres at a handful of placed colliders and checks which collider comes
 * back and where. The fixture adds no floor, so a ray can meet only what the test itself has
 * placed. AheadOfOrigin serves where just the first collider along +Z matters; boxes stand in a
 * row on that axis, so the answer shows which ones the query passed over. Where a test switches,
 * moves or reshapes colliders step by step, the query follows with no tick in between and has to
 * pick up the change by itself.
 */
#include "engine/physics/PhysicsFixture.h"

#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>
#include <set>

using namespace Engine;

namespace {

constexpr float QUERY_TOLERANCE = 1e-3f;
const glm::vec3 FORWARD(0.0f, 0.0f, 1.0f);
const glm::vec3 DOWN(0.0f, -1.0f, 0.0f);

class PhysicsQuery : public PhysicsFixture {
protected:
    /// What a ray from the origin along +Z hits first, or null.
    Collider* AheadOfOrigin(int mask = Physics::DEFAULT_RAYCAST_LAYERS,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        // The collider is read only after a hit, so a miss gives null and not whatever the struct
        // holds.
        return Physics::Raycast(glm::vec3(0.0f), FORWARD, hit, 100.0f, mask, triggers) ? hit.collider : nullptr;
    }
};

} // namespace

TEST_F(PhysicsQuery, RaycastReportsTheClosestHitWithPointNormalAndDistance) {
    // Made out of order, so neither the first nor the last collider created is the nearest.
    Box("Far", {0, 0, 15}, glm::vec3(1.0f));
    BoxCollider& near = Box("Near", {0, 0, 5}, glm::vec3(1.0f));
    Box("Middle", {0, 0, 10}, glm::vec3(1.0f));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f), FORWARD, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_EQ(hit.gameObject(), &near.gameObject());
    // The box is 1 m wide around z = 5, which puts its near face at 4.5 m; the limits of 4.0 and
    // 4.6 further down fall on either side of it.
    EXPECT_NEAR(hit.distance, 4.5f, QUERY_TOLERANCE);
    EXPECT_NEAR(glm::distance(hit.point, glm::vec3(0, 0, 4.5f)), 0.0f, QUERY_TOLERANCE);
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, 0, -1)), 0.0f, QUERY_TOLERANCE);

    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f), FORWARD, hit, 4.0f)) << "the nearest box is beyond maxDistance";
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0.0f), FORWARD * 7.0f, hit, 4.6f)) << "the direction's length is ignored";
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f), glm::vec3(0.0f), hit)) << "a zero direction hits nothing";
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f), -FORWARD, hit));
}

TEST_F(PhysicsQuery, LinecastHitsOnlyBetweenItsEnds) {
    BoxCollider& box = Box("Wall", {0, 0, 5}, glm::vec3(1.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, hit));
    EXPECT_EQ(hit.collider, &box);
    // Distance is in metres from the start, not the fraction 0.45 of the 10 m line.
    EXPECT_NEAR(hit.distance, 4.5f, QUERY_TOLERANCE);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4.4f}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 10}, {0, 0, 5.6f}));
    EXPECT_TRUE(Physics::Linecast({0, 0, 10}, {0, 0, 0}));
}

TEST_F(PhysicsQuery, LayerMaskChoosesWhichCollidersAreHit) {
    BoxCollider& near = Box("Near", {0, 0, 5}, glm::vec3(1.0f), 8);
    BoxCollider& far = Box("Far", {0, 0, 10}, glm::vec3(1.0f), 9);
    // The nearest box of the three, so a mask that lets layer 2 through returns it, and another
    // answer shows that it was skipped.
    BoxCollider& ignored = Box("IgnoreRaycast", {0, 0, 2}, glm::vec3(1.0f), 2);
    struct Case {
        int mask;
        Collider* expected;
    };
    const Case cases[] = {
        {Physics::DEFAULT_RAYCAST_LAYERS, &near}, // layer 2 is left out by default
        {Physics::ALL_LAYERS, &ignored},
        {1 << 9, &far},
        {(1 << 8) | (1 << 9), &near},
        {1 << 10, nullptr},
        {0, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AheadOfOrigin(c.mask), c.expected) << "mask " << c.mask;
}

TEST_F(PhysicsQuery, TriggersAreHitByDefaultAndTheRuleCanBeChangedGloballyOrPerQuery) {
    BoxCollider& trigger = Trigger("Trigger", {0, 0, 5}, glm::vec3(1.0f));
    BoxCollider& solid = Box("Solid", {0, 0, 10}, glm::vec3(1.0f));
    EXPECT_TRUE(Physics::queriesHitTriggers());
    struct Case {
        bool global;
        QueryTriggerInteraction perQuery;
        Collider* expected;
    };
    // All six pairs: UseGlobal follows the global flag, while Ignore and Collide override it. The
    // trigger stands in front, so getting the solid box means that the trigger was passed over.
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, &trigger}, {true, QueryTriggerInteraction::Ignore, &solid},
        {true, QueryTriggerInteraction::Collide, &trigger},   {false, QueryTriggerInteraction::UseGlobal, &solid},
        {false, QueryTriggerInteraction::Ignore, &solid},     {false, QueryTriggerInteraction::Collide, &trigger},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.global);
        EXPECT_EQ(AheadOfOrigin(Physics::DEFAULT_RAYCAST_LAYERS, c.perQuery), c.expected)
            << "global " << c.global << ", per query " << static_cast<int>(c.perQuery);
    }
}

TEST_F(PhysicsQuery, DisabledCollidersAndCollidersOnInactiveObjectsAreNeverHit) {
    BoxCollider& near = Box("Near", {0, 0, 5}, glm::vec3(1.0f));
    BoxCollider& child = Box("Child", {0, 0, 7}, glm::vec3(1.0f));
    BoxCollider& far = Box("Far", {0, 0, 10}, glm::vec3(1.0f));
    GameObject& parent = GameObject::Create("Parent");
    // Gives the box a parent, so that it can be switched off through the hierarchy with its own
    // enabled flag untouched.
    child.gameObject().SetParent(&parent);

    near.SetEnabled(false);
    EXPECT_EQ(AheadOfOrigin(), &child);
    parent.SetActive(false);
    EXPECT_EQ(AheadOfOrigin(), &far);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 5}, 0.6f));
    // The sphere reaches from z = 4.4 to 7.6, over both boxes that are off, and the far one only
    // begins at 9.5.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6}, 1.6f).empty());

    // Switched back on within the same frame: seen by the very next query.
    parent.SetActive(true);
    EXPECT_EQ(AheadOfOrigin(), &child);
    near.SetEnabled(true);
    EXPECT_EQ(AheadOfOrigin(), &near);
}

TEST_F(PhysicsQuery, MovedTurnedScaledOrReshapedCollidersAreSeenByTheNextQuery) {
    BoxCollider& box = Box("Mover", {3, 0, 5}, glm::vec3(1.0f));
    GameObject& parent = GameObject::Create("Pivot");
    parent.transform().SetPosition({0, 0, 12});
    BoxCollider& plank = Box("Plank", {0, 0, 0}, {0.2f, 1.0f, 6.0f});
    plank.gameObject().SetParent(&parent, false);
    // The plank is 6 m long along z and hangs at local x = 4, so until the pivot turns it lies at
    // x = 3.9 to 4.1, beside the ray.
    plank.transform().SetLocalPosition({4, 0, 0});
    world.Tick(FRAME);
    ASSERT_EQ(AheadOfOrigin(), nullptr);

    struct Step {
        const char* change;
        std::function<void()> apply;
        Collider* expected;
        float distance;
    };
    // Steps build on each other. The turn brings the plank to z = 12 - 4 = 8 with its 0.2 m side
    // facing the ray, hence 7.9. Size and scale multiply: 2 m times 3 is 6 m around z = 5, so the
    // face is at 2. The centre offset is scaled too: 1 times 3 moves the middle to 8 and the face
    // to 5, still in front of the plank.
    const Step steps[] = {
        {"parent turned: the plank swings across the ray",
         [&] {
             parent.transform().SetEulerAngles({0, 90, 0});
         },
         &plank, 7.9f},
        {"box moved in front",
         [&] {
             box.transform().SetPosition({0, 0, 5});
         },
         &box, 4.5f},
        {"box scaled up", [&] { box.transform().SetLocalScale(glm::vec3(3.0f)); }, &box, 3.5f},
        {"box resized", [&] { box.SetSize(glm::vec3(2.0f)); }, &box, 2.0f},
        {"box offset",
         [&] {
             box.SetCenter({0, 0, 1});
         },
         &box, 5.0f},
        {"box moved away",
         [&] {
             box.transform().SetPosition({30, 0, 0});
         },
         &plank, 7.9f},
        {"parent moved away",
         [&] {
             parent.transform().SetPosition({0, 20, 8});
         },
         nullptr, 0.0f},
    };
    for (const Step& step : steps) {
        step.apply();
        RaycastHit hit;
        const bool hitSomething = Physics::Raycast(glm::vec3(0.0f), FORWARD, hit, 100.0f);
        EXPECT_EQ(hitSomething ? hit.collider : nullptr, step.expected) << step.change;
        if (hitSomething && step.expected) {
            EXPECT_NEAR(hit.distance, step.distance, 2e-3f) << step.change;
        }
    }
}

TEST_F(PhysicsQuery, EachShapeIsHitWhereItsSurfaceIs) {
    struct Case {
        const char* name;
        std::function<Collider&(GameObject&)> make;
        float expectedTop; // height where a ray from above meets the shape standing at x
    };
    const Case cases[] = {
        {"sphere", [](GameObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); }, 0.5f},
        {"sphere scaled by the largest axis",
         [](GameObject& o) -> Collider& {
             // The radius of 0.5 grows by the largest axis, 3, giving 1.5; the vertical scale of 2
             // would give only 1.
             o.transform().SetLocalScale({1, 2, 3});
             return o.AddComponent<SphereCollider>();
         },
         1.5f},
        {"capsule", [](GameObject& o) -> Collider& { return o.AddComponent<CapsuleCollider>(); }, 1.0f},
        {"capsule lying along x",
         [](GameObject& o) -> Collider& {
             o.transform().SetEulerAngles({0, 0, 90});
             return o.AddComponent<CapsuleCollider>();
         },
         0.5f},
        {"capsule with its centre raised",
         [](GameObject& o) -> Collider& {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetCenter({0, 1, 0});
             capsule.SetHeight(3.0f);
             return capsule;
         },
         2.5f},
        {"mesh box primitive",
         [](GameObject& o) -> Collider& {
             auto& mesh = o.AddComponent<MeshCollider>();
             mesh.SetPrimitive("Box");
             return mesh;
         },
         0.5f},
        {"mesh plane primitive, scaled",
         [](GameObject& o) -> Collider& {
             o.transform().SetLocalScale({0.1f, 1, 0.1f});
             auto& mesh = o.AddComponent<MeshCollider>();
             mesh.SetPrimitive("Plane");
             return mesh;
         },
         0.0f},
        {"mesh of its own",
         [](GameObject& o) -> Collider& {
             auto& mesh = o.AddComponent<MeshCollider>();
             // The right-hand normal of this winding points down, yet the hit is expected to
             // report +1 along y.
             mesh.SetMesh({{-1, 0.25f, -1}, {1, 0.25f, -1}, {0, 0.25f, 1}}, {0, 1, 2});
             return mesh;
         },
         0.25f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // Earlier shapes stay in the world, so each new one stands 10 m further on, out of the way
        // of the other rays.
        x += 10.0f;
        GameObject& object = GameObject::Create(c.name);
        object.transform().SetPosition({x, 0, 0});
        Collider& collider = c.make(object);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 10, 0}, DOWN, hit)) << c.name;
        EXPECT_EQ(hit.collider, &collider) << c.name;
        EXPECT_NEAR(hit.point.y, c.expectedTop, 2e-3f) << c.name;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << c.name;
    }
}

TEST_F(PhysicsQuery, CheckSphereAndOverlapSphereFindWhatTheSphereTouches) {
    BoxCollider& floor = Floor();
    floor.gameObject().SetLayer(8);
    BoxCollider& crate = Box("Crate", {2, 0.5f, 0}, glm::vec3(1.0f));
    BoxCollider& zone = Trigger("Zone", {0, 1, 0}, glm::vec3(3.0f));
    auto& level = GameObject::Create("Level").AddComponent<MeshCollider>();
    level.SetPrimitive("Box");
    level.transform().SetPosition({-2, 1.5f, 0});

    auto overlapping = [](const glm::vec3& center, float radius, int mask, QueryTriggerInteraction triggers) {
        std::vector<Collider*> found = Physics::OverlapSphere(center, radius, mask, triggers);
        return std::set<Collider*>(found.begin(), found.end());
    };
    const auto all = Physics::ALL_LAYERS;
    const auto ignore = QueryTriggerInteraction::Ignore;
    const auto collide = QueryTriggerInteraction::Collide;
    // From (0, 1, 0) the floor is 1 m away, and crate and mesh are 1.5 m away, so 2.6 m reaches
    // them and 0.5 m doesn't; the zone encloses the centre.
    EXPECT_EQ(overlapping({0, 1, 0}, 2.6f, all, collide), (std::set<Collider*>{&floor, &crate, &zone, &level}));
    EXPECT_EQ(overlapping({0, 1, 0}, 2.6f, all, ignore), (std::set<Collider*>{&floor, &crate, &level}));
    EXPECT_EQ(overlapping({0, 1, 0}, 2.6f, 1 << 8, ignore), (std::set<Collider*>{&floor}));
    EXPECT_EQ(overlapping({0, 1, 0}, 0.5f, all, ignore), (std::set<Collider*>{}));
    // Counts the raw list, as the set above would hide a duplicate. A radius of 0.6 pushes through
    // all six faces, each 0.5 m from the centre.
    EXPECT_EQ(Physics::OverlapSphere({-2, 1.5f, 0}, 0.6f, all, ignore).size(), 1u)
        << "a mesh touched on many triangles is reported once";

    EXPECT_TRUE(Physics::CheckSphere({0, 0.4f, 0}, 0.5f, all, ignore)) << "reaches into the floor";
    EXPECT_FALSE(Physics::CheckSphere({0, 0.6f, 0}, 0.5f, all, ignore)) << "just above the floor";
    EXPECT_TRUE(Physics::CheckSphere({0, 0.6f, 0}, 0.5f)) << "inside the trigger, which counts by default";
    // No collider here is on layer 9, so even a sphere that touches the floor and lies in the
    // trigger finds nothing.
    EXPECT_FALSE(Physics::CheckSphere({0, 0.4f, 0}, 0.5f, 1 << 9, collide));
    // A box is solid, a mesh is only its surface: the same small sphere deep inside counts for one
    // and not for the other.
    EXPECT_TRUE(Physics::CheckSphere({2, 0.5f, 0}, 0.1f, all, ignore)) << "entirely inside the crate";
    EXPECT_FALSE(Physics::CheckSphere({-2, 1.5f, 0}, 0.1f, all, ignore)) << "inside a mesh, touching no triangle";
}
