#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/GameFactory.h"
#include "Infrastructure/Services/AssetProvider.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "Infrastructure/Services/SaveLoadService.h"
#include "core/Debug.h"
#include "core/World.h"
#include "data/PlayerPrefs.h"
#include "platform/EngineModules.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

using namespace Infrastructure;
using namespace Infrastructure::Data;

namespace {

constexpr int PARTICIPANTS = 20;
constexpr int ENTRIES_PER_LIST = 100; // items, notes and quests: 300 status entries

/// A participant that writes its share as the status services do: a forward-only union with the record's list.
class StatusWriter final : public Services::ISavedProgress {
public:
    explicit StatusWriter(int seed) : _seed(seed) {}
    void SaveProgress(PlayerProgress& progress) override {
        std::vector<ItemProgress> mine;
        for (int id = 0; id < ENTRIES_PER_LIST; id += PARTICIPANTS)
            mine.emplace_back(id + _seed % PARTICIPANTS, ItemStatus::Taken);
        progress.GameProgress.SavedItems = DataExtentions::Union(progress.GameProgress.SavedItems, mine);
        progress.GameProgress.PositionOnLevels.assign(1, WorldData("Room_1", Vector3Data(1.5f, 0.0f, -3.25f)));
    }
    void LoadProgress(PlayerProgress&) override {}

private:
    int _seed;
};

/// Where the store lives: memory-backed when the machine has it, so the flush to disk drops out of the figure.
std::filesystem::path BenchFolder() {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base = std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
    return base / "quietrooms-save-bench";
}

PlayerProgress BigRecord() {
    PlayerProgress progress;
    for (int id = 0; id < ENTRIES_PER_LIST; ++id) {
        progress.GameProgress.SavedItems.emplace_back(id, id % 3 == 0 ? ItemStatus::Used : ItemStatus::Taken);
        progress.GameProgress.Notes.emplace_back(id, NoteStatus::Taken);
        progress.GameProgress.Quests.emplace_back(id, id % 2 ? QuestStatus::Done : QuestStatus::Active);
    }
    return progress;
}

struct SaveFixture {
    Engine::World world;
    Services::AssetProvider assets;
    Factory::GameFactory factory{assets};
    Services::SaveLoadService service{factory};
    std::vector<std::unique_ptr<StatusWriter>> writers;

    SaveFixture() {
        Engine::Debug::SetConsoleLevel(Engine::LogLevel::Error);
        std::filesystem::create_directories(BenchFolder());
        std::string error;
        Engine::InstallEngineModules(world, Engine::ModuleOptions{}, error);
        Engine::PlayerPrefs::Load(BenchFolder());
        service.SetProgress(std::make_shared<PlayerProgress>(BigRecord()));
        for (int i = 0; i < PARTICIPANTS; ++i) {
            writers.push_back(std::make_unique<StatusWriter>(i));
            factory.AddProgressSaver(writers.back().get());
        }
    }
    ~SaveFixture() {
        Engine::PlayerPrefs::Unload();
        std::filesystem::remove_all(BenchFolder());
    }
};

} // namespace

// A save: 20 participants write into a record of 300 status entries, which is stored in the preference file.
static void BM_SaveWith20ParticipantsAnd300Entries(benchmark::State& state) {
    SaveFixture fixture;
    for (auto _ : state)
        fixture.service.SaveProgress();
}
BENCHMARK(BM_SaveWith20ParticipantsAnd300Entries)->Unit(benchmark::kMicrosecond);

// Reading that stored record back.
static void BM_LoadRecordOf300Entries(benchmark::State& state) {
    SaveFixture fixture;
    fixture.service.SaveProgress();
    state.counters["bytes"] = static_cast<double>(Engine::PlayerPrefs::GetString("Progress").size());
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.service.LoadProgress());
}
BENCHMARK(BM_LoadRecordOf300Entries)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
