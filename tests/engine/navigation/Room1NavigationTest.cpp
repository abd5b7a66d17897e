/*
 * Loads Room_1 with the project's own assets and checks that a path from its start to its exit
 * passes through the openings of two closed doors. The fixture prepares settings, types, scene
 * loading and navigation before the test loads the scene; the test then looks objects up by name
 * and examines the path one segment at a time.
 */
#include "GameTypes.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/ProjectSettings.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "navigation/InstallNavigation.h"
#include "navigation/NavigationTypes.h"
#include "navigation/NavigationWorld.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Engine;

namespace {

/// The first level as the game loads it from its file, with the project's navigation settings.
class Room1Navigation : public ::testing::Test {
protected:
    Room1Navigation() {
        // The root is set first, so that the reload reads the settings of this asset folder.
        AssetDatabase::SetRoot(QR_ASSETS_DIR);
        ProjectSettings::Reload();
        RegisterGameTypes(TypeRegistry::Instance());
        RegisterNavigationTypes(TypeRegistry::Instance());
        SceneFiles::Install(world);
        navigation = &InstallNavigation(world);
    }

    ~Room1Navigation() override { ProjectSettings::Reload(); }

    glm::vec3 PositionOf(const std::string& name) {
        // Looks at root objects only and takes the first match. A missing name records a failure
        // and yields the origin, so the test runs on.
        for (const auto& root : world.activeScene().rootObjects())
            if (root->name() == name)
                return root->transform().position();
        ADD_FAILURE() << "Room_1 has no object named " << name;
        return glm::vec3(0.0f);
    }

    TestWorld world;
    NavigationWorld* navigation = nullptr;
};

} // namespace

TEST_F(Room1Navigation, AWalkFromTheStartReachesTheExitThroughBothClosedDoors) {
    ASSERT_TRUE(world.LoadSceneNow("Room_1"));
    ASSERT_TRUE(navigation->hasNavMesh());
    const glm::vec3 start = PositionOf("InitialPoint");
    const glm::vec3 exit = PositionOf("LevelExit");
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(navigation->CalculatePath(start, exit, corners));
    // Height is left out, so the exit object may stand above or below the path's end.
    EXPECT_LT(glm::distance(glm::vec2(corners.back().x, corners.back().z), glm::vec2(exit.x, exit.z)), 0.5f);

    // Each door stands closed in its doorway; the path goes through the doorway, where the door is.
    for (const char* doorName : {"Door", "LockedDoor"}) {
        SCOPED_TRACE(doorName);
        const glm::vec3 door = PositionOf(doorName);
        bool crossed = false;
        for (std::size_t i = 1; i < corners.size(); ++i) {
            const glm::vec3 a = corners[i - 1], b = corners[i];
            // A positive product means both ends lie on the same side of the door's z plane.
            if ((a.z - door.z) * (b.z - door.z) > 0.0f)
                continue;
            // Interpolates x where the segment meets the plane: from (0, 2) to (2, 6) in x and z,
            // a door at z = 3 gives x = 0.5.
            const float x = a.x + (b.x - a.x) * (door.z - a.z) / (b.z - a.z);
            crossed = x > door.x && x < door.x + 1.4f; // the door's leaf spans its 1.4 m doorway from its hinge
        }
        EXPECT_TRUE(crossed);
    }
}
