#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class AutomationPlayer;
class PlatformBackend;
class World;

/// Runs the world frame after frame on a backend. Builds nothing itself: the world is set up before Run.
class GameLoop {
public:
    /// Both must outlive the loop.
    GameLoop(World& world, PlatformBackend& backend);
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    /// Stop after this many frames; unset runs until something asks to quit.
    void SetFrameLimit(std::optional<std::uint64_t> frames) { _frameLimit = frames; }
    /// A script whose events are played as each frame begins, after the platform's events, into the input module's
    /// queue.
    void SetAutomation(std::unique_ptr<AutomationPlayer> player);
    /// Measure the real time of each frame for StatsLine.
    void SetMeasureFrames(bool measure) { _measureFrames = measure; }
    /// When the program started, for the scene lines' first_shown_s (default: when the loop was made).
    void SetStartedAt(std::chrono::steady_clock::time_point started) { _startedAt = started; }

    /// Runs frames until the frame limit, Application::Quit, the script's quit or the platform closing, then
    /// raises the world's quitting event. Returns the number of frames run. The first frame of each newly active
    /// scene drawn from a camera, once presented, is traced as `first_frame` (with `scene`).
    std::uint64_t Run();
    std::uint64_t framesRun() const { return _framesRun; }

    /// "frame_ms median=<ms> p99=<ms> frames=<n>" over the measured frames.
    std::string StatsLine() const;
    /// One "frame_ms scene=<name> median=<ms> p99=<ms> frames=<n> first_shown_s=<s>" line per scene that was active
    /// while frames were measured, in the order the scenes first ran (a level's figure without the menu's);
    /// first_shown_s is the time from the start to the end of the scene's first frame on screen.
    std::vector<std::string> SceneStatsLines() const;

private:
    bool ShouldStop() const;
    void TakeInput();
    void RecordFrame(double milliseconds, std::chrono::steady_clock::time_point end);
    void TraceFirstFrame();

    World& _world;
    PlatformBackend& _backend;
    std::optional<std::uint64_t> _frameLimit;
    std::unique_ptr<AutomationPlayer> _automation;
    std::uint64_t _framesRun = 0;
    bool _measureFrames = false;
    std::chrono::steady_clock::time_point _startedAt = std::chrono::steady_clock::now();
    struct SceneFrames {
        std::string scene;
        std::vector<double> milliseconds;
        double firstShownSeconds;
    };
    std::vector<SceneFrames> _sceneFrames;
    std::string _lastShownScene;
};

} // namespace Engine
