/*
 * Builds a small room, records what rays and spheres find in it, calls MergeStaticColliders and
 * asks the same questions again: merging must not change an answer. Cast reduces a hit to a Seen,
 * which holds the object's name and the hit's numbers, and ExpectSame compares two of them within
 * a small tolerance. Further tests change the room after the merge, by moving, disabling or
 * destroying merged colliders or by bringing a trigger up to one, and the last loads a scene and
 * expects the merge without asking for it.
 */
#include "engine/physics/PhysicsFixture.h"

#include "core/Behaviour.h"
#include "core/Scene.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr float MERGE_TOLERANCE = 2e-3f;
constexpr int GROUND = 6;
constexpr int INTERACTIVE = 9;

struct RayCase {
    const char* what;
    glm::vec3 origin;
    glm::vec3 direction;
    int layerMask = ~0;
    float maxDistance = 100.0f;
};

// Plain values copied out of a hit, with the collider as a name, so that a result taken before the
// merge can be held against one taken after it.
struct Seen {
    std::string collider;
    glm::vec3 point;
    glm::vec3 normal;
    float distance;
};

/// Remembers the colliders that entered its trigger.
class EnterLog : public Behaviour {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().name()); }
};

/// A small room: a floor, walls turned and scaled, a crate on another layer, a ramp mesh, a trigger, and a door on
/// a moving layer.
class MergedStaticColliders : public PhysicsFixture {
protected:
    MergedStaticColliders() {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, GROUND);
        Box("NorthWall", {0, 1.5f, 6}, {12, 3, 0.5f}, GROUND);
        BoxCollider& turned = Box("TurnedWall", {-5, 1.5f, 0}, {6, 3, 0.5f}, GROUND);
        turned.transform().SetRotation(glm::quat(glm::radians(glm::vec3(0, 75, 0))));
        BoxCollider& scaled = Box("ScaledPillar", {3, 1, -3}, {1, 1, 1});
        // The scale makes a 1 m box 2 m tall and 0.5 m thick, from y = 0 to 2. The pillar's ray at
        // 1.8 m hits only if the scale counts: unscaled, the box would end at 1.5 m.
        scaled.transform().SetLocalScale({0.5f, 2.0f, 0.5f});
        Box("Crate", {2, 0.5f, 2}, {1, 1, 1}, 3).SetCenter({0, 0.25f, 0});
        GameObject& ramp = GameObject::Create("Ramp");
        ramp.transform().SetPosition({-2, 0, -4});
        ramp.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {2, 0, 0}, {2, 1, 2}, {0, 1, 2}}, {0, 1, 2, 0, 2, 3});
        Trigger("Zone", {0, 1, -1}, {2, 2, 2});
        door = &Box("Door", {-3, 1, 5.5f}, {1, 2, 0.2f}, INTERACTIVE);
        // Keeps the door out of the merge by its layer; nothing else about it differs from the
        // plain boxes.
        physics().SetMovingLayers(1 << INTERACTIVE);
        Physics::SyncTransforms();
    }

    PhysicsWorld& physics() { return *world.Find<PhysicsWorld>(); }

    static std::optional<Seen> Cast(const RayCase& ray) {
        RaycastHit hit;
        if (!Physics::Raycast(ray.origin, ray.direction, hit, ray.maxDistance, ray.layerMask))
            return std::nullopt;
        return Seen{hit.collider->gameObject().name(), hit.point, hit.normal, hit.distance};
    }

    static std::vector<RayCase> Rays() {
        return {
            {"down onto the floor", {1, 5, 1}, {0, -1, 0}},
            {"along the room into the north wall", {0.5f, 1.5f, 0}, {0, 0, 1}},
            {"slantwise into the turned wall", {0, 1.2f, 1}, {-1, 0.1f, -0.3f}},
            {"into the scaled pillar's long side", {3, 1.8f, 0}, {0, 0, -1}},
            {"onto the crate's raised top", {2, 4, 2}, {0, -1, 0}},
            {"past the crate, masked off its layer", {2, 4, 2}, {0, -1, 0}, ~(1 << 3)},
            {"only the ground layer", {0, 1, -5}, {0, 0, 1}, 1 << GROUND},
            {"onto the ramp from above", {-1, 3, -3}, {0, -1, 0}},
            {"onto the ramp from below", {-1, -0.2f, -3}, {0, 1, 0}, ~(1 << GROUND)},
            {"into the trigger first", {0, 1, -5}, {0, 0, 1}},
            {"into the door", {-3, 1, 2}, {0, 0, 1}},
            {"short of the wall", {0.5f, 1.5f, 0}, {0, 0, 1}, ~0, 5.0f},
            {"out of the room", {0, 1.5f, 0}, {0, 1, 0}},
            {"from inside the north wall, which it does not hit", {0, 1.5f, 6}, {0, 0, -1}},
            {"from inside the floor up", {1, -0.5f, 1}, {0, 1, 0}},
        };
    }

    BoxCollider* door = nullptr;
};

void ExpectSame(const std::optional<Seen>& before, const std::optional<Seen>& after) {
    // ASSERT leaves only this function, so the caller goes on with its other rays. Two misses
    // count as equal, and the return below keeps an empty optional from being read.
    ASSERT_EQ(before.has_value(), after.has_value());
    if (!before)
        return;
    EXPECT_EQ(before->collider, after->collider);
    EXPECT_NEAR(glm::distance(before->point, after->point), 0.0f, MERGE_TOLERANCE);
    EXPECT_NEAR(glm::distance(before->normal, after->normal), 0.0f, MERGE_TOLERANCE);
    EXPECT_NEAR(before->distance, after->distance, MERGE_TOLERANCE);
}

} // namespace

TEST_F(MergedStaticColliders, RaysHitTheSameColliderPointAndNormalAsBeforeTheMerge) {
    std::vector<std::optional<Seen>> before;
    for (const RayCase& ray : Rays())
        before.push_back(Cast(ray));
    // The misses are the ray cut off at 5 m before the wall face at 5.75 m, the one going up out
    // of the room, and the one that starts inside the floor. The ray from inside the north wall
    // leaves it and meets the trigger at z = 0, and the ramp is hit from below as well as from
    // above.
    EXPECT_EQ(std::count(before.begin(), before.end(), std::nullopt), 3) << "all but three rays hit something";
    physics().MergeStaticColliders();
    EXPECT_EQ(physics().mergedColliderCount(), 6u)
        << "floor, two walls, pillar, crate and ramp; not the trigger or door";

    const std::vector<RayCase> rays = Rays();
    for (std::size_t i = 0; i < rays.size(); ++i) {
        SCOPED_TRACE(rays[i].what);
        ExpectSame(before[i], Cast(rays[i]));
    }
}

TEST_F(MergedStaticColliders, SpheresFindTheSameCollidersAsBeforeTheMerge) {
    struct SphereCase {
        const char* what;
        glm::vec3 center;
        float radius;
    };
    const std::vector<SphereCase> spheres = {
        {"resting on the floor", {1, 0.3f, 1}, 0.3f},
        {"in the corner of floor and wall", {0, 0.2f, 5.6f}, 0.5f},
        {"wholly inside the north wall", {0, 1.5f, 6}, 0.1f},
        {"on the ramp", {-1, 0.7f, -3}, 0.3f},
        {"in the open", {0, 2.5f, 2}, 0.2f},
    };
    auto names = [](const SphereCase& sphere) {
        std::vector<std::string> found;
        for (Collider* collider : Physics::OverlapSphere(sphere.center, sphere.radius))
            found.push_back(collider->gameObject().name());
        // Sorted, so that the order in which colliders are reported doesn't matter while a
        // duplicate still does.
        std::sort(found.begin(), found.end());
        return found;
    };
    std::vector<std::vector<std::string>> before;
    for (const SphereCase& sphere : spheres)
        before.push_back(names(sphere));
    physics().MergeStaticColliders();
    for (std::size_t i = 0; i < spheres.size(); ++i) {
        SCOPED_TRACE(spheres[i].what);
        EXPECT_EQ(names(spheres[i]), before[i]);
        // The yes-or-no query must agree with the list, also for the open-air sphere, which finds
        // nothing.
        EXPECT_EQ(Physics::CheckSphere(spheres[i].center, spheres[i].radius), !before[i].empty());
    }
}

TEST_F(MergedStaticColliders, AMergedColliderThatMovesOrLeavesAnswersOnItsOwn) {
    physics().MergeStaticColliders();
    const RayCase atWall{"", {0.5f, 1.5f, 0}, {0, 0, 1}};
    Collider& wall = *Physics::OverlapSphere({0, 1.5f, 6}, 0.1f).front();

    wall.transform().SetPosition({0, 1.5f, 8});
    std::optional<Seen> moved = Cast(atWall);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->collider, "NorthWall");
    EXPECT_NEAR(moved->distance, 7.75f, MERGE_TOLERANCE) << "hit where it stands now";
    EXPECT_FALSE(Physics::CheckSphere({0, 1.5f, 6}, 0.1f)) << "nothing is left where it stood";

    wall.SetEnabled(false);
    EXPECT_FALSE(Cast(atWall)) << "a disabled collider is not hit";
    Collider& floor = *Physics::OverlapSphere({1, 0.1f, 1}, 0.2f).front();
    floor.gameObject().SetActive(false);
    EXPECT_FALSE(Cast({"", {1, 5, 1}, {0, -1, 0}})) << "nor one on an inactive object";
    world.Destroy(floor.gameObject());
    world.Tick(FRAME);
    // Six were merged; the wall and the floor have dropped out.
    EXPECT_EQ(physics().mergedColliderCount(), 4u);
}

TEST_F(MergedStaticColliders, AMovingTriggerStillEntersTheMergedColliderItTouches) {
    physics().MergeStaticColliders();
    BoxCollider& probe = Trigger("Probe", {0, 1.5f, 3}, {0.5f, 0.5f, 0.5f});
    probe.SetKinematic(true);
    EnterLog& log = probe.gameObject().AddComponent<EnterLog>();
    // The first tick is taken well clear of the wall, so an entry logged later can only come from
    // the move.
    world.Tick(FRAME);
    EXPECT_TRUE(log.entered.empty());
    // The probe now covers z = 5.45 to 5.95, past the wall's face at 5.75 m. The event must name
    // that one wall although it has been merged with others.
    probe.transform().SetPosition({0, 1.5f, 5.7f});
    world.Tick(FRAME);
    EXPECT_EQ(log.entered, std::vector<std::string>{"NorthWall"}) << "the wall, not the door beside it or the floor";
}

TEST_F(MergedStaticColliders, ALoadedSceneHasItsStaticCollidersMerged) {
    world.SetSceneBuilder([](Scene& scene) {
        for (int i = 0; i < 3; ++i) {
            auto crate = std::make_unique<GameObject>("Crate " + std::to_string(i));
            crate->transform().SetPosition({static_cast<float>(i) * 2.0f, 0, 10});
            crate->AddComponent<BoxCollider>();
            scene.AddRootObject(std::move(crate));
        }
        return true;
    });
    ASSERT_TRUE(world.LoadSceneNow("Crates"));
    // The three crates alone: none of the room's six colliders is counted.
    EXPECT_EQ(physics().mergedColliderCount(), 3u);
    RaycastHit hit;
    // Runs at the height of the crates' centres and at x = 2, where only the second one stands;
    // its near face is at 10 - 0.5 = 9.5 m.
    ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate 1");
    EXPECT_NEAR(hit.distance, 9.5f, MERGE_TOLERANCE);
}
