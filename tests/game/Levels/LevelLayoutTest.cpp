#include "BotAI/BotPatrolPoints.h"
#include "BotAI/Tracking.h"
#include "GameTypes.h"
#include "LevelEvents/TriggerEnterEvent.h"
#include "Logic/SaveProgressTrigger.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "data/AssetDatabase.h"
#include "data/ProjectSettings.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "navigation/InstallNavigation.h"
#include "navigation/NavigationTypes.h"
#include "navigation/NavigationWorld.h"
#include "physics/BoxCollider.h"
#include "render/MeshRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace {

/// The levels as the game loads them, with the project's navigation settings.
class LevelLayout : public ::testing::Test {
protected:
    LevelLayout() {
        AssetDatabase::SetRoot(QR_ASSETS_DIR);
        ProjectSettings::Reload();
        RegisterGameTypes(TypeRegistry::Instance());
        RegisterNavigationTypes(TypeRegistry::Instance());
        SceneFiles::Install(world);
        navigation = &InstallNavigation(world);
    }
    ~LevelLayout() override { ProjectSettings::Reload(); }

    /// The stranger's walk: the navigation path from each patrol point to the next, round to the first.
    std::vector<glm::vec3> Walk(const std::vector<Ref<GameObject>>& points) {
        std::vector<glm::vec3> walk;
        for (std::size_t i = 0; i < points.size(); ++i) {
            std::vector<glm::vec3> corners;
            const glm::vec3 from = points[i]->transform().position();
            const glm::vec3 to = points[(i + 1) % points.size()]->transform().position();
            EXPECT_TRUE(navigation->CalculatePath(from, to, corners)) << points[i]->name();
            walk.insert(walk.end(), corners.begin(), corners.end());
        }
        return walk;
    }

    /// The nearest the walk comes to the box, on the floor plan.
    static float Nearest(const std::vector<glm::vec3>& walk, const glm::vec3& low, const glm::vec3& high) {
        float nearest = 1e9f;
        for (std::size_t i = 1; i < walk.size(); ++i)
            for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
                const glm::vec3 at = glm::mix(walk[i - 1], walk[i], t);
                const glm::vec2 inside =
                    glm::clamp(glm::vec2(at.x, at.z), glm::vec2(low.x, low.z), glm::vec2(high.x, high.z));
                nearest = std::min(nearest, glm::distance(inside, glm::vec2(at.x, at.z)));
            }
        return nearest;
    }

    /// Whether the walk from `start` reaches some free floor of the room whose floor slab is `middle` by `size`
    /// (the middle may hold a table, whose top is on the mesh but out of a walker's step).
    bool Reachable(const glm::vec3& start, const glm::vec3& middle, const glm::vec3& size) {
        for (float x = -0.4f; x <= 0.4f; x += 0.2f)
            for (float z = -0.4f; z <= 0.4f; z += 0.2f) {
                const glm::vec3 probe = middle + glm::vec3(x * size.x, 0.0f, z * size.z);
                glm::vec3 free;
                std::vector<glm::vec3> corners;
                if (!navigation->FindNearestPoint(probe, free) || std::abs(free.y - middle.y) > 0.3f ||
                    std::abs(free.x - middle.x) > size.x / 2 || std::abs(free.z - middle.z) > size.z / 2)
                    continue;
                if (navigation->CalculatePath(start, free, corners) && glm::distance(corners.back(), free) < 0.3f)
                    return true;
            }
        return false;
    }

    TestWorld world;
    NavigationWorld* navigation = nullptr;
};

} // namespace

// Every body sets off a level's trigger, the stranger's look-around sphere too: a trigger within its reach of the
// walk would end the game at the exit or save while the player is far away.
TEST_F(LevelLayout, TheStrangersWalkKeepsItsLookAroundSphereOutOfEveryTrigger) {
    ASSERT_TRUE(world.LoadSceneNow("Room_2"));
    ASSERT_TRUE(navigation->hasNavMesh());
    auto* patrol = world.FindObjectOfType<BotAI::BotPatrolPoints>();
    auto* tracking = world.FindObjectOfType<BotAI::Tracking>();
    ASSERT_TRUE(patrol && tracking);
    ASSERT_GE(patrol->PatrolPoints.size(), 2u);
    const std::vector<glm::vec3> walk = Walk(patrol->PatrolPoints);
    ASSERT_GE(walk.size(), 2u);

    int triggers = 0;
    for (BoxCollider* box : world.FindObjectsOfType<BoxCollider>()) {
        GameObject& owner = box->gameObject();
        if (!box->isTrigger() ||
            !(owner.GetComponent<TriggerEnterEvent>() || owner.GetComponent<Logic::SaveProgressTrigger>()))
            continue;
        ++triggers;
        const glm::vec3 middle = owner.transform().position() + box->center();
        const float clearance = Nearest(walk, middle - box->size() * 0.5f, middle + box->size() * 0.5f);
        EXPECT_GT(clearance, tracking->SphereRadius + 0.2f) << owner.name() << " is within reach of the walk";
    }
    EXPECT_GE(triggers, 3) << "the exit, the checkpoint and the key check";
}

// Every room can be walked into from the start: no wall, prop or furniture closes a doorway. A floor slab of the
// building (a drawn box under a root object, named "...Floor...") is a room; doors do not stop the walk, as their
// leaves swing.
TEST_F(LevelLayout, EveryRoomOfBothLevelsCanBeWalkedIntoFromTheStart) {
    for (const char* level : {"Room_1", "Room_2"}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(world.LoadSceneNow(level));
        ASSERT_TRUE(navigation->hasNavMesh());
        const glm::vec3 start = GameObject::FindWithTag("InitialPoint")->transform().position();
        int rooms = 0;
        for (BoxCollider* box : world.FindObjectsOfType<BoxCollider>()) {
            const std::string& name = box->gameObject().name();
            const Transform* building = box->gameObject().transform().parent();
            if (name.find("Floor") == std::string::npos || !building || building->parent() ||
                !box->gameObject().GetComponent<MeshRenderer>())
                continue;
            ++rooms;
            const Transform& floor = box->gameObject().transform();
            EXPECT_TRUE(Reachable(start, floor.position(), floor.localScale())) << name << " is out of reach";
        }
        EXPECT_GE(rooms, 5);
    }
}
