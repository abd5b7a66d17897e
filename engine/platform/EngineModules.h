#pragma once

#include <filesystem>
#include <string>

namespace Engine {

class Window;
class World;

/// What a world's engine modules are made for.
struct ModuleOptions {
    /// No sound device (the audio sources still keep their state in game time).
    bool headless = true;
    /// The window the world is drawn into; null for a world without a picture. It must outlive the world.
    Window* window = nullptr;
    /// The asset folder.
    std::filesystem::path assetsRoot = "assets";
    /// Paths for the agents from every loaded scene's mesh. A world that has no walking agents (a tool, a test of
    /// other parts, on assets without the project's layers) may do without.
    bool navigation = true;
    /// Where the preference store is read from and saved to; empty: nowhere until PlayerPrefs::Load chooses.
    std::filesystem::path dataFolder;
};

/// Makes every engine module of `world` in the fixed order of their slots (assets, preferences, quality, input,
/// interface, audio, physics, navigation, animation, visibility, render), so they are destroyed in reverse. False with
/// `error` set when a window was given but the renderer cannot be built on this system; the world then runs without a
/// picture, with every other module.
bool InstallEngineModules(World& world, const ModuleOptions& options, std::string& error);

} // namespace Engine
