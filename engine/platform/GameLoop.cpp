/*
 * Drives the world one frame at a time and keeps frame-time figures. Each pass of Run pumps the
 * platform, applies scripted input, ticks the world, presents, and only then counts, traces and
 * optionally times the frame. Times are grouped by the name of the scene active after the tick,
 * and the two stats methods read those groups.
 */
#include "platform/GameLoop.h"

#include "core/Application.h"
#include "core/World.h"
#include "data/Trace.h"
#include "platform/AutomationPlayer.h"
#include "platform/PlatformBackend.h"
#include "render/Camera.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace Engine {

namespace {

// Picks the value at rank fraction * (n - 1), rounded to the nearest whole rank: for 4 values and
// 0.5 that is 1.5, rounded up to index 2, the third smallest. Takes its own copy because
// nth_element reorders it, which leaves the caller's frame order intact.
double NearestRank(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0.0;
    auto rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank), values.end());
    return values[rank];
}

} // namespace

GameLoop::GameLoop(World& world, PlatformBackend& backend) : _world(world), _backend(backend) {}

void GameLoop::SetAutomation(std::unique_ptr<AutomationPlayer> player) {
    _automation = std::move(player);
}

void GameLoop::TakeInput() {
    if (_automation)
        _automation->ApplyDue();
}

bool GameLoop::ShouldStop() const {
    return (_frameLimit && _framesRun >= *_frameLimit) || Application::IsQuitRequested() ||
           (_automation && _automation->quitRequested());
}

std::uint64_t GameLoop::Run() {
    using Clock = std::chrono::steady_clock;
    // The stop test comes first, so a frame limit of 0 returns without pumping events or running a
    // frame.
    while (!ShouldStop() && _backend.PumpEvents()) {
        const Clock::time_point start = Clock::now();
        // Scripted input joins the platform's events in the one queue before the frame, and a scripted quit ends the
        // run before a frame it would not belong to.
        TakeInput();
        if (ShouldStop())
            break;
        _world.Tick(_backend.FrameSeconds());
        _backend.Present();
        ++_framesRun;
        TraceFirstFrame();
        if (_measureFrames) {
            const Clock::time_point end = Clock::now();
            RecordFrame(std::chrono::duration<double, std::milli>(end - start).count(), end);
        }
    }
    _world.NotifyQuit();
    return _framesRun;
}

// Runs after each presented frame and tries again until an enabled camera exists. Only the last
// traced name is kept, so going from scene A to B and back to A traces A twice.
void GameLoop::TraceFirstFrame() {
    const std::string& scene = _world.activeScene().name();
    if (scene == _lastShownScene)
        return;
    // A level is not on screen before a camera looks at it: the player, and its camera, arrive after the load.
    const std::vector<Camera*> cameras = _world.FindObjectsOfType<Camera>();
    if (std::none_of(cameras.begin(), cameras.end(), [](const Camera* camera) { return camera->isActiveAndEnabled(); }))
        return;
    _lastShownScene = scene;
    Trace::WriteTimed("first_frame", {{"scene", scene}});
}

// A scene's entry is made at its first measured frame, which fixes both its place in the output
// and firstShownSeconds; a later return to that scene adds to the same entry.
void GameLoop::RecordFrame(double milliseconds, std::chrono::steady_clock::time_point end) {
    const std::string& scene = _world.activeScene().name();
    auto found = std::find_if(_sceneFrames.begin(), _sceneFrames.end(),
                              [&](const SceneFrames& frames) { return frames.scene == scene; });
    if (found == _sceneFrames.end())
        found = _sceneFrames.insert(_sceneFrames.end(),
                                    SceneFrames{scene, {}, std::chrono::duration<double>(end - _startedAt).count()});
    found->milliseconds.push_back(milliseconds);
}

// Pools the frames of every scene; with none measured it prints zeros and frames=0.
std::string GameLoop::StatsLine() const {
    std::vector<double> all;
    for (const SceneFrames& frames : _sceneFrames)
        all.insert(all.end(), frames.milliseconds.begin(), frames.milliseconds.end());
    return fmt::format("frame_ms median={:.3f} p99={:.3f} frames={}", NearestRank(all, 0.5), NearestRank(all, 0.99),
                       all.size());
}

std::vector<std::string> GameLoop::SceneStatsLines() const {
    std::vector<std::string> lines;
    for (const SceneFrames& frames : _sceneFrames)
        lines.push_back(fmt::format("frame_ms scene={} median={:.3f} p99={:.3f} frames={} first_shown_s={:.3f}",
                                    frames.scene, NearestRank(frames.milliseconds, 0.5),
                                    NearestRank(frames.milliseconds, 0.99), frames.milliseconds.size(),
                                    frames.firstShownSeconds));
    return lines;
}

} // namespace Engine
