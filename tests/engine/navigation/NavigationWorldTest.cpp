/*
 * Checks navigation from the colliders to the walking agent. Boxes on the navigation layers are
 * gathered into geometry, a mesh is built from it, and paths and agents use that mesh. The tests
 * cover which colliders count, the trigger events of a walking agent, the mesh each loaded scene
 * gets, and settings and agents read from files. NavigationFixture supplies the world, the boxes
 * and the frame loop; tests that need other modules create a second world.
 */
#include "engine/navigation/NavigationFixture.h"
#include "support/TestWorld.h"

#include "core/Behaviour.h"
#include "core/Scene.h"
#include "data/EngineTypes.h"
#include "data/JsonDocument.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "navigation/InstallNavigation.h"
#include "navigation/NavMeshGeometry.h"
#include "navigation/NavigationTypes.h"
#include "physics/PhysicsTypes.h"
#include "physics/SphereCollider.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

/// Writes "<object>: enter <other object>" / "<object>: exit <other object>".
class AgentTriggerLog : public Behaviour {
public:
    // The list is shared, so several of these components can write into one log that the test
    // still holds.
    explicit AgentTriggerLog(std::shared_ptr<Calls> calls) : _calls(std::move(calls)) {}
    void OnTriggerEnter(Collider& other) override { Record("enter", other); }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }

private:
    void Record(const char* what, Collider& other) {
        _calls->push_back(gameObject().name() + ": " + what + " " + other.gameObject().name());
    }
    std::shared_ptr<Calls> _calls;
};

class Navigation : public NavigationFixture {
protected:
    /// A wall across the floor at z = 0 with a 1.4 m doorway at x = 0, closed by a door on `doorLayer`.
    void WallWithClosedDoor(int doorLayer) {
        // The floor runs from x = -10 to 10. The walls cover -10 to -0.7 and 0.7 to 10, so the
        // doorway is the only way across, and the door fills it from -0.68 to 0.68.
        Floor();
        Box("WallLeft", {-5.35f, 1.5f, 0}, {9.3f, 3, 0.2f});
        Box("WallRight", {5.35f, 1.5f, 0}, {9.3f, 3, 0.2f});
        Box("Door", {0, 1.1f, 0}, {1.36f, 2.18f, 0.08f}, doorLayer);
    }
};

} // namespace

TEST_F(Navigation, AClosedDoorOffTheNavigationLayersLeavesItsDoorwayOpen) {
    struct Case {
        const char* name;
        int doorLayer;
        bool through;
    };
    const Case cases[] = {{"door on Interactive", INTERACTIVE, true}, {"door on Ground", GROUND, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleOptions options;
        options.assetsRoot = QR_ASSETS_DIR;
        // The world comes without navigation of its own, so the one installed below, with default
        // settings, is the one under test.
        options.navigation = false;
        // A new world for each case keeps the walls and door of the first case out of the second.
        TestWorld fresh(options);
        navigation = &fresh.Install(std::make_unique<NavigationWorld>(fresh, NavigationSettings{}));
        WallWithClosedDoor(c.doorLayer);
        ASSERT_TRUE(navigation->Rebuild());
        std::vector<glm::vec3> corners;
        // Start and goal lie on opposite sides of the wall, so a path exists only if the doorway
        // is open in the mesh.
        EXPECT_EQ(navigation->CalculatePath({0, 0, -4}, {0, 0, 4}, corners), c.through);
        if (c.through) {
            EXPECT_EQ(corners.size(), 2u); // straight through the doorway
        }
    }
}

TEST_F(Navigation, OnlyStandingSolidCollidersOnTheNavigationLayersMakeTheMesh) {
    Floor();
    struct Case {
        const char* name;
        // A plain function pointer is enough, since none of the lambdas captures anything.
        void (*change)(BoxCollider&);
        bool counted;
    };
    const Case cases[] = {
        {"a plain box on Ground", [](BoxCollider&) {}, true},
        {"a trigger", [](BoxCollider& box) { box.SetIsTrigger(true); }, false},
        {"a kinematic box", [](BoxCollider& box) { box.SetKinematic(true); }, false},
        {"a box on the Player layer", [](BoxCollider& box) { box.gameObject().SetLayer(7); }, false},
        {"a disabled box", [](BoxCollider& box) { box.SetEnabled(false); }, false},
        {"a box on an inactive object", [](BoxCollider& box) { box.gameObject().SetActive(false); }, false},
        {"a box below an agent", [](BoxCollider& box) { box.gameObject().AddComponent<NavMeshAgent>(); }, false},
    };
    const std::uint32_t mask = navigation->settings().LayerMask();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider& box = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
        c.change(box);
        const NavMeshGeometry geometry = NavMeshGeometry::Gather(world, navigation->settings());
        // A box has 6 faces of 2 triangles, so the floor gives 12, and a crate that counts brings
        // the total to 24.
        EXPECT_EQ(geometry.triangleCount(), c.counted ? 24 : 12);
        // Removed at once, so that the next case again starts with only the floor.
        world.DestroyImmediate(box.gameObject());
    }
    EXPECT_NE(mask, 0u);
}

TEST_F(Navigation, WalkingAgentsReportTriggerEnterAndExit) {
    Floor();
    // A static trigger zone on the way, and a closed door on the way (solid, but off the navigation layers).
    auto calls = std::make_shared<Calls>();
    BoxCollider& zone = Box("Zone", {0, 1, -2}, {4, 2, 1});
    // Being a trigger keeps the zone out of the mesh although it is on the Ground layer, so the
    // way through it stays walkable.
    zone.SetIsTrigger(true);
    zone.gameObject().AddComponent<AgentTriggerLog>(calls);
    Box("Door", {0, 1.1f, 2}, {2, 2.2f, 0.1f}, INTERACTIVE);

    // The body is a solid capsule-sized box; the door feeler is a trigger sphere, as an enemy that opens doors has.
    NavMeshAgent& agent = Agent("Walker", {0, 0, -6});
    auto& body = agent.gameObject().AddComponent<BoxCollider>();
    // With its centre at 0.9, the box reaches from the agent's feet at 0 up to 1.8.
    body.SetSize({0.6f, 1.8f, 0.6f});
    body.SetCenter({0, 0.9f, 0});
    auto& feeler = agent.gameObject().AddComponent<SphereCollider>();
    feeler.SetIsTrigger(true);
    // Wider than the body, 0.6 against a half width of 0.3, so the feeler reaches the door first.
    feeler.SetRadius(0.6f);
    feeler.SetCenter({0, 1, 0});
    agent.gameObject().AddComponent<AgentTriggerLog>(calls);
    ASSERT_TRUE(agent.SetDestination({0, 0, 6}));
    WalkUntilArrived(agent);
    world.Tick(FRAME);

    auto count = [&](const std::string& entry) { return std::count(calls->begin(), calls->end(), entry); };
    // The zone is a trigger, so it reports the solid body as well as the feeler, which is a
    // trigger itself.
    EXPECT_EQ(count("Zone: enter Walker"), 2); // body and feeler, each once
    EXPECT_EQ(count("Zone: exit Walker"), 2);
    // Body and door are both solid, and such a pair raises no trigger event; that leaves a single
    // entry.
    EXPECT_EQ(count("Walker: enter Door"), 1); // the feeler touches the door
    EXPECT_EQ(count("Walker: exit Door"), 1);
    // The door stands at z = 2 and the goal is at z = 6, so a walker stopped by the door would
    // fail here.
    EXPECT_GT(Feet(agent).z, 5.5f); // the door did not stop the walk
}

TEST_F(Navigation, EachLoadedSceneGetsItsMeshAndALevelLoadedAgainSkipsTheBuild) {
    world.SetSceneBuilder([](Scene& scene) {
        auto floor = std::make_unique<GameObject>("Floor");
        floor->SetLayer(GROUND);
        // The scene's name picks the floor: Small reaches 5 m from the origin in x and z, Large 15
        // m.
        const float size = scene.name() == "Small" ? 10.0f : 30.0f;
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>().SetSize({size, 1, size});
        scene.AddRootObject(std::move(floor));
        auto enemy = std::make_unique<GameObject>("Enemy");
        // Placed half a metre above the floor, so the height check after loading shows that the
        // agent was set down on the mesh.
        enemy->transform().SetPosition({1, 0.5f, 1});
        enemy->AddComponent<NavMeshAgent>();
        scene.AddRootObject(std::move(enemy));
        return true;
    });
    ASSERT_TRUE(world.LoadSceneNow("Small"));
    // The mesh is there as soon as the load returns; the test asks for no rebuild.
    ASSERT_TRUE(navigation->hasNavMesh());
    const std::uint64_t small = navigation->meshHash();
    auto* enemy = world.FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->isOnNavMesh());
    EXPECT_NEAR(Feet(*enemy).y, 0.0f, 0.1f);
    glm::vec3 nearest;
    // The point (14, 0, 14) is outside the small floor. Finding nothing is fine, and so is a point
    // far away; the distance is only looked at when a point was found, because nearest is not set
    // before.
    EXPECT_FALSE(navigation->FindNearestPoint({14, 0, 14}, nearest) && Flat(nearest, {14, 0, 14}) < 1.0f);

    ASSERT_TRUE(world.LoadSceneNow("Large"));
    EXPECT_NE(navigation->meshHash(), small);
    // The same point lies within the large floor's 15 m, so a mesh left over from Small would fail
    // here.
    ASSERT_TRUE(navigation->FindNearestPoint({14, 0, 14}, nearest));
    EXPECT_LT(Flat(nearest, {14, 0, 14}), 1.0f);

    // Drops the messages of the first two loads, so the search below sees only those of the
    // repeated one.
    log.Clear();
    ASSERT_TRUE(world.LoadSceneNow("Small"));
    // The same level gives the same hash, and with no "built in" message in the log the mesh was
    // not built a second time.
    EXPECT_EQ(navigation->meshHash(), small);
    for (const LogCapture::Entry& entry : log.Messages())
        EXPECT_EQ(entry.text.find("built in"), std::string::npos) << entry.text;
    EXPECT_TRUE(world.FindObjectOfType<NavMeshAgent>()->isOnNavMesh());
}

TEST_F(Navigation, ASceneWithoutFloorHasNoMeshAndItsAgentsSaySo) {
    NavMeshAgent& agent = Agent("Walker", {0, 0, 0});
    EXPECT_FALSE(navigation->hasNavMesh());
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(log.HasWarning("no navigation mesh"));
    // Without a mesh the request is refused, and the frame after it leaves the agent exactly where
    // it was.
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    world.Tick(FRAME);
    EXPECT_EQ(Feet(agent), glm::vec3(0.0f));
}

TEST_F(Navigation, SettingsAreReadFromTheirFileAndBadValuesNamed) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("qr-navigation-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(file) << R"({"agentRadius": 0.5, "agentHeight": -1, "agentMaxSlope": "steep",
                               "layers": ["Ground", 3], "maxAgents": 8})";
    // The second argument is the name used in error messages, which is why they show
    // project/navigation.json and not the temporary path.
    const NavigationSettings settings = NavigationSettings::Load(file.string(), "project/navigation.json");
    std::filesystem::remove(file);
    EXPECT_FLOAT_EQ(settings.agentRadius, 0.5f);
    // A bad value falls back to its default and does not spoil the others. Comparing with a fresh
    // NavigationSettings keeps the default numbers out of the test.
    EXPECT_FLOAT_EQ(settings.agentHeight, NavigationSettings{}.agentHeight);
    EXPECT_FLOAT_EQ(settings.agentMaxSlope, NavigationSettings{}.agentMaxSlope);
    // Only the bad entry is dropped from the list: "Ground" stays, and the 3 is reported as
    // /layers/1.
    EXPECT_EQ(settings.layers, std::vector<std::string>{"Ground"});
    EXPECT_EQ(settings.maxAgents, 8);
    EXPECT_TRUE(log.HasError("project/navigation.json: /agentHeight"));
    EXPECT_TRUE(log.HasError("project/navigation.json: /agentMaxSlope"));
    EXPECT_TRUE(log.HasError("project/navigation.json: /layers/1"));

    // The project's own file is read without complaint.
    log.Clear();
    const NavigationSettings project = NavigationSettings::LoadProject();
    EXPECT_EQ(log.ErrorCount(), 0);
    // One bit per layer: bit 0 and bit 6 give 1 + 64 = 65.
    EXPECT_EQ(project.LayerMask(), (1u << 0) | (1u << GROUND));
}

TEST_F(Navigation, AgentsAreReadFromSceneFilesAndTheProjectsNavigationIsInstalled) {
    ModuleOptions options;
    options.assetsRoot = QR_ASSETS_DIR;
    TestWorld game(options);
    NavigationWorld& installed = InstallNavigation(game);
    // The installed module has to be the one that others find through the world.
    EXPECT_EQ(game.Find<NavigationWorld>(), &installed);
    EXPECT_EQ(installed.settings().layers, (std::vector<std::string>{"Default", "Ground"}));

    TypeRegistry& types = TypeRegistry::Instance();
    // The scene names BoxCollider and NavMeshAgent as text, so their types have to be known before
    // it is built.
    RegisterEngineTypes(types);
    RegisterPhysicsTypes(types);
    RegisterNavigationTypes(types);
    std::string error;
    auto document = JsonDocument::Parse(R"({"objects": [
        {"id": "floor", "name": "Floor", "layer": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"id": "enemy", "name": "Enemy", "layer": "Enemy", "position": [2, 1, 3],
         "components": [{"type": "NavMeshAgent", "speed": 1.5, "acceleration": 4, "angularSpeed": 200,
                         "stoppingDistance": 0.5, "autoBraking": false, "avoidanceQuality": 1, "isStopped": true}]}
    ]})",
                                        "scenes/Yard.json", error);
    ASSERT_NE(document, nullptr) << error;
    // Captured by reference, which works because the load below runs while the document is still
    // alive.
    game.SetSceneBuilder([&document](Scene& scene) { return SceneFiles::Build(scene, *document); });
    ASSERT_TRUE(game.LoadSceneNow("Yard"));
    // No error means that each field in the scene text was accepted, including the layers given by
    // name.
    EXPECT_EQ(log.ErrorCount(), 0);

    auto* agent = game.FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed(), 1.5f);
    EXPECT_FLOAT_EQ(agent->acceleration(), 4.0f);
    EXPECT_FLOAT_EQ(agent->angularSpeed(), 200.0f);
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), 0.5f);
    EXPECT_FALSE(agent->autoBraking());
    EXPECT_EQ(agent->avoidanceQuality(), 1);
    EXPECT_TRUE(agent->isStopped());
    // Put on the floor below where the level placed it.
    EXPECT_TRUE(agent->isOnNavMesh());
    // The file puts the agent at y = 1, while the floor's top is at -0.5 + 0.5 = 0. Only the
    // height may change; x and z stay within a centimetre.
    EXPECT_NEAR(Feet(*agent).y, 0.0f, 0.1f);
    EXPECT_LT(Flat(Feet(*agent), {2, 0, 3}), 0.01f);
}
