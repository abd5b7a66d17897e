#include "core/Behaviour.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Routine.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/World.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

class Spinner : public Behaviour {
public:
    void Update() override { transform().SetLocalPosition(transform().localPosition() + glm::vec3(0, 0, 0.001f)); }
};

class Counter : public Behaviour {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

Routine WaitLong() {
    for (;;)
        co_await WaitForSeconds{3600.0f};
}

Routine ResumeOnce() {
    co_await NextFrame{};
}

class Host : public Behaviour {};

} // namespace

// A world of 5,000 objects, each with two updating behaviours and one routine waiting on seconds.
static void BM_TickWorldOf5000Objects(benchmark::State& state) {
    Debug::SetConsoleLevel(LogLevel::Error);
    World world;
    for (int i = 0; i < 5000; ++i) {
        GameObject& object = GameObject::Create("Object");
        object.AddComponent<Spinner>();
        object.AddComponent<Counter>().StartCoroutine(WaitLong());
    }
    world.Tick(1.0 / 60.0);
    for (auto _ : state)
        world.Tick(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TickWorldOf5000Objects)->Unit(benchmark::kMillisecond);

// Starting a routine (its first step runs in the call) and resuming it once from the frame loop.
static void BM_StartAndResumeRoutine(benchmark::State& state) {
    Debug::SetConsoleLevel(LogLevel::Error);
    World world;
    Host& host = GameObject::Create("Host").AddComponent<Host>();
    RoutineScheduler& scheduler = world.routines();
    for (auto _ : state) {
        host.StartCoroutine(ResumeOnce());
        world.clock().BeginFrame(1.0 / 60.0); // a few nanoseconds: the frame counter must move on for the resume
        scheduler.ResumeFrameWaits();
    }
}
BENCHMARK(BM_StartAndResumeRoutine)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
