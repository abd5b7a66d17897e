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
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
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

namespace {

std::string StoredText() {
    SaveFixture fixture;
    fixture.service.SaveProgress();
    return Engine::PlayerPrefs::GetString("Progress");
}

/// Takes every event and keeps nothing: the least any reader built on the library's event interface could cost.
class IgnoringHandler final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

} // namespace

// The record's own reader on the stored text alone, without the store: the figure to hold against the next one.
static void BM_ReadStoredTextOf300Entries(benchmark::State& state) {
    const std::string text = StoredText();
    for (auto _ : state)
        benchmark::DoNotOptimize(DataExtentions::ToDeserialized<PlayerProgress>(text));
}
BENCHMARK(BM_ReadStoredTextOf300Entries)->Unit(benchmark::kMicrosecond);

// The library's event parser over the same text with a handler that does nothing: a reader on it could only be slower.
static void BM_LibraryEventPassOverTheSameText(benchmark::State& state) {
    const std::string text = StoredText();
    for (auto _ : state) {
        IgnoringHandler handler;
        benchmark::DoNotOptimize(nlohmann::json::sax_parse(text, &handler));
    }
}
BENCHMARK(BM_LibraryEventPassOverTheSameText)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
