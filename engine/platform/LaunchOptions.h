#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

/// How the program was asked to run: the command line after parsing. Empty paths and unset values mean "use the
/// default".
struct LaunchOptions {
    bool Headless = false;
    /// Seconds of game time per frame when running headless.
    double FixedDt = 1.0 / 60.0;
    /// Stop after this many frames.
    std::optional<std::uint64_t> Frames;
    std::optional<std::uint64_t> Seed;
    std::filesystem::path DataDir;
    std::filesystem::path AssetsDir;
    /// Automation script (JSON lines).
    std::filesystem::path InputFile;
    /// Trace output; a relative path is placed in the data folder.
    std::filesystem::path TraceFile;
    std::filesystem::path ScreenshotFile;
    std::optional<std::uint64_t> ScreenshotFrame;
    /// Print frame-time statistics at exit.
    bool Stats = false;
    /// Add the wall clock to the trace's load lines.
    bool TraceWallClock = false;
    /// Start with the enemies' debug overlay showing (F3 toggles it).
    bool DebugOverlay = false;

    // Window options: taken by the window backend.
    std::optional<int> Width;
    std::optional<int> Height;
    bool Fullscreen = false;
    /// "on", "off" or "adaptive".
    std::optional<std::string> Vsync;

    bool Help = false;
    bool Version = false;
};

} // namespace Engine
