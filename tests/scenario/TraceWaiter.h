#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <vector>

class GameProcess;

/// Follows the trace of a running game: a scenario waits for what the game did, never for a length of time.
class TraceWaiter {
public:
    using Test = std::function<bool(const nlohmann::json& line)>;

    TraceWaiter(GameProcess& game, std::filesystem::path traceFile) : _game(game), _traceFile(std::move(traceFile)) {}

    /// Waits until a line of the trace passes the test; false when the game ends first or is stuck.
    bool WaitFor(const Test& test);
    /// Every line written so far.
    std::vector<nlohmann::json> Lines() const;

    /// A test for one event, with these fields equal ({"event": "scene_loaded", "scene": "Menu"}).
    static Test Event(nlohmann::json fields);

private:
    GameProcess& _game;
    std::filesystem::path _traceFile;
};
