/*
 * Starts the real game and checks the chain of states up to the menu, the services registered on
 * the way and the objects that outlive the first scene change. Each test begins right after
 * StartGame and advances time itself with Ticks or Seconds. What is asserted before the first tick
 * therefore belongs to start-up, and what follows belongs to the menu load.
 */
#include "core/World.h"
#include "Curtain/CurtainLoader.h"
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
#include "support/RealGame.h"

#include <gtest/gtest.h>


using namespace Engine;
using namespace Infrastructure;
using Services::ServiceLocator;

namespace {

class StartUp : public RealGame {
protected:
    void SetUp() override {
        RealGame::SetUp();
        StartGame();
    }
};

} // namespace

TEST_F(StartUp, TheChainRunsToTheMenuLoadInsideTheStartUpFrame) {
    std::vector<std::string> states;
    for (const nlohmann::json& line : TraceLines()) {
        if (line["event"] == "state_entered") {
            // Frame 0 for every entry means the whole chain runs without waiting for a later
            // frame.
            EXPECT_EQ(line["frame"], 0);
            states.push_back(line["state"]);
        }
    }
    EXPECT_EQ(states, (std::vector<std::string>{"BootstrapState", "LoadProgressState", "LoadMenuState"}));
    // The last state has been entered, yet the first scene is still active: the load is only
    // pending and takes effect within the next three ticks.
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
    // An assertion that stops the test, since the next line dereferences the service. The service
    // is registered, but no level has been chosen yet.
    ASSERT_NE(services.GetService<Services::ComplexityService>(), nullptr);
    EXPECT_EQ(services.GetService<Services::ComplexityService>()->CurrentComplexityLevel, nullptr);
    // Lookup goes by the exact type used at registration. These two are registered under their
    // interfaces, so asking for the concrete class finds nothing.
    EXPECT_EQ(services.GetService<Factory::GameFactory>(), nullptr);
    EXPECT_EQ(services.GetService<Services::AssetProvider>(), nullptr);
    EXPECT_NE(services.GetService<Services::ISaveLoadService>()->Progress(), nullptr);
}

TEST_F(StartUp, BootstraperAndCurtainSurviveTheMenuLoadAndTheCurtainFades) {
    auto* bootstraper = world->FindObjectOfType<GameBootstraper>();
    auto* curtain = world->FindObjectOfType<CurtainLoader>();
    ASSERT_NE(bootstraper, nullptr);
    ASSERT_NE(curtain, nullptr);
    // The reference can be tested after the scene change, whereas a raw pointer would not reveal
    // that its object had been destroyed.
    Ref<GameBootstraper> kept(bootstraper);
    Ticks(3);
    EXPECT_TRUE(kept);
    EXPECT_EQ(kept->gameObject().scene(), &world->persistentScene());
    EXPECT_EQ(curtain->gameObject().scene(), &world->persistentScene());
    // The curtain still covers the screen three ticks in, when the menu is already active. It is
    // switched off only later, within the five seconds that follow.
    EXPECT_TRUE(curtain->gameObject().activeSelf());
    Seconds(5.0);
    EXPECT_FALSE(curtain->gameObject().activeSelf());
}
