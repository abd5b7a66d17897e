/*
 * Times the loading of a generated scene of 2,000 objects in three cuts: parsing its JSON text,
 * building objects from a parsed document, and the whole load through the world. RootText and
 * ChildText compose the text, and its keys are the names that the three bench behaviours give in
 * Describe. Those types must therefore be registered before a scene that uses them is built. Text
 * generation and scene teardown are kept out of the timed parts.
 */
#include "core/Behaviour.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/SceneEvent.h"
#include "core/World.h"
#include "data/EngineTypes.h"
#include "data/JsonDocument.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "platform/EngineModules.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// The benchmark names and comments quote the resulting object count, so a change to either
// constant has to be carried over to them.
constexpr int ROOTS = 500;
constexpr int CHILDREN_PER_ROOT = 3; // 500 roots + 1,500 children = 2,000 objects

// Carries the plain values: number, vector, flag and string. Its SetSpeed is the method that the
// BenchSwitch events name as their target.
class BenchMover : public Behaviour {
public:
    float Speed = 0.0f;
    glm::vec3 Axis{0.0f};
    bool Looping = false;
    std::string Label;
    void SetSpeed(float speed) { Speed = speed; }

    // These strings are the keys used in the generated JSON; rename one here and the text in
    // RootText and ChildText has to follow.
    static void Describe(TypeBuilder<BenchMover>& type) {
        type.Field("Speed", &BenchMover::Speed)
            .Field("Axis", &BenchMover::Axis)
            .Field("Looping", &BenchMover::Looping)
            .Field("Label", &BenchMover::Label)
            .Method("SetSpeed", &BenchMover::SetSpeed);
    }
};

// Carries the references: to an object, to a component on another object, and a list that mixes a
// root with a child.
class BenchLink : public Behaviour {
public:
    Ref<GameObject> Target;
    Ref<BenchMover> Mover;
    std::vector<Ref<BenchMover>> Neighbours;
    int Weight = 0;

    static void Describe(TypeBuilder<BenchLink>& type) {
        type.Field("Target", &BenchLink::Target)
            .Field("Mover", &BenchLink::Mover)
            .Field("Neighbours", &BenchLink::Neighbours)
            .Field("Weight", &BenchLink::Weight);
    }
};

// Carries a scene event, whose listener is given in the JSON as target, method and argument.
class BenchSwitch : public Behaviour {
public:
    SceneEvent<> OnUsed;
    glm::vec4 Colour{1.0f};

    static void Describe(TypeBuilder<BenchSwitch>& type) {
        type.Field("OnUsed", &BenchSwitch::OnUsed).Field("Colour", &BenchSwitch::Colour);
    }
};

std::string ChildText(int root, int child) {
    return fmt::format(R"(        {{"id": "o{0}c{1}", "name": "Child {1}", "position": [0, {1}, 0.5], "components": [
          {{"type": "BenchMover", "Speed": {1}.5, "Axis": [0, 1, 0], "Label": "child of {0}"}}]}})",
                       root, child);
}

// Every root refers to the next and the previous root (forward and backward) and to its own first child.
std::string RootText(int root) {
    // Wraps at the end: root 499 refers to root 0, so no reference points past the last object.
    const int next = (root + 1) % ROOTS;
    // ROOTS is added before subtracting because % keeps the sign in C++: root 0 gives 499 % 500 =
    // 499, where -1 % 500 would give -1.
    const int previous = (root + ROOTS - 1) % ROOTS;
    std::vector<std::string> children;
    for (int child = 0; child < CHILDREN_PER_ROOT; ++child)
        children.push_back(ChildText(root, child));
    // Argument 3 is the next root and 4 the previous one. Root 10 gets layer 2, rotation 10,
    // Target "#o11" and Mover "#o9/BenchMover"; the part after the slash picks the component on
    // that object.
    return fmt::format(
        R"(    {{"id": "o{0}", "name": "Object {0}", "tag": "Untagged", "layer": {1}, "position": [{0}, 0, -{0}],
      "rotation": [0, {2}, 0], "scale": [1, 1, 1],
      "components": [
        {{"type": "BenchMover", "Speed": 1.25, "Axis": [1, 0, 0], "Looping": true, "Label": "root {0}"}},
        {{"type": "BenchLink", "Target": "#o{3}", "Mover": "#o{4}/BenchMover", "Neighbours": ["#o{3}", "#o{0}c0"],
         "Weight": {0}}},
        {{"type": "BenchSwitch", "Colour": [1, 0.5, 0.25, 1],
         "OnUsed": [{{"target": "#o{3}/BenchMover", "method": "SetSpeed", "arg": 2}}]}}
      ],
      "children": [
{5}
      ]}})",
        root, root % 8, root % 360, next, previous, fmt::join(children, ",\n"));
}

std::string SceneText() {
    std::vector<std::string> roots;
    for (int root = 0; root < ROOTS; ++root)
        roots.push_back(RootText(root));
    // Joining puts commas only between the roots, as JSON allows none after the last element.
    return fmt::format("{{\n  \"objects\": [\n{}\n  ]\n}}\n", fmt::join(roots, ",\n"));
}

/// A throw-away asset folder holding scenes/Bench.json and an empty scenes/Empty.json.
std::filesystem::path WriteSceneFolder(const std::string& text) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quietrooms-scene-bench";
    std::filesystem::create_directories(folder / "scenes");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a load opens it.
    std::ofstream(folder / "scenes" / "Bench.json") << text;
    std::ofstream(folder / "scenes" / "Empty.json") << R"({"objects": []})";
    return folder;
}

// Google Benchmark may enter a benchmark function several times while it settles the iteration
// count, so this runs repeatedly in one process and registering a type again has to be acceptable.
void RegisterBenchTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    RegisterEngineTypes(registry);
    registry.Register<BenchMover>("BenchMover");
    registry.Register<BenchLink>("BenchLink");
    registry.Register<BenchSwitch>("BenchSwitch");
}

} // namespace

// Parsing the 2,000-object scene text alone (about the library's share of a load).
static void BM_ParseSceneJson(benchmark::State& state) {
    // Composed before the loop, so that formatting 2,000 objects is not timed.
    const std::string text = SceneText();
    for (auto _ : state) {
        std::string error;
        auto document = JsonDocument::Parse(text, "scenes/Bench.json", error);
        benchmark::DoNotOptimize(document);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseSceneJson)->Unit(benchmark::kMillisecond);

// Objects, components, fields and references from an already parsed file, into a scene not yet loaded.
static void BM_BuildSceneFromParsedJson(benchmark::State& state) {
    Debug::SetConsoleLevel(LogLevel::Error);
    RegisterBenchTypes();
    World world;
    std::string error;
    InstallEngineModules(world, ModuleOptions{}, error);
    // Parsed once outside the loop; every pass builds from this same document.
    auto document = JsonDocument::Parse(SceneText(), "scenes/Bench.json", error);
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>("Bench");
        if (!SceneFiles::Build(*scene, *document))
            state.SkipWithError("the bench scene did not build");
        // Destroying the 2,000 objects happens with the clock stopped, leaving only construction
        // in the figure.
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSceneFromParsedJson)->Unit(benchmark::kMillisecond);

// The whole load as the game does it: the file read and parsed, built, then brought alive by the world
// (Awake, OnEnable, Start) in place of the previous scene.
static void BM_LoadSceneFileOf2000Objects(benchmark::State& state) {
    Debug::SetConsoleLevel(LogLevel::Error);
    RegisterBenchTypes();
    const std::filesystem::path folder = WriteSceneFolder(SceneText());
    World world;
    std::string error;
    ModuleOptions modules;
    // Has to be set before the modules are installed, since the options are handed over in that
    // call.
    modules.assetsRoot = folder;
    InstallEngineModules(world, modules, error);
    // This Build is given the scene alone, not a document, so finding and parsing the file falls
    // inside the timed load.
    world.SetSceneBuilder([](Scene& scene) { return SceneFiles::Build(scene); });
    for (auto _ : state) {
        if (!world.LoadSceneNow("Bench"))
            state.SkipWithError("the bench scene did not load");
        state.PauseTiming();
        // Swaps the big scene out off the clock, so each timed load replaces an empty scene and
        // pays nothing for tearing down the last one.
        world.LoadSceneNow("Empty");
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSceneFileOf2000Objects)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
