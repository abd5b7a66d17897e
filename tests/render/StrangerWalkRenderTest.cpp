#include "RenderScene.h"

#include "animation/AnimationTypes.h"
#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "animation/MultiAimConstraint.h"
#include "animation/RigBuilder.h"
#include "data/EngineTypes.h"
#include "data/ModelAsset.h"
#include "data/ModelNodes.h"
#include "data/ProjectSettings.h"
#include "data/TypeRegistry.h"
#include "navigation/InstallNavigation.h"
#include "navigation/NavMeshAgent.h"
#include "navigation/NavigationWorld.h"
#include "physics/BoxCollider.h"
#include "render/RenderTypes.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

using namespace Engine;

namespace {

/// A small level built in code and drawn in a real window: a floor, a wall across the middle, and the stranger
/// walking round it on the navigation mesh, its head turned towards a marker beside the way.
class StrangerWalk : public RenderScene {
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr float WALK_SPEED = 1.4f;

    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Instance());
        RegisterAnimationTypes(TypeRegistry::Instance());
        RegisterRenderTypes(TypeRegistry::Instance());
        RenderScene::SetUp();
        AssetDatabase::Clear();
        // The mesh is made from the project's layers, read from the game's own settings.
        ProjectSettings::Reload();
        navigation = world.Find<NavigationWorld>();
        if (!navigation)
            navigation = &InstallNavigation(world);
        folder = std::filesystem::temp_directory_path() / ("quietrooms-stranger-walk-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }

    void TearDown() override {
        RenderScene::TearDown();
        AssetDatabase::Clear();
        ProjectSettings::Reload();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    /// A solid box on the Default layer (which carries the navigation mesh), drawn in `color`. The collider is
    /// sized in metres; the drawn unit box below it is scaled to match.
    void SolidBox(const std::string& name, const glm::vec3& position, const glm::vec3& size, const glm::vec4& color) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        MeshRenderer& mesh = MakeMesh("box", position, color, size);
        mesh.gameObject().transform().SetParent(&object.transform(), true);
    }

    /// The stranger as a level places it, plus the rig that turns its head to `marker`. The head bone exists only
    /// once the model's nodes are built, so the constraint is wired after that.
    void MakeStranger(const glm::vec3& feet, Transform& marker) {
        GameObject& object = GameObject::Create("Stranger");
        object.transform().SetPosition(feet);
        auto& nodes = object.AddComponent<ModelNodes>();
        nodes.model = AssetDatabase::Load<ModelAsset>("models/stranger.glb");
        ASSERT_NE(nodes.model, nullptr);
        nodes.Build();
        animator = &object.AddComponent<Animator>();
        animator->controller = AssetDatabase::Load<AnimatorController>("animators/Stranger.json");
        ASSERT_NE(animator->controller, nullptr);
        agent = &object.AddComponent<NavMeshAgent>();
        agent->SetSpeed(WALK_SPEED);
        GameObject* bone = nodes.NodeObject(nodes.model->FindNode("Head"));
        ASSERT_NE(bone, nullptr);
        head = &bone->transform();
        GameObject& aim = GameObject::Create("HeadAim");
        aim.transform().SetParent(&object.transform(), false);
        auto& constraint = aim.AddComponent<MultiAimConstraint>();
        constraint.constrainedObject = Ref<Transform>(head);
        constraint.SetSourceObjects({{Ref<Transform>(&marker), 1.0f}});
        object.AddComponent<RigBuilder>();
    }

    /// One frame of the world, with the animator fed from the agent as the enemy's animator is.
    void Tick() {
        const float speed = glm::length(glm::vec2(agent->velocity().x, agent->velocity().z));
        animator->SetBool("IsMoving", speed > 0.1f);
        animator->SetFloat("Speed", speed);
        world.Tick(FRAME);
    }

    /// Pixels that changed by more than a little within [x0, x1) × [y0, y1), y from the top.
    static int PixelsThatDiffer(const Bitmap& a, const Bitmap& b, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, a.height()); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, a.width()); ++x) {
                const glm::ivec3 d = glm::abs(glm::ivec3(a.At(x, y)) - glm::ivec3(b.At(x, y)));
                count += d.r + d.g + d.b > 60 ? 1 : 0;
            }
        return count;
    }

    /// Farthest any corner of `path` lies from the straight line between its ends, on the ground.
    static float FarthestFromStraight(const std::vector<glm::vec3>& path) {
        const glm::vec2 from(path.front().x, path.front().z), to(path.back().x, path.back().z);
        const glm::vec2 along = glm::normalize(to - from);
        float farthest = 0.0f;
        for (const glm::vec3& corner : path) {
            const glm::vec2 offset = glm::vec2(corner.x, corner.z) - from;
            farthest = std::max(farthest, std::abs(offset.x * along.y - offset.y * along.x));
        }
        return farthest;
    }

    /// Keeps a picture for a look when QR_KEEP_PICTURES names a folder; it is written to the temp folder anyway.
    std::filesystem::path Save(const Bitmap& picture, const std::string& name) {
        std::string error;
        const std::filesystem::path file = folder / name;
        EXPECT_TRUE(picture.SavePng(file, error)) << error;
        if (const char* keep = std::getenv("QR_KEEP_PICTURES")) {
            std::error_code failed;
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing, failed);
            EXPECT_FALSE(failed) << failed.message();
        }
        return file;
    }

    NavigationWorld* navigation = nullptr;
    Animator* animator = nullptr;
    NavMeshAgent* agent = nullptr;
    Transform* head = nullptr;
    std::filesystem::path folder;
};

} // namespace

TEST_F(StrangerWalk, TheStrangerWalksRoundTheWallLookingAtTheMarker) {
    // The wall runs along z = 0 from x = -5 to x = 1, so the way from z = -3 to z = 3 goes round its right end.
    SolidBox("Floor", {0, -0.5f, 0}, {20, 1, 20}, {0.55f, 0.55f, 0.6f, 1});
    SolidBox("Wall", {-2, 1, 0}, {6, 2, 0.4f}, {0.7f, 0.4f, 0.3f, 1});
    Transform& marker = GameObject::Create("Marker").transform();
    marker.SetPosition({3.5f, 1.7f, 0});
    MakeMesh("box", marker.position(), {0.9f, 0.9f, 0.1f, 1}, glm::vec3(0.2f));
    Camera& camera = MakeCamera({6, 6, -7}, {0, 0.5f, 0});
    MakeLight({3, 4, -4}, 3.0f, 20.0f);
    MakeStranger({0, 0, -3}, marker);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(navigation->Rebuild());
    ASSERT_TRUE(agent->Warp({0, 0, -3}));
    const Bitmap before = Draw();

    const glm::vec3 goal(0, 0, 3);
    ASSERT_TRUE(agent->SetDestination(goal));
    int frames = 0;
    while (agent->pathPending() && frames++ < 60)
        Tick();
    ASSERT_TRUE(agent->hasPath());
    const std::vector<glm::vec3> path = agent->PathCorners();
    const float firstRemaining = agent->remainingDistance();
    ASSERT_GE(path.size(), 3u) << "corners between the start and the goal";
    EXPECT_GT(FarthestFromStraight(path), 1.0f) << "the path leaves the straight line through the wall";
    EXPECT_GT(firstRemaining, glm::distance(glm::vec3(0, 0, -3), goal) + 0.3f) << "longer than straight through";

    // Halfway: the stranger reaches the wall's line at its end.
    while (agent->transform().position().z < 0.0f && frames++ < 60 * 20)
        Tick();
    const glm::vec3 feet = agent->transform().position();
    ASSERT_GE(feet.z, 0.0f) << "the stranger got round the wall in time";
    EXPECT_GT(feet.x, 1.0f) << "round the wall's end, not through it";
    EXPECT_LT(agent->remainingDistance(), firstRemaining - 2.0f);
    EXPECT_TRUE(agent->hasPath()) << "still on the way";
    EXPECT_TRUE(animator->IsInState("Walk")) << animator->currentStateName();

    const glm::vec3 toMarker = glm::normalize(marker.position() - head->position());
    EXPECT_LT(glm::degrees(std::acos(std::clamp(glm::dot(head->forward(), toMarker), -1.0f, 1.0f))), 5.0f)
        << "the head looks at the marker";

    const Bitmap walking = Draw();
    const std::filesystem::path file = Save(walking, "stranger-walk.png");
    Save(before, "stranger-before-walk.png");
    EXPECT_TRUE(std::filesystem::is_regular_file(file));

    // The stranger's part of the screen, from its feet to above its head, as wide as it is tall.
    const glm::vec2 size(WIDTH, HEIGHT);
    const glm::vec3 low = camera.WorldToScreenPoint(feet, size);
    const glm::vec3 high = camera.WorldToScreenPoint(feet + glm::vec3(0, 2, 0), size);
    const int tall = static_cast<int>(std::abs(high.y - low.y));
    ASSERT_GT(tall, 20) << "the stranger is in view";
    const int x0 = static_cast<int>(low.x) - tall / 2, x1 = static_cast<int>(low.x) + tall / 2;
    const int y0 = HEIGHT - static_cast<int>(std::max(low.y, high.y)),
              y1 = HEIGHT - static_cast<int>(std::min(low.y, high.y));
    EXPECT_GT(PixelsThatDiffer(before, walking, x0, y0, x1, y1), tall * tall / 20)
        << "the stranger is drawn where it walked to";
}
