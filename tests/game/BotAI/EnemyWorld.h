#pragma once

#include "engine/navigation/NavigationFixture.h"

#include "BotAI/AttackStrategy.h"
#include "BotAI/BotStrategy.h"
#include "BotAI/BotVision.h"
#include "BotAI/FollowingStrategy.h"
#include "GameTypes.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/GameFactory.h"
#include "Infrastructure/Services/AssetProvider.h"
#include "Infrastructure/Services/ComplexityService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/FootstepSoundPlayer.h"
#include "Player/PlayerDie.h"
#include "audio/AudioSource.h"
#include "core/Time.h"
#include "data/JsonDocument.h"
#include "data/SceneFiles.h"
#include "data/Trace.h"
#include "data/TypeRegistry.h"

#include <memory>
#include <string>
#include <vector>

/// A 40 × 40 m floor with a real navigation mesh, a player standing still (1.8 m capsule, a step source, the death
/// hook), a music player, the factory and a difficulty, and enemies built from scene data like a level's. Every trace
/// line is recorded. The enemy's eye is 1.6 m up and the view angle is measured to the player's feet, so a chase
/// stops 1.5 m short, where the player's feet are still inside the cone. Difficulty: walking 2 m/s, running 3 m/s, view
/// 60° and 10 m, hearing 10 m, cool-down 5 s.
class EnemyWorld : public NavigationFixture {
protected:
    struct Line {
        std::string event;
        std::string json;
    };

    EnemyWorld() {
        RegisterGameTypes(Engine::TypeRegistry::Instance());
        using namespace Infrastructure;
        auto& services = Services::ServiceLocator::Container();
        _assets = std::make_shared<Services::AssetProvider>();
        services.RegisterService<Services::IAssetProvider>(_assets);
        factory = std::make_shared<Factory::GameFactory>(*_assets);
        services.RegisterService<Factory::IGameFactory>(factory);
        complexity = std::make_shared<Services::ComplexityService>();
        complexity->CurrentComplexityLevel = std::make_shared<StaticData::ComplexityData>();
        StaticData::ComplexityData& level = *complexity->CurrentComplexityLevel;
        level.WalkingSpeed = 2.0f;
        level.RunningSpeed = 3.0f;
        level.LookingAngle = 60.0f;
        level.LookingDistance = 10.0f;
        level.HearingRadius = 10.0f;
        level.CooldownTime = 5.0f;
        services.RegisterService<Services::ComplexityService>(complexity);
        _traceToken = Engine::Trace::written().Add([this](std::string_view event, std::string_view json) {
            lines.push_back({std::string(event), std::string(json)});
        });
        world.SetSceneBuilder([this](Engine::Scene& scene) { return Engine::SceneFiles::Build(scene, *_document); });
    }

    ~EnemyWorld() override {
        Engine::Trace::written().Remove(_traceToken);
        Infrastructure::Services::ServiceLocator::ShutDown();
        Engine::Time::SetTimeScale(1.0f);
        BotAI::AttackStrategy::Reset();
    }

    /// One enemy's scene objects: standing at its first patrol point, eye and ear 1.6 m up, the patrol route given by
    /// object ids. `extra` is added to the controller's fields.
    static std::string Enemy(const std::string& id, const std::vector<std::string>& points,
                             const std::string& extra = "", float yaw = 0.0f) {
        std::string route;
        for (const std::string& point : points)
            route += (route.empty() ? "\"#" : ", \"#") + point + "\"";
        return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "layer": "Enemy", "rotation": [0, )" +
               std::to_string(yaw) + R"(, 0], "components": [
              {"type": "NavMeshAgent", "speed": 2, "acceleration": 20, "angularSpeed": 720},
              {"type": "AudioSource", "playOnAwake": false},
              {"type": "BotAnimator"},
              {"type": "BotAudio", "_botAudioSource": "#)" +
               id + R"(/AudioSource", "_stepAudioSource": "#)" + id +
               R"(Feet/AudioSource", "_patrolClips": ["audio/footstep_1.wav"], "_angryClips": ["audio/footstep_2.wav"],
               "_catchPlayerClip": "audio/door_close.wav", "_stepClips": ["audio/footstep_3.wav"]},
              {"type": "BotStrategy", "PatrolPoints": [)" +
               route + R"(], "_lookAroundTime": 1,
               "_followingStoppingDistance": 0.5, "_playerFollowingStoppingDistance": 1.5,
               "_botVision": "#)" +
               id + R"(Eye/BotVision", "_botHearing": "#)" + id + R"(Ear/BotHearing",
               "_navMesh": "#)" +
               id + R"(/NavMeshAgent", "_botAnimator": "#)" + id + R"(/BotAnimator",
               "_botAudio": "#)" +
               id + R"(/BotAudio")" + extra + R"(}],
            "children": [
              {"id": ")" +
               id + R"(Eye", "name": ")" + id + R"(Eye", "position": [0, 1.6, 0],
               "components": [{"type": "BotVision", "MinRange": 1, "LMask": ["Default", "Ground", "Player"]}]},
              {"id": ")" +
               id + R"(Ear", "name": ")" + id +
               R"(Ear", "position": [0, 1.6, 0], "components": [{"type": "BotHearing"}]},
              {"id": ")" +
               id + R"(Feet", "name": ")" + id +
               R"(Feet", "components": [{"type": "AudioSource", "playOnAwake": false}]}
            ]})";
    }

    static std::string Point(const std::string& id, const glm::vec3& at) {
        return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": [)" + std::to_string(at.x) + ", " +
               std::to_string(at.y) + ", " + std::to_string(at.z) + "]}";
    }

    /// Loads the floor, the player at `playerAt`, the music and `objects` (comma-separated scene objects), hands the
    /// factory the player and the music, and lets every enemy read the level as a level load does.
    void Build(const glm::vec3& playerAt, const std::string& objects) {
        const std::string text = R"({"objects": [
            {"id": "floor", "name": "Floor", "layer": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
            {"id": "player", "name": "Player", "tag": "Player", "layer": "Player", "position": [)" +
                                 std::to_string(playerAt.x) + ", " + std::to_string(playerAt.y) + ", " +
                                 std::to_string(playerAt.z) + R"(], "components": [
              {"type": "CharacterController", "height": 1.8, "radius": 0.4, "center": [0, 0.9, 0]},
              {"type": "AudioSource", "volume": 1, "playOnAwake": false},
              {"type": "FootstepSoundPlayer", "_footstepAudioSource": "#player/AudioSource",
               "_footstepSounds": ["audio/footstep_1.wav", "audio/footstep_2.wav"], "_stepInterval": 1},
              {"type": "PlayerDie"}]},
            {"id": "music", "name": "Music", "components": [
              {"type": "AudioSource", "playOnAwake": false},
              {"type": "Music", "_music": "#music/AudioSource", "_calm": "audio/music_calm.ogg",
               "_dangerous": "audio/music_dangerous.ogg", "_menu": "audio/music_menu.ogg"}]},
            )" + objects + "]}";
        std::string error;
        _document = Engine::JsonDocument::Parse(text, "scenes/EnemyRoom", error);
        ASSERT_TRUE(_document) << error;
        ASSERT_TRUE(world.LoadSceneNow("EnemyRoom"));
        player = Named("Player");
        ASSERT_NE(player, nullptr);
        factory->SetPlayer(player);
        factory->SetMusic(Named("Music"));
        LoadLevel();
    }

    /// What the level state does after a load: every enemy takes the record.
    void LoadLevel() {
        Infrastructure::Data::PlayerProgress progress;
        for (BotAI::BotStrategy* enemy : world.FindObjectsOfType<BotAI::BotStrategy>())
            enemy->LoadProgress(progress);
    }

    /// The scene object of that name.
    Engine::GameObject* Named(const std::string& name) {
        for (Engine::Transform* transform : world.FindObjectsOfType<Engine::Transform>(true))
            if (transform->gameObject().name() == name)
                return &transform->gameObject();
        return nullptr;
    }

    BotAI::BotStrategy& Bot(const std::string& id) {
        Engine::GameObject* object = Named(id);
        EXPECT_NE(object, nullptr) << id;
        return *object->GetComponent<BotAI::BotStrategy>();
    }
    Engine::NavMeshAgent& AgentOf(const std::string& id) { return *Named(id)->GetComponent<Engine::NavMeshAgent>(); }
    Player::FootstepSoundPlayer& Steps() { return *player->GetComponent<Player::FootstepSoundPlayer>(); }
    Player::PlayerDie& Death() { return *player->GetComponent<Player::PlayerDie>(); }

    /// The name of the enemy's active strategy, as the trace writes it.
    std::string Active(const std::string& id) {
        BotAI::BotStrategy& bot = Bot(id);
        const char* names[] = {"patrol", "look_around", "chase", "attack"};
        for (int slot = 0; slot < 4; ++slot)
            if (bot.ActiveStrategy() == bot.Strategy(slot))
                return names[slot];
        return bot.ActiveStrategy() ? "hearing" : "none";
    }

    /// Ticks until `predicate` holds, at most `maxFrames`; the frames ticked, or -1 if it never held.
    template <typename Predicate> int TickUntil(Predicate predicate, int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Tick();
            if (predicate())
                return frame;
        }
        return -1;
    }

    /// One frame, then whatever the test notes after each frame.
    void Tick() {
        world.Tick(FRAME);
        AfterTick();
    }
    virtual void AfterTick() {}

    int Count(const std::string& event) const {
        int count = 0;
        for (const Line& line : lines)
            count += line.event == event ? 1 : 0;
        return count;
    }
    /// The strategies the trace reports, in order.
    std::vector<std::string> Strategies(const std::string& enemy) const {
        std::vector<std::string> found;
        for (const Line& line : lines) {
            if (line.event != "enemy_strategy" || line.json.find("\"enemy\":\"" + enemy + "\"") == std::string::npos)
                continue;
            const auto at = line.json.find("\"strategy\":\"") + 12;
            found.push_back(line.json.substr(at, line.json.find('"', at) - at));
        }
        return found;
    }

    std::shared_ptr<Infrastructure::Factory::GameFactory> factory;
    std::shared_ptr<Infrastructure::Services::ComplexityService> complexity;
    Engine::GameObject* player = nullptr;
    std::vector<Line> lines;

private:
    std::shared_ptr<Infrastructure::Services::AssetProvider> _assets;
    std::shared_ptr<const Engine::JsonDocument> _document;
    Engine::ListenerToken _traceToken = 0;
};
