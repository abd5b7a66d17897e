#pragma once

#include "GameTypes.h"
#include "Infrastructure/Factory/GameFactory.h"
#include "Infrastructure/Services/AssetProvider.h"
#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/FirstPersonController.h"
#include "Player/PlayerHeightController.h"
#include "Player/PlayerInputState.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/Instantiate.h"
#include "data/JsonDocument.h"
#include "data/Resources.h"
#include "data/SceneFiles.h"
#include "data/Template.h"
#include "data/TypeRegistry.h"
#include "input/InputActionAsset.h"
#include "input/InputSystem.h"
#include "input/PlayerInput.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "physics/LayerMask.h"
#include "platform/InputInstaller.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "ui/Canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

/// A fresh world with the game's types, the real assets (input actions, layers) and real physics; `LoadRoom` builds
/// a scene file from tests/fixtures/player: by default a large floor on "Ground", the start marker and a player
/// standing at the origin (1.8 m capsule of radius 0.4, camera pivot at 1.8 m, crouching to 1.0 m).
class PlayerWorld : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    PlayerWorld() {
        RegisterGameTypes(Engine::TypeRegistry::Instance());
        Engine::AssetDatabase::SetRoot(QR_ASSETS_DIR);
    }
    ~PlayerWorld() override { Engine::AssetDatabase::Clear(); }

    /// The services the player template's interface takes from the registry, as start-up registers them: the
    /// factory (which knows no player yet), an empty inventory, notes and quests.
    static void RegisterPlayerServices() {
        using namespace Infrastructure;
        auto& services = Services::ServiceLocator::Container();
        auto assets = std::make_shared<Services::AssetProvider>();
        services.RegisterService<Services::IAssetProvider>(assets);
        services.RegisterService<Factory::IGameFactory>(std::make_shared<Factory::GameFactory>(*assets));
        services.RegisterService<Services::PlayerInventory>(std::make_shared<Services::PlayerInventory>(nullptr));
        services.RegisterService<Services::NotesService>(std::make_shared<Services::NotesService>(nullptr));
        services.RegisterService<Services::QuestService>(std::make_shared<Services::QuestService>(nullptr));
    }

    /// Builds the scene file as the scene "Room"; false (with a failure) if it does not load.
    bool LoadScene(const std::string& fixture) {
        std::string error;
        const std::filesystem::path file = std::filesystem::path(QR_FIXTURES_DIR) / "player" / fixture;
        std::shared_ptr<const Engine::JsonDocument> document = Engine::JsonDocument::Load(file, "scenes/Room", error);
        EXPECT_TRUE(document) << error;
        if (!document)
            return false;
        world.SetSceneBuilder([document](Engine::Scene& scene) { return Engine::SceneFiles::Build(scene, *document); });
        const bool loaded = world.LoadSceneNow("Room");
        EXPECT_TRUE(loaded) << fixture << " does not load";
        return loaded;
    }

    /// The scene with its player, whose parts the fields below point to.
    bool LoadRoom(const std::string& fixture = "Room.json") {
        if (!LoadScene(fixture))
            return false;
        auto* found = world.FindObjectOfType<Player::FirstPersonController>();
        return TakePlayer(found ? &found->gameObject() : nullptr);
    }

    /// The game's own player template in a bare room on a 1920 × 1080 screen, with the services it takes from the
    /// registry as in the game.
    bool LoadPlayerTemplateInEmptyRoom() {
        RegisterPlayerServices();
        Engine::Canvas::SetScreenSize(1920, 1080);
        if (!LoadScene("EmptyRoom.json"))
            return false;
        Engine::Template* prefab = Engine::Resources::Load("PlayerFPC");
        EXPECT_TRUE(prefab) << "no player template";
        return prefab && TakePlayer(Engine::Instantiate(*prefab));
    }

    bool TakePlayer(Engine::GameObject* object) {
        player = object;
        EXPECT_TRUE(player) << "no player";
        if (!player)
            return false;
        controller = player->GetComponent<Player::FirstPersonController>();
        capsule = player->GetComponent<Engine::CharacterController>();
        input = player->GetComponent<Player::PlayerInputState>();
        playerInput = player->GetComponent<Engine::PlayerInput>();
        height = player->GetComponent<Player::PlayerHeightController>();
        cameraRoot = player->transform().Find("PlayerCameraRoot");
        const bool complete = controller && capsule && input && playerInput && height && cameraRoot;
        EXPECT_TRUE(complete) << "the player lacks a part";
        return complete;
    }

    void Tick(int frames = 1, double seconds = FRAME) {
        for (int i = 0; i < frames; ++i)
            world.Tick(seconds);
    }

    /// A box collider on the ground layers (walls, steps), given by its lower-centre point.
    Engine::BoxCollider& Box(const std::string& name, const glm::vec3& bottomCentre, const glm::vec3& size) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.SetLayer(Engine::LayerMask::NameToLayer("Ground"));
        object.transform().SetPosition(bottomCentre + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    /// Lets the player settle on the floor (it starts a skin width above it and falls into contact).
    void Settle() { Tick(10); }

    glm::vec3 Feet() const { return player->transform().position(); }
    float HorizontalSpeed() const {
        const glm::vec3 velocity = capsule->velocity();
        return glm::length(glm::vec2(velocity.x, velocity.z));
    }
    /// The body's yaw and the camera pivot's pitch, in degrees from -180 to 180.
    float Yaw() const { return Signed(player->transform().eulerAngles().y); }
    float Pitch() const { return Signed(cameraRoot->localEulerAngles().x); }
    static float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

    LogCapture log;
    TestWorld world;
    Engine::InputSystem& inputSystem{*world.Find<Engine::InputSystem>()};
    Engine::GameObject* player = nullptr;
    Player::FirstPersonController* controller = nullptr;
    Engine::CharacterController* capsule = nullptr;
    Player::PlayerInputState* input = nullptr;
    Engine::PlayerInput* playerInput = nullptr;
    Player::PlayerHeightController* height = nullptr;
    Engine::Transform* cameraRoot = nullptr;
};
