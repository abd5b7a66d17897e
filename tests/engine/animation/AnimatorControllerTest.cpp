/*
 * Writes controller files into a temporary asset folder, loads them through the asset database and
 * checks what a good file turns into and what a bad one is told. The fixture makes the folder,
 * copies one model into it and points the database there, because the clips named by a controller
 * are read from that model. Controller() supplies JSON that is valid around the part a test
 * varies, and Load() writes that text and hands back either the controller or the error.
 */
#include "animation/AnimatorController.h"
#include "support/TestWorld.h"

#include "animation/AnimationTypes.h"
#include "animation/Animator.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/TypeRegistry.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

/// A temporary asset folder holding the stranger's model, for controller files written by each test.
class ControllerFiles : public ::testing::Test {
protected:
    // ASSERT_NE returns from the function it stands in, which works in a void function but not in
    // a constructor, so this setup cannot simply move into one.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-animators-XXXXXX").string();
        // mkdtemp replaces the six X's in the buffer it is given, so `pattern` holds the folder's
        // real name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        RegisterEngineTypes(TypeRegistry::Instance());
        RegisterAnimationTypes(TypeRegistry::Instance());
        std::filesystem::create_directories(_folder / "models");
        std::filesystem::create_directories(_folder / "animators");
        std::filesystem::copy_file(std::filesystem::path(QR_ASSETS_DIR) / "models/stranger.glb",
                                   _folder / "models/stranger.glb");
        // The root is static state that outlives the test, so a fixture that loads assets has to
        // set its own.
        AssetDatabase::SetRoot(_folder);
        AssetDatabase::Clear();
    }

    void TearDown() override {
        // The database lets go of what it loaded before the files behind it are deleted.
        AssetDatabase::Clear();
        std::filesystem::remove_all(_folder);
    }

    // `name` is relative to the asset root, and its folder must exist already. The stream is a
    // temporary that closes at the end of its statement, so the whole text is on disk before
    // LoadAsset reads it. A failed load comes back as null with the reason in `error`.
    const AnimatorController* Load(const std::string& name, const std::string& text, std::string& error) {
        std::ofstream(_folder / name) << text;
        return dynamic_cast<const AnimatorController*>(
            AssetDatabase::LoadAsset(name, typeid(AnimatorController), &IsInstance<AnimatorController>, error));
    }

    LogCapture log;
    TestWorld world;

private:
    std::filesystem::path _folder;
};

// `transitions` goes unchanged between the brackets of Walk's list: an empty string gives an empty
// list, and two entries need their own comma. Idle is state 0 and Walk is state 1, which is why
// the expected error places begin with /states/1.
std::string Controller(const std::string& transitions, const std::string& clip = "Walk",
                       const std::string& model = "models/stranger.glb") {
    return R"({"parameters": [{"name": "Speed", "type": "Float", "default": 0.5}, {"name": "Go", "type": "Trigger"}],
      "defaultState": "Walk",
      "states": [{"name": "Idle"},
                 {"name": "Walk", "clip": {"model": ")" +
           model + R"(", "animation": ")" + clip + R"("}, "speed": 1.5, "loop": false,
                  "transitions": [)" +
           transitions + "]}]}";
}

} // namespace

TEST_F(ControllerFiles, AControllerReadsItsParametersStatesClipsAndTransitions) {
    std::string error;
    const AnimatorController* controller =
        Load("animators/Walker.json",
             Controller(R"({"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1},
                                                    {"parameter": "Go", "mode": "If"}],
                      "exitTime": 0.75, "duration": 0.2})"),
             error);
    ASSERT_TRUE(controller) << error;
    ASSERT_EQ(controller->parameters.size(), 2u);
    EXPECT_EQ(controller->parameters[0].hash, Animator::StringToHash("Speed"));
    EXPECT_FLOAT_EQ(controller->parameters[0].defaultValue, 0.5f);
    EXPECT_EQ(controller->parameters[1].type, AnimatorController::ParameterType::Trigger);
    // Names in the file become indices on loading: the default state "Walk" is 1, and the
    // transition's "Idle" below is 0.
    EXPECT_EQ(controller->defaultState, 1);
    const AnimatorController::State& walk = controller->states[1];
    EXPECT_EQ(walk.clip.name(), "Walk");
    EXPECT_GT(walk.clip.length(), 0.5f);
    EXPECT_FLOAT_EQ(walk.speed, 1.5f);
    EXPECT_FALSE(walk.loop);
    ASSERT_EQ(walk.transitions.size(), 1u);
    const AnimatorController::Transition& transition = walk.transitions[0];
    EXPECT_EQ(transition.destination, 0);
    EXPECT_EQ(transition.conditions.size(), 2u);
    // The file has no such flag; giving an "exitTime" is what sets it.
    EXPECT_TRUE(transition.hasExitTime);
    EXPECT_FLOAT_EQ(transition.exitTime, 0.75f);
    EXPECT_FLOAT_EQ(transition.duration, 0.2f);
    // A state without a clip is allowed and gets one with no tracks.
    EXPECT_TRUE(controller->states[0].clip.tracks().empty());
}

// Apart from the first and last cases, the text is the valid controller with one thing wrong, so
// the message can be tied to that mistake. Places count from zero, as in
// /states/1/transitions/0/to.
TEST_F(ControllerFiles, MistakesAreErrorsWithTheFileAndTheirPlace) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // The last case expects its own file name, so it has to stay at index 7; a case added before
    // it means changing that text too.
    const std::vector<Case> cases = {
        {"no states", R"({"states": []})", "at /states: expected a list of at least one state"},
        {"unknown state", Controller(R"({"to": "Runn", "exitTime": 1})"),
         "at /states/1/transitions/0/to: no state called 'Runn'"},
        {"unknown parameter", Controller(R"({"to": "Idle", "conditions": [{"parameter": "Sped", "mode": "Less"}]})"),
         "at /states/1/transitions/0/conditions/0/parameter: no parameter called 'Sped'"},
        {"float tested as a bool",
         Controller(R"({"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "If"}]})"),
         "'Speed' is a float: use Greater or Less"},
        {"transition that would always fire", Controller(R"({"to": "Idle"})"),
         "a transition needs conditions or an exit time"},
        {"unknown animation", Controller(R"({"to": "Idle", "exitTime": 1})", "Fly"),
         "at /states/1/clip/animation: models/stranger.glb has no animation 'Fly'"},
        {"missing model", Controller(R"({"to": "Idle", "exitTime": 1})", "Walk", "models/none.glb"),
         "at /states/1/clip/model: no asset 'models/none.glb'"},
        {"not JSON", "{\"states\": [", "animators/Case7.json"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // A separate name per case keeps whatever the database remembers of one file from
        // answering for the next.
        const std::string name = "animators/Case" + std::to_string(i) + ".json";
        std::string error;
        EXPECT_FALSE(Load(name, cases[i].text, error));
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_NE(error.find(cases[i].message), std::string::npos) << error;
    }
}
