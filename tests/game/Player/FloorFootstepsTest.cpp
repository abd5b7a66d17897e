#include "game/Player/PlayerWorld.h"

#include "Player/FootstepSoundPlayer.h"
#include "Player/Footsteps.h"
#include "StaticData/FootstepSurface.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "data/Instantiate.h"
#include "data/ModelAsset.h"
#include "data/ModelMeshFilter.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "ui/Canvas.h"

#include <set>

using Engine::AudioClip;
using Infrastructure::Services::ServiceLocator;
using Player::FootstepSoundPlayer;

namespace {

/// One floor of the row: its name, its look, whether the look sits on a child of the collider's object (as a
/// model's mesh under its collider), and its layer.
struct Floor {
    const char* name;
    const char* material;
    bool lookOnChild = false;
    const char* layer = "Ground";
};

constexpr const char* SURFACES = "data/footstep_surfaces.json#surfaces";

AudioClip* Clip(const std::string& name) {
    return Engine::AssetDatabase::Load<AudioClip>("audio/" + name + ".wav");
}

/// The clips of one of the game's footstep sets, or the player's own two.
std::set<AudioClip*> Set(const std::string& surface) {
    if (surface == "own")
        return {Clip("footstep_1"), Clip("footstep_2")};
    std::set<AudioClip*> clips;
    for (int i = 1; i <= 4; ++i)
        clips.insert(Clip("step_" + surface + "_" + std::to_string(i)));
    return clips;
}

/// A row of floors 2 m wide along x, each with its own look, and a footstep player with the game's surface table
/// and its own two clips; the steps are walked by hand.
class FloorFootstepsTest : public PlayerWorld {
protected:
    static constexpr Floor FLOORS[] = {
        {"WoodFloor", "woodFloor"},
        {"OldFloor", "floor"},
        {"Tiles", "tiles"},
        {"Concrete", "concrete"},
        {"Rug", "fabric"},
        {"MetalGrate", "metal"},
        {"ModelTiles", "tiles", true},
        {"RaisedPanel", "concrete", false, "Interactive"},
    };

    void SetUp() override {
        std::string objects;
        float x = 0.0f;
        for (const Floor& floor : FLOORS) {
            const std::string look =
                R"({"type": "MeshRenderer", "mesh": "box", "material": "data/room_materials.json#)" +
                std::string(floor.material) + R"("})";
            objects += R"({"name": ")" + std::string(floor.name) + R"(", "layer": ")" + floor.layer +
                       R"(", "position": [)" + std::to_string(x) + R"(, -0.1, 0], "scale": [2, 0.2, 2], "components": [
                    {"type": "BoxCollider"})" +
                       (floor.lookOnChild ? "]" : ", " + look + "]") +
                       (floor.lookOnChild ? R"(, "children": [{"name": "Mesh", "components": [)" + look + "]}]" : "") +
                       "},\n";
            x += 2.0f;
        }
        const std::string text = R"({"objects": [)" + objects + R"(
            {"id": "steps", "name": "Steps", "components": [
                {"type": "AudioSource", "playOnAwake": false},
                {"type": "FootstepSoundPlayer", "_footstepAudioSource": "#steps/AudioSource",
                 "_footstepSounds": ["audio/footstep_1.wav", "audio/footstep_2.wav"], "_stepInterval": 1,
                 "_surfaces": ")" +
                                 std::string(SURFACES) + R"(", "_groundLayers": ["Default", "Ground"]}]}]})";
        std::string error;
        std::shared_ptr<const Engine::JsonDocument> document =
            Engine::JsonDocument::Parse(text, "scenes/Floors", error);
        ASSERT_TRUE(document) << error;
        world.SetSceneBuilder([document](Engine::Scene& scene) { return Engine::SceneFiles::Build(scene, *document); });
        ASSERT_TRUE(world.LoadSceneNow("Floors"));
        steps = world.FindObjectOfType<FootstepSoundPlayer>();
        ASSERT_TRUE(steps);
        steps->OnStepPlayed.Add([this] { heard.push_back(steps->FootstepSource()->clip()); });
        ASSERT_EQ(log.ErrorCount(), 0);
    }

    void StandOn(const char* floorName) {
        float x = 0.0f;
        for (const Floor& floor : FLOORS) {
            if (std::string(floor.name) == floorName)
                break;
            x += 2.0f;
        }
        steps->transform().SetPosition({x, 0.0f, 0.0f});
    }

    /// Walks until `count` more steps have sounded, at 4 m/s; the clips heard.
    std::vector<AudioClip*> Steps(int count) {
        heard.clear();
        for (int frame = 0; frame < 600 && static_cast<int>(heard.size()) < count; ++frame) {
            Tick();
            steps->ProgressStepCycle(4.0f);
        }
        EXPECT_EQ(static_cast<int>(heard.size()), count);
        return heard;
    }

    FootstepSoundPlayer* steps = nullptr;
    std::vector<AudioClip*> heard;
};

TEST_F(FloorFootstepsTest, EachStepSoundsLikeTheFloorUnderfoot) {
    struct Case {
        const char* floor;
        const char* set;
    };
    for (const Case& c :
         {Case{"WoodFloor", "wood"}, Case{"OldFloor", "wood"}, Case{"Tiles", "tiles"}, Case{"Concrete", "concrete"},
          Case{"Rug", "fabric"}, Case{"ModelTiles", "tiles"}, Case{"MetalGrate", "own"}, Case{"RaisedPanel", "own"}}) {
        SCOPED_TRACE(c.floor);
        StandOn(c.floor);
        const std::set<AudioClip*> expected = Set(c.set);
        for (AudioClip* clip : Steps(3))
            EXPECT_TRUE(expected.contains(clip))
                << (clip ? clip->name() : "no clip") << " is not a " << c.set << " step";
    }
    // Off every floor (jumping, falling) the steps are the player's own.
    steps->transform().SetPosition({100.0f, 0.0f, 0.0f});
    for (AudioClip* clip : Steps(2))
        EXPECT_TRUE(Set("own").contains(clip));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(FloorFootstepsTest, EachFloorKeepsItsOwnNoRepeatOrderAndTheOwnSetAwaitsUnchanged) {
    StandOn("MetalGrate");
    EXPECT_EQ(Steps(1), (std::vector<AudioClip*>{Clip("footstep_2")}));
    StandOn("Tiles");
    const std::vector<AudioClip*> tiles = Steps(12);
    for (std::size_t i = 1; i < tiles.size(); ++i)
        EXPECT_NE(tiles[i], tiles[i - 1]) << "step " << i;
    // The picks are random: every one comes from the tiles' set, though twelve need not reach all four clips.
    for (AudioClip* clip : tiles)
        EXPECT_TRUE(Set("tiles").contains(clip));
    // Back on a floor the table does not know, the own pair goes on where it stopped.
    StandOn("MetalGrate");
    EXPECT_EQ(Steps(2), (std::vector<AudioClip*>{Clip("footstep_1"), Clip("footstep_2")}));
}

TEST_F(FloorFootstepsTest, ALevelsStepsAreHeardWhereTheTableKnowsNoFloorAndTheTableWinsWhereItDoes) {
    steps->SetFootstepSounds({Clip("footstep_3"), Clip("footstep_4")});
    StandOn("MetalGrate");
    EXPECT_EQ(Steps(2), (std::vector<AudioClip*>{Clip("footstep_4"), Clip("footstep_3")}));
    StandOn("Rug");
    for (AudioClip* clip : Steps(2))
        EXPECT_TRUE(Set("fabric").contains(clip));
}

// A room made from a model: one collider over the model's node objects, walls and floor in one mesh of two
// materials. The floor's model material names the steps; the walls' is one the table does not know.
TEST_F(FloorFootstepsTest, OnAModelsFloorTheModelsMaterialNamesTheSteps) {
    Engine::ModelAsset room;
    room.materials.resize(2);
    room.materials[0].name = "plaster";
    room.materials[1].name = "concrete";
    room.meshes.resize(2);
    room.meshes[0].primitives.resize(1);
    room.meshes[0].primitives[0].material = 0;
    room.meshes[1].primitives.resize(2);
    room.meshes[1].primitives[0].material = 0;
    room.meshes[1].primitives[1].material = 1;
    Engine::BoxCollider& slab = Box("CellarModel", {0.0f, -0.2f, 20.0f}, {4.0f, 0.2f, 4.0f});
    for (int mesh : {0, 1}) {
        Engine::GameObject& node = Engine::GameObject::Create(mesh == 0 ? "Pipes" : "Room");
        node.SetParent(&slab.gameObject());
        auto& filter = node.AddComponent<Engine::ModelMeshFilter>();
        filter.model = &room;
        filter.mesh = mesh;
    }
    steps->transform().SetPosition({0.0f, 0.0f, 20.0f});
    for (AudioClip* clip : Steps(3))
        EXPECT_TRUE(Set("concrete").contains(clip)) << (clip ? clip->name() : "no clip");

    room.materials[1].name = "Unknown";
    for (AudioClip* clip : Steps(2))
        EXPECT_TRUE(Set("own").contains(clip)) << (clip ? clip->name() : "no clip");
}

TEST_F(FloorFootstepsTest, SurfaceUnderfootNamesTheTablesSurfaceOrNone) {
    const auto* table = Engine::AssetDatabase::Load<StaticData::FootstepSurfaceList>(SURFACES);
    ASSERT_TRUE(table);
    StandOn("Concrete");
    const StaticData::FootstepSurface* concrete = steps->SurfaceUnderfoot();
    ASSERT_TRUE(concrete);
    EXPECT_EQ(concrete,
              table->Find(Engine::AssetDatabase::Load<Engine::Material>("data/room_materials.json#concrete")));
    StandOn("MetalGrate");
    EXPECT_EQ(steps->SurfaceUnderfoot(), nullptr);
}

/// The real player template walking with the keyboard from a wooden floor onto a rug.
class PlayerFloorStepsTest : public PlayerWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadPlayerTemplateInEmptyRoom());
        steps = player->GetComponentInChildren<FootstepSoundPlayer>();
        ASSERT_TRUE(steps);
        steps->OnStepPlayed.Add([this] { heard.push_back({Feet().z, steps->FootstepSource()->clip()}); });
    }
    void TearDown() override { ServiceLocator::ShutDown(); }

    /// A floor slab with a look, its top 2 cm above the room's floor, from z0 to z1.
    void Slab(const std::string& name, float z0, float z1, const std::string& material) {
        Engine::BoxCollider& box = Box(name, {0.0f, -0.18f, (z0 + z1) * 0.5f}, {6.0f, 0.2f, z1 - z0});
        auto& look = box.gameObject().AddComponent<Engine::MeshRenderer>();
        look.SetMesh("box");
        look.SetSharedMaterial(Engine::AssetDatabase::Load<Engine::Material>("data/room_materials.json#" + material));
    }

    struct Heard {
        float z;
        AudioClip* clip;
    };
    FootstepSoundPlayer* steps = nullptr;
    std::vector<Heard> heard;
};

TEST_F(PlayerFloorStepsTest, WalkingFromBoardsOntoARugChangesTheSteps) {
    // The slabs lie a little above the room's plain floor, whose look the table does not know.
    Slab("Boards", -2.0f, 8.0f, "woodFloor");
    Slab("Rug", 8.0f, 30.0f, "fabric");
    player->transform().SetPosition({0.0f, 0.05f, 0.0f});
    Settle();
    inputSystem.QueueKey(Engine::Key::W, true);
    for (int frame = 0; frame < 600 && (heard.empty() || heard.back().z < 14.0f); ++frame)
        Tick();
    inputSystem.QueueKey(Engine::Key::W, false);
    ASSERT_GE(heard.size(), 6u);
    int onBoards = 0, onRug = 0;
    for (const Heard& step : heard) {
        SCOPED_TRACE(step.z);
        // Steps within a capsule's radius of the join may fall either side of it.
        if (step.z < 7.6f) {
            EXPECT_TRUE(Set("wood").contains(step.clip));
            ++onBoards;
        } else if (step.z > 8.4f) {
            EXPECT_TRUE(Set("fabric").contains(step.clip));
            ++onRug;
        }
    }
    EXPECT_GE(onBoards, 2);
    EXPECT_GE(onRug, 2);
    EXPECT_EQ(log.ErrorCount(), 0);
}

} // namespace
