#pragma once

#include "core/World.h"
#include "data/SceneFiles.h"
#include "input/InputSystem.h"
#include "platform/EngineModules.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

/// The game as the executable runs it, in-process: the real assets, the start-up scene, the preference store
/// and the trace in a private temporary folder. Tests tick it and click its buttons by name.
class RealGame : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    std::filesystem::path folder;
    std::unique_ptr<Engine::World> world;

    void SetUp() override;
    void TearDown() override;

    /// Writes the preference store's "Progress" entry before the game starts (call before StartGame).
    void StoreProgress(const std::string& json);
    /// Writes any entry of the preference store before the game starts ("Options", ...).
    void StorePreference(const std::string& key, const std::string& text);
    void StartGame();
    /// The modules as the game makes them: the real assets, the preference store in `folder`.
    Engine::ModuleOptions GameModules() const;
    /// The game's input module (after StartGame).
    Engine::InputSystem& Input() { return *world->Find<Engine::InputSystem>(); }
    void Ticks(int count);
    void Seconds(double seconds) { Ticks(static_cast<int>(seconds / FRAME + 0.5)); }
    /// Clicks the button through the event system, as a player would; false when it cannot be clicked.
    bool Click(const std::string& buttonName);
    /// Ticks until the scene is active and the curtain has gone, or fails the test after `limit` seconds.
    void WaitForScene(const std::string& sceneName, double limit = 10.0);

    std::vector<nlohmann::json> TraceLines() const;
    std::vector<std::string> StatesEntered() const;
    /// The stored "Progress" record as read back from the preference-store file.
    nlohmann::json StoredProgress() const;
};
