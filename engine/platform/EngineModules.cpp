/*
 * Fills a world with its engine modules, one Install after another. The preference store comes
 * before QualityLevels, which takes a pointer to it, and the renderer, the one step that reports
 * failure, comes last.
 */
#include "platform/EngineModules.h"

#include "animation/InstallAnimation.h"
#include "audio/AudioSystem.h"
#include "core/World.h"
#include "data/AssetStore.h"
#include "data/PreferenceStore.h"
#include "navigation/InstallNavigation.h"
#include "physics/PhysicsWorld.h"
#include "platform/InputInstaller.h"
#include "render/QualityLevels.h"
#include "render/Renderer.h"
#include "render/VisibilityModule.h"
#include "ui/InterfaceModule.h"

#include <memory>

namespace Engine {

bool InstallEngineModules(World& world, const ModuleOptions& options, std::string& error) {
    world.Install(std::make_unique<AssetStore>(options.assetsRoot));
    PreferenceStore& preferences = world.Install(std::make_unique<PreferenceStore>());
    // Loads before QualityLevels is handed the store, so saved values are already in it by then.
    if (!options.dataFolder.empty())
        preferences.Load(options.dataFolder);
    world.Install(std::make_unique<QualityLevels>(&preferences));
    InputInstaller::Install(world);
    world.Install(std::make_unique<InterfaceModule>());
    world.Install(std::make_unique<AudioSystem>(options.headless));
    world.Install(std::make_unique<PhysicsWorld>(world));
    if (options.navigation)
        InstallNavigation(world);
    InstallAnimation(world);
    world.Install(std::make_unique<VisibilityModule>());
    if (!options.window)
        return true;
    std::unique_ptr<Renderer> renderer = Renderer::Create(*options.window, error);
    // The modules above stay installed, so the caller can go on without a picture.
    if (!renderer)
        return false;
    world.Install(std::move(renderer));
    return true;
}

} // namespace Engine
