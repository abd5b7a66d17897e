/*
 * Runs the game inside the test process, one private temporary folder per test. SetUp prepares the
 * folder and the registered types, preferences are written next, and StartGame then opens the
 * trace and loads the "Initialization" scene. From there time moves only when a test ticks the
 * world, in steps of FRAME. The folder links the two ends: the game's trace and preferences land
 * there, and the reading helpers parse those files afresh on each call.
 */
#include "support/RealGame.h"
#include "support/TestWorld.h"

#include "Curtain/CurtainLoader.h"
#include "GameTypes.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/Time.h"
#include "data/AssetDatabase.h"
#include "data/PlayerPrefs.h"
#include "data/ProjectSettings.h"
#include "data/SceneFiles.h"
#include "data/Trace.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizationSettings.h"
#include "ui/EventSystem.h"

#include <fstream>

#include <unistd.h>

void RealGame::SetUp() {
    static int run = 0;
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for tests within one process.
    folder = std::filesystem::temp_directory_path() /
             ("quietrooms-game-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    RegisterGameTypes(Engine::TypeRegistry::Instance());
    // As in a new process: the first language, whatever an earlier test chose.
    const auto& locales = Engine::LocalizationSettings::AvailableLocales();
    if (!locales.empty())
        Engine::LocalizationSettings::SetSelectedLocale(locales.front());
}

void RealGame::TearDown() {
    // The world goes first, so whatever its objects do while being destroyed still finds the trace
    // open and the services up.
    world.reset();
    Engine::Trace::Close();
    Infrastructure::Services::ServiceLocator::ShutDown();
    std::filesystem::remove_all(folder);
}

void RealGame::StoreProgress(const std::string& json) {
    StorePreference("Progress", json);
}

void RealGame::StorePreference(const std::string& key, const std::string& text) {
    Engine::PreferenceStore store;
    // Loads what the folder already holds, so that saving a second key does not drop the first.
    store.Load(folder);
    store.SetString(key, text);
    ASSERT_TRUE(store.Save());
}

void RealGame::StartGame() {
    // Opened before the world exists, so the trace covers the loading of the first scene too.
    Engine::Trace::Open(folder / "trace.jsonl");
    world = std::make_unique<TestWorld>(GameModules());
    world->SetSceneList(Engine::ProjectSettings::SceneList());
    Engine::SceneFiles::Install(*world);
    ASSERT_TRUE(world->LoadSceneNow("Initialization"));
}

Engine::ModuleOptions RealGame::GameModules() const {
    Engine::ModuleOptions modules;
    modules.assetsRoot = QR_ASSETS_DIR;
    modules.dataFolder = folder;
    return modules;
}

void RealGame::Ticks(int count) {
    for (int i = 0; i < count; ++i)
        world->Tick(FRAME);
}

bool RealGame::Click(const std::string& buttonName) {
    Engine::EventSystem* events = Engine::EventSystem::current();
    return events && events->ClickByName(buttonName);
}

void RealGame::WaitForScene(const std::string& sceneName, double limit) {
    // Counts game time, not clock time: the default 10 s is about 600 ticks. The check precedes
    // the tick, so a scene already shown costs none.
    for (double waited = 0.0; waited < limit; waited += FRAME) {
        CurtainLoader* curtain = world->FindObjectOfType<CurtainLoader>(true);
        const bool curtainGone = !curtain || !curtain->gameObject().activeSelf();
        if (world->activeScene().name() == sceneName && curtainGone)
            return;
        world->Tick(FRAME);
    }
    FAIL() << "scene '" << sceneName << "' was not shown within " << limit << " s; active: '"
           << world->activeScene().name() << "'";
}

std::vector<nlohmann::json> RealGame::TraceLines() const {
    std::ifstream file(folder / "trace.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<std::string> RealGame::StatesEntered() const {
    std::vector<std::string> states;
    for (const nlohmann::json& line : TraceLines())
        if (line["event"] == "state_entered")
            states.push_back(line["state"]);
    return states;
}

nlohmann::json RealGame::StoredProgress() const {
    std::ifstream file(folder / "prefs.json");
    const nlohmann::json prefs = nlohmann::json::parse(file);
    // The entry is a string that itself holds JSON, hence the second parse; a missing entry
    // throws.
    return nlohmann::json::parse(prefs.at("Progress").get<std::string>());
}
