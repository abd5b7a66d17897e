#pragma once

#include "core/World.h"
#include "localization/LocalizationDatabase.h"
#include "localization/LocalizationSettings.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

/// A fresh world reading the test string tables, with English selected; afterwards the tables follow the asset
/// root again and English is selected.
class LocalizationTestScene : public ::testing::Test {
protected:
    LocalizationTestScene() {
        Engine::LocalizationDatabase::SetTablesFolder(std::string(QR_FIXTURES_DIR) + "/localization");
        Engine::LocalizationDatabase::ClearCache();
        Select("en");
    }
    ~LocalizationTestScene() override {
        // The scene goes first, so that switching back to English reaches no binding of the test.
        _world.reset();
        Select("en");
        Engine::LocalizationDatabase::SetTablesFolder({});
    }

    static void Select(const char* code) {
        Engine::LocalizationSettings::SetSelectedLocale(*Engine::LocalizationSettings::GetLocale(code));
    }

private:
    std::unique_ptr<Engine::World> _world = std::make_unique<TestWorld>();

protected:
    Engine::World& world = *_world;
};
