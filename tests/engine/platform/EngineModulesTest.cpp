/*
 * Installs the engine modules into a World and checks which ones are there and whose settings they
 * carry. The first test uses default ModuleOptions, and the second gives an asset root and a data
 * folder. AssetDatabase and PlayerPrefs are reached through static calls that answer for the
 * current world, so nesting a second World shows the answers change with it and change back when
 * it is destroyed.
 */
#include "platform/EngineModules.h"
#include "animation/AnimationSystem.h"
#include "audio/AudioSystem.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/AssetStore.h"
#include "data/PlayerPrefs.h"
#include "data/PreferenceStore.h"
#include "input/InputSystem.h"
#include "navigation/NavigationWorld.h"
#include "physics/PhysicsWorld.h"
#include "render/QualityLevels.h"
#include "render/Renderer.h"
#include "render/VisibilityModule.h"
#include "ui/InterfaceModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

using namespace Engine;

TEST(EngineModules, AHeadlessWorldGetsEveryModuleButThePicture) {
    World world;
    std::string error;
    ASSERT_TRUE(InstallEngineModules(world, ModuleOptions{}, error)) << error;
    EXPECT_NE(world.Find<AssetStore>(), nullptr);
    EXPECT_NE(world.Find<PreferenceStore>(), nullptr);
    EXPECT_NE(world.Find<QualityLevels>(), nullptr);
    EXPECT_NE(world.Find<InputSystem>(), nullptr);
    EXPECT_NE(world.Find<InterfaceModule>(), nullptr);
    EXPECT_NE(world.Find<AudioSystem>(), nullptr);
    EXPECT_NE(world.Find<PhysicsWorld>(), nullptr);
    EXPECT_NE(world.Find<NavigationWorld>(), nullptr);
    EXPECT_NE(world.Find<AnimationSystem>(), nullptr);
    EXPECT_NE(world.Find<VisibilityModule>(), nullptr);
    // With default options the world is headless, so a missing Renderer is the expected result
    // here and not an error.
    EXPECT_EQ(world.Find<Renderer>(), nullptr);
    EXPECT_TRUE(error.empty());
}

TEST(EngineModules, TheAssetFolderAndTheDataFolderAreTheOnesGivenAndEachWorldHasItsOwn) {
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing a folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("qr-modules-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    {
        // The preferences must be on disk before InstallEngineModules runs below, since the value
        // read back through PlayerPrefs comes from this folder.
        PreferenceStore stored;
        stored.Load(data);
        stored.SetString("Options", "{}");
        ASSERT_TRUE(stored.Save());
    }
    World world;
    ModuleOptions options;
    options.assetsRoot = "/srv/game-assets";
    options.dataFolder = data;
    std::string error;
    ASSERT_TRUE(InstallEngineModules(world, options, error)) << error;
    EXPECT_EQ(AssetDatabase::root(), "/srv/game-assets");
    EXPECT_EQ(PlayerPrefs::GetString("Options"), "{}");
    {
        // The inner world becomes the current one as soon as it is constructed. It gets default
        // options, so its root is "assets" and the "Options" key stored for the outer world is not
        // visible in it.
        World inner;
        InstallEngineModules(inner, ModuleOptions{}, error);
        EXPECT_EQ(AssetDatabase::root(), "assets");
        EXPECT_FALSE(PlayerPrefs::HasKey("Options"));
    }
    EXPECT_EQ(AssetDatabase::root(), "/srv/game-assets") << "the outer world runs again with its own";
    std::filesystem::remove_all(data);
}
