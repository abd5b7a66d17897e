#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/PlayerPrefs.h"
#include "data/ProjectSettings.h"
#include "data/SceneFiles.h"
#include "data/Trace.h"
#include "data/TypeRegistry.h"
#include "Curtain/CurtainLoader.h"
#include "GameTypes.h"
#include "Infrastructure/Factory/GameFactory.h"
#include "Infrastructure/GameBootstraper.h"
#include "Infrastructure/Services/AssetProvider.h"
#include "Infrastructure/Services/ComplexityService.h"
#include "Infrastructure/Services/DialogueService.h"
#include "Infrastructure/Services/EventBus.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "ui/UiTypes.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;
using namespace Infrastructure;
using Services::ServiceLocator;

namespace {

constexpr double FRAME = 1.0 / 60.0;

/// The real start-up scene on the real assets, with the trace and the preference store in a temporary folder.
class StartUp : public ::testing::Test {
protected:
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("quietrooms-startup-" + std::to_string(::getpid()));
    std::unique_ptr<World> world;

    void SetUp() override {
        std::filesystem::create_directories(folder);
        AssetDatabase::SetRoot(QR_ASSETS_DIR);
        RegisterEngineTypes(TypeRegistry::Instance());
        RegisterUiTypes(TypeRegistry::Instance());
        RegisterGameTypes(TypeRegistry::Instance());
        PlayerPrefs::Load(folder);
        Trace::Open(folder / "trace.jsonl");
        world = std::make_unique<World>();
        world->SetSceneList(ProjectSettings::SceneList());
        SceneFiles::Install(*world);
        ASSERT_TRUE(world->LoadSceneNow("Initialization"));
    }

    void TearDown() override {
        world.reset();
        Trace::Close();
        ServiceLocator::ShutDown();
        PlayerPrefs::Unload();
        AssetDatabase::Clear();
        std::filesystem::remove_all(folder);
    }

    std::vector<nlohmann::json> TraceLines() {
        std::ifstream file(folder / "trace.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            world->Tick(FRAME);
    }
};

} // namespace

TEST_F(StartUp, TheChainRunsToTheMenuLoadInsideTheStartUpFrame) {
    std::vector<std::string> states;
    for (const nlohmann::json& line : TraceLines()) {
        if (line["event"] == "state_entered") {
            EXPECT_EQ(line["frame"], 0);
            states.push_back(line["state"]);
        }
    }
    EXPECT_EQ(states, (std::vector<std::string>{"BootstrapState", "LoadProgressState", "LoadMenuState"}));
    EXPECT_EQ(world->activeScene().name(), "Initialization");
    Ticks(3);
    EXPECT_EQ(world->activeScene().name(), "Menu");
}

TEST_F(StartUp, EveryServiceIsRegisteredUnderItsSlotOnly) {
    ServiceLocator& services = ServiceLocator::Container();
    EXPECT_NE(services.GetService<Services::IAssetProvider>(), nullptr);
    EXPECT_NE(services.GetService<Factory::IGameFactory>(), nullptr);
    EXPECT_NE(services.GetService<Services::ISaveLoadService>(), nullptr);
    EXPECT_NE(services.GetService<Services::PlayerInventory>(), nullptr);
    EXPECT_NE(services.GetService<Services::DialogueService>(), nullptr);
    EXPECT_NE(services.GetService<Services::EventBus>(), nullptr);
    EXPECT_NE(services.GetService<Services::QuestService>(), nullptr);
    EXPECT_NE(services.GetService<Services::NotesService>(), nullptr);
    ASSERT_NE(services.GetService<Services::ComplexityService>(), nullptr);
    EXPECT_EQ(services.GetService<Services::ComplexityService>()->CurrentComplexityLevel, nullptr);
    EXPECT_EQ(services.GetService<Factory::GameFactory>(), nullptr);
    EXPECT_EQ(services.GetService<Services::AssetProvider>(), nullptr);
    EXPECT_NE(services.GetService<Services::ISaveLoadService>()->Progress(), nullptr);
}

TEST_F(StartUp, BootstraperAndCurtainSurviveTheMenuLoadAndTheCurtainFades) {
    auto* bootstraper = world->FindObjectOfType<GameBootstraper>();
    auto* curtain = world->FindObjectOfType<CurtainLoader>();
    ASSERT_NE(bootstraper, nullptr);
    ASSERT_NE(curtain, nullptr);
    Ref<GameBootstraper> kept(bootstraper);
    Ticks(3);
    EXPECT_TRUE(kept);
    EXPECT_EQ(kept->gameObject().scene(), &world->persistentScene());
    EXPECT_EQ(curtain->gameObject().scene(), &world->persistentScene());
    EXPECT_TRUE(curtain->gameObject().activeSelf());
    Ticks(5 * 60);
    EXPECT_FALSE(curtain->gameObject().activeSelf());
}
