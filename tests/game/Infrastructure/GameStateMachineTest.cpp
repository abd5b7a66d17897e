/*
 * Checks the order in which the state machine calls Enter and Exit, and which state it then
 * reports as active. The recording states append to the shared g_calls, while TestMachine
 * registers two of them and keeps plain pointers for comparison. A plain Enter records an entry on
 * each side of its hook, so a transition started from the hook shows up between the two.
 */
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/Services/ICoroutineRunner.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Infrastructure;

namespace {

std::vector<std::string> g_calls;

class NoRunner : public Services::ICoroutineRunner {
public:
    Engine::Coroutine StartCoroutine(Engine::Routine) override { return {}; }
};

// N makes each instantiation a distinct type, which is what the machine selects states by, and
// also gives the recorded name: RecordingState<2> writes S2.
template <int N>
class RecordingState : public GameStates::IPayState<std::string> {
public:
    std::function<void()> onEnter;
    void Enter() override {
        g_calls.push_back(Name() + ".Enter");
        if (onEnter)
            onEnter();
        g_calls.push_back(Name() + ".Entered");
    }
    void Enter(std::string payload) override { g_calls.push_back(Name() + ".Enter(" + payload + ")"); }
    void Exit() override { g_calls.push_back(Name() + ".Exit"); }
    static std::string Name() { return "S" + std::to_string(N); }
};

using StateA = RecordingState<1>;
using StateB = RecordingState<2>;
using Missing = RecordingState<3>;

class TestMachine : public GameStateMachine {
public:
    NoRunner runner;
    StateA* a;
    StateB* b;
    TestMachine() : GameStateMachine(runner) {
        auto first = std::make_unique<StateA>();
        // The pointer is taken before the move, which leaves the local unique_ptr empty.
        a = first.get();
        Add(std::move(first));
        auto second = std::make_unique<StateB>();
        b = second.get();
        Add(std::move(second));
    }
};

class StateMachine : public ::testing::Test {
protected:
    // The list is global and would otherwise carry entries over from the test before.
    StateMachine() { g_calls.clear(); }
    TestMachine machine;
    using Calls = std::vector<std::string>;
};

} // namespace

TEST_F(StateMachine, FirstEnterCallsNoExit) {
    machine.Enter<StateA>();
    EXPECT_EQ(g_calls, (Calls{"S1.Enter", "S1.Entered"}));
    EXPECT_EQ(machine.ActiveState(), machine.a);
}

TEST_F(StateMachine, EnteringTheActiveTypeExitsAndEntersTheSameObject) {
    machine.Enter<StateA>();
    machine.Enter<StateA>();
    EXPECT_EQ(g_calls, (Calls{"S1.Enter", "S1.Entered", "S1.Exit", "S1.Enter", "S1.Entered"}));
    EXPECT_EQ(machine.ActiveState(), machine.a);
}

// S1 is exited while its own Enter is still running, so S1.Entered comes last. When the outer
// transition resumes, it must not make S1 active again.
TEST_F(StateMachine, AStateEnteringAnotherFromItsEnterIsNoLongerActive) {
    machine.a->onEnter = [this] { machine.Enter<StateB>(); };
    machine.Enter<StateA>();
    EXPECT_EQ(g_calls, (Calls{"S1.Enter", "S1.Exit", "S2.Enter", "S2.Entered", "S1.Entered"}));
    EXPECT_EQ(machine.ActiveState(), machine.b);
}

TEST_F(StateMachine, PlainAndPayloadEntriesReachTheSameState) {
    machine.Enter<StateB>();
    machine.Enter<StateB, std::string>("Room_1");
    EXPECT_EQ(g_calls, (Calls{"S2.Enter", "S2.Entered", "S2.Exit", "S2.Enter(Room_1)"}));
}

TEST_F(StateMachine, EnteringATypeOutsideTheTableIsLoggedAndChangesNothing) {
    LogCapture log;
    machine.Enter<StateA>();
    // The lookup has to fail before the active state is touched: S1 gets no Exit call and stays
    // active.
    machine.Enter<Missing>();
    EXPECT_EQ(g_calls, (Calls{"S1.Enter", "S1.Entered"}));
    EXPECT_EQ(machine.ActiveState(), machine.a);
    EXPECT_TRUE(log.HasError("no state of type"));
}
