#pragma once

#include "GameTypes.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/GameFactory.h"
#include "Infrastructure/Services/AssetProvider.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/InteractiveRay.h"
#include "StaticData/ItemList.h"
#include "UI/UsableInfoPanel.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/Instantiate.h"
#include "data/Resources.h"
#include "data/SceneFiles.h"
#include "data/Template.h"
#include "data/Trace.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizationDatabase.h"
#include "localization/LocalizationSettings.h"
#include "physics/LayerMask.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

/// The controller's side of aiming, as the first-person controller does it each frame: shoot the ray, then turn a
/// pending use request into a call of the binding.
class AimController : public Engine::MonoBehaviour {
public:
    std::unique_ptr<Player::InteractiveRay> ray;
    bool useRequested = false;

    void Update() override {
        ray->ShootRay();
        if (!useRequested)
            return;
        useRequested = false;
        if (ray->OnUse)
            ray->OnUse();
    }
};

/// A fresh world over an asset folder (the interaction fixtures unless told), with the game's types, the inventory
/// and the factory registered, a scene loaded by name, a player put together by the test (the fixture template
/// resources/Player by default) and a trace to read back. Ticks at 60 frames per second.
class InteractionWorld : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    /// The layers the ray tests: walls and usable objects.
    static inline const Engine::LayerMask AIM_LAYERS = (1 << 6) | (1 << 9);

    explicit InteractionWorld(std::filesystem::path assetRoot = QR_FIXTURES_DIR "/interaction",
                              std::string itemList = "data/items.json#list") {
        RegisterGameTypes(Engine::TypeRegistry::Instance());
        Engine::AssetDatabase::SetRoot(std::move(assetRoot));
        Engine::LocalizationDatabase::ClearCache();
        // Earlier tests may have left another language selected.
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"en"});
        Engine::Canvas::SetScreenSize(1920, 1080);
        world.SetSceneBuilder([](Engine::Scene& scene) { return Engine::SceneFiles::Build(scene); });

        using namespace Infrastructure;
        auto& services = Services::ServiceLocator::Container();
        auto assets = std::make_shared<Services::AssetProvider>();
        services.RegisterService<Services::IAssetProvider>(assets);
        factory = std::make_shared<Factory::GameFactory>(*assets);
        services.RegisterService<Factory::IGameFactory>(factory);
        auto* items = Engine::AssetDatabase::Load<StaticData::ItemList>(itemList);
        EXPECT_NE(items, nullptr) << itemList;
        inventory = std::make_shared<Services::PlayerInventory>(items);
        services.RegisterService<Services::PlayerInventory>(inventory);

        static int run = 0;
        _tracePath = std::filesystem::temp_directory_path() /
                     ("quietrooms-interaction-" + std::to_string(::getpid()) + "-" + std::to_string(++run) + ".jsonl");
        Engine::Trace::Open(_tracePath);
    }

    ~InteractionWorld() override {
        _world.reset();
        Engine::Trace::Close();
        std::filesystem::remove(_tracePath);
        Infrastructure::Services::ServiceLocator::ShutDown();
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"en"});
        Engine::LocalizationDatabase::ClearCache();
    }

    /// Replaces the level with the scene of that name; its objects are alive and started.
    void LoadScene(const std::string& name) { ASSERT_TRUE(world.LoadSceneNow(name)) << name; }

    /// The fixture player: a camera 1.6 m up with the inspection point before it, the aim panel and the
    /// inspection view's texts and buttons on a canvas.
    Engine::GameObject& SpawnPlayer() {
        Engine::Template* prefab = Engine::Resources::Load("Player");
        Engine::GameObject* made = prefab ? Engine::Instantiate(*prefab) : nullptr;
        if (!made)
            throw std::runtime_error("the fixture player does not build");
        Engine::GameObject& camera = Child(*made, "Camera");
        AttachPlayer(*made, camera, made->GetComponentInChildren<UI::UsableInfoPanel>(true));
        return *made;
    }

    /// A player put together from the game's own interface templates (the asset root must be the game's assets): the
    /// inspection view before the camera and the aim panel on a canvas. It stands at the level's start marker.
    Engine::GameObject& SpawnGamePlayer() {
        Engine::GameObject& made = Engine::GameObject::Create("Player");
        if (Engine::GameObject* start = Engine::GameObject::FindWithTag("InitialPoint"))
            made.transform().SetPositionAndRotation(start->transform().position(), start->transform().rotation());
        Engine::GameObject& eye = Engine::GameObject::Create("Camera");
        eye.SetParent(&made, false);
        eye.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        Engine::GameObject& hud = Engine::GameObject::Create("Hud");
        hud.SetParent(&made, false);
        auto& area = hud.AddComponent<Engine::RectTransform>();
        area.SetAnchorMin({0.0f, 0.0f});
        area.SetAnchorMax({1.0f, 1.0f});
        area.SetSizeDelta({0.0f, 0.0f});
        hud.AddComponent<Engine::Canvas>();
        hud.AddComponent<Engine::EventSystem>();
        for (const auto& [name, parent] : {std::pair{"ItemInspection", &eye}, std::pair{"UsableInfoPanel", &hud}}) {
            Engine::Template* prefab = Engine::Resources::Load(name);
            if (!prefab || !Engine::Instantiate(*prefab, &parent->transform()))
                throw std::runtime_error(std::string("the template ") + name + " does not build");
        }
        AttachPlayer(made, eye, made.GetComponentInChildren<UI::UsableInfoPanel>(true));
        return made;
    }

    /// Makes `made` the player, as the level state does, and gives it the controller's ray on `camera`.
    void AttachPlayer(Engine::GameObject& made, Engine::GameObject& camera, UI::UsableInfoPanel* panel) {
        player = &made;
        this->camera = &camera;
        world.DontDestroyOnLoad(made);
        factory->SetPlayer(&made);
        aim = &made.AddComponent<AimController>();
        aim->ray = std::make_unique<Player::InteractiveRay>(&camera, panel, AIM_LAYERS);
        world.RunPendingStarts();
    }

    /// What the level state does after a load: the inventory first, then every participant of the loaded scenes.
    void ReadProgress() {
        inventory->LoadProgress(progress);
        for (Engine::Component* component : world.FindObjectsOfType<Engine::Component>())
            if (auto* reader = dynamic_cast<Infrastructure::Services::ISavedProgress*>(component))
                reader->LoadProgress(progress);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Tick(FRAME);
    }
    void Seconds(double seconds) { Tick(static_cast<int>(seconds / FRAME + 0.5)); }

    /// Puts the camera at `from`, looking at `at`; the ray follows in the next frame.
    void Aim(const glm::vec3& from, const glm::vec3& at) {
        camera->transform().SetPosition(from);
        camera->transform().LookAt(at);
    }
    /// A use request, as the Use input makes it, handled in the next frame.
    void Use() {
        aim->useRequested = true;
        Tick();
    }
    bool Click(const std::string& buttonName) {
        Engine::EventSystem* events = Engine::EventSystem::current();
        return events && events->ClickByName(buttonName);
    }

    /// The first object of that name in any loaded scene, depth first.
    Engine::GameObject& Find(const std::string& name) {
        Engine::GameObject* found = nullptr;
        world.ForEachScene([&](Engine::Scene& scene) {
            for (const auto& root : scene.rootObjects())
                if (!found)
                    found = Search(*root, name);
        });
        if (!found) {
            ADD_FAILURE() << "no object " << name;
            throw std::runtime_error("no object " + name);
        }
        return *found;
    }
    static Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name) {
        Engine::GameObject* found = Search(parent, name);
        if (!found)
            throw std::runtime_error("no child " + name);
        return *found;
    }
    template <typename T> T& Get(const std::string& objectName) {
        T* component = Find(objectName).GetComponent<T>();
        if (!component)
            throw std::runtime_error(objectName + " has no such component");
        return *component;
    }
    /// What the Text of that object shows.
    std::string TextOf(const std::string& objectName) { return Get<Engine::Text>(objectName).text(); }

    /// The trace lines of one event, in order.
    std::vector<nlohmann::json> Traced(const std::string& event) const {
        std::ifstream file(_tracePath);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(file, line);) {
            nlohmann::json parsed = nlohmann::json::parse(line);
            if (parsed["event"] == event)
                lines.push_back(std::move(parsed));
        }
        return lines;
    }

    LogCapture log;
    std::shared_ptr<Infrastructure::Factory::GameFactory> factory;
    std::shared_ptr<Infrastructure::Services::PlayerInventory> inventory;
    Infrastructure::Data::PlayerProgress progress;

private:
    static Engine::GameObject* Search(Engine::GameObject& node, const std::string& name) {
        if (node.name() == name)
            return &node;
        for (const auto& child : node.children())
            if (Engine::GameObject* found = Search(*child, name))
                return found;
        return nullptr;
    }

    std::filesystem::path _tracePath;
    std::unique_ptr<Engine::World> _world = std::make_unique<TestWorld>();

protected:
    Engine::World& world = *_world;
    Engine::GameObject* player = nullptr;
    Engine::GameObject* camera = nullptr;
    AimController* aim = nullptr;
};
