#pragma once

#include "core/Scene.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "engine/data/DataTestTypes.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

/// A fresh world whose assets come from tests/fixtures/data, with the test types registered and no asset cached.
class DataFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    DataFixture() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Instance());
        DataTest::RegisterTypes();
        Engine::AssetDatabase::SetRoot(std::filesystem::path(QR_FIXTURES_DIR) / "data");
        Engine::AssetDatabase::Clear();
        world.SetSceneBuilder([](Engine::Scene& scene) { return Engine::SceneFiles::Build(scene); });
    }

    ~DataFixture() override { Engine::AssetDatabase::Clear(); }

    /// The active scene's root object with that name, or null.
    Engine::GameObject* Root(const std::string& name) {
        for (const auto& root : world.activeScene().rootObjects())
            if (root->name() == name)
                return root.get();
        return nullptr;
    }

    LogCapture log;
    TestWorld world;

private:
};
