#pragma once

#include "GameTypes.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/JsonDocument.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizationDatabase.h"
#include "localization/LocalizationSettings.h"
#include "localization/LocalizationTypes.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "ui/UiTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

/// A fresh world over an asset folder (the game's own unless told), with every type registered, a scene built
/// from JSON text, and the services a test registers; afterwards the scene goes first, then the services.
class StatusWorld : public ::testing::Test {
protected:
    explicit StatusWorld(std::filesystem::path assetRoot = QR_ASSETS_DIR) {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Instance());
        Engine::RegisterUiTypes(Engine::TypeRegistry::Instance());
        Engine::RegisterLocalizationTypes(Engine::TypeRegistry::Instance());
        RegisterGameTypes(Engine::TypeRegistry::Instance());
        Engine::AssetDatabase::SetRoot(std::move(assetRoot));
    }
    ~StatusWorld() override {
        _world.reset();
        Infrastructure::Services::ServiceLocator::ShutDown();
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"en"});
        Engine::LocalizationDatabase::SetTablesFolder({});
    }

    /// Replaces the scene with the objects of `json` ({"objects": [...]}), alive and started.
    bool LoadScene(std::string_view json) {
        std::string error;
        std::shared_ptr<const Engine::JsonDocument> document = Engine::JsonDocument::Parse(json, "test scene", error);
        EXPECT_TRUE(document) << error;
        if (!document)
            return false;
        world.SetSceneBuilder([document](Engine::Scene& scene) { return Engine::SceneFiles::Build(scene, *document); });
        return world.LoadSceneNow("Test");
    }

    /// The first root object of that name in the active scene.
    Engine::GameObject& Find(const std::string& name) {
        for (const auto& root : world.activeScene().rootObjects())
            if (root->name() == name)
                return *root;
        ADD_FAILURE() << "no object " << name;
        throw std::runtime_error("no object " + name);
    }

    LogCapture log;

private:
    std::unique_ptr<Engine::World> _world = std::make_unique<TestWorld>();

protected:
    Engine::World& world = *_world;
};
