/*
 * Checks that faulty scene data makes a load fail as a whole, with an error that says where the
 * fault is. Each table row supplies one faulty object, which the fixture places after two sound
 * ones in a scene text and sends through the normal parse and build steps. The test then looks for
 * the message, and checks that the previous scene is untouched and no component of the failed one
 * is left alive. The tests at the end cover faults met before any object is built: malformed text,
 * a scene without a file and names that are not allowed.
 */
#include "core/GameObject.h"
#include "data/JsonDocument.h"
#include "data/Resources.h"
#include "engine/data/DataFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using DataTest::Lamp;
using DataTest::Probe;

using BadSceneFiles = DataFixture;

namespace {

// One fault and its message. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. The error is a fragment to look for in the log, not the full line:
// the UnknownTag row, for example, stops in the middle of its sentence.
struct BadData {
    const char* name;
    /// The third object of the scene; the first two are sound.
    const char* object;
    /// What the log must say, file and place included.
    const char* error;
};

// Places are written as a path through the JSON, counted from 0, so the third object is
// /objects/2. Adding a sound object before it would change these paths. References point at the
// two sound objects: #lamp has a DataLamp and #plain has no component. When the fault lies in
// another file, as with Loop.json or broken_records.json, the message names that file and the
// place inside it. The misspelt keys are the faults being tested and must stay as they are.
const BadData BAD_DATA[] = {
    {"UnknownComponentType", R"({"components": [{"type": "NoSuchType"}]})",
     "Bad.json at /objects/2/components/0/type: unknown component type 'NoSuchType'"},
    {"UnknownField", R"({"components": [{"type": "DataLamp", "Brightnes": 1}]})",
     "Bad.json at /objects/2/components/0/Brightnes: DataLamp has no field 'Brightnes'"},
    {"UnknownObjectKey", R"({"nmae": "Odd"})", "Bad.json at /objects/2/nmae: unknown key 'nmae'"},
    {"DanglingId", R"({"components": [{"type": "DataProbe", "Target": "#ghost"}]})",
     "Bad.json at /objects/2/components/0/Target: no object has the id 'ghost'"},
    {"ReferenceOfTheWrongType", R"({"components": [{"type": "DataProbe", "Other": "#lamp/DataLamp"}]})",
     "Bad.json at /objects/2/components/0/Other: '#lamp/DataLamp' is a DataLamp, not a DataProbe"},
    {"ReferenceToAMissingComponent", R"({"components": [{"type": "DataProbe", "FirstLamp": "#plain"}]})",
     "Bad.json at /objects/2/components/0/FirstLamp: '#plain' (Plain) has no DataLamp component"},
    {"TextForANumber", R"({"components": [{"type": "DataProbe", "Count": "seven"}]})",
     "Bad.json at /objects/2/components/0/Count: expected a whole number, found \"seven\""},
    {"FractionForAWholeNumber", R"({"components": [{"type": "DataProbe", "Count": 2.5}]})",
     "Bad.json at /objects/2/components/0/Count: expected a whole number, found 2.5"},
    {"ShortVector", R"({"components": [{"type": "DataProbe", "Offset": [1, 2]}]})",
     "Bad.json at /objects/2/components/0/Offset: expected [x, y, z]"},
    {"UnknownTag", R"({"tag": "Nonexistent"})", "Bad.json at /objects/2/tag: the tag 'Nonexistent' is not in"},
    {"UnknownLayerName", R"({"layer": "Lava"})", "Bad.json at /objects/2/layer: no layer is named 'Lava'"},
    {"LayerOutOfRange", R"({"layer": 32})", "Bad.json at /objects/2/layer: expected a layer"},
    {"DuplicateId", R"({"id": "lamp"})", "Bad.json at /objects/2/id: the id 'lamp' is used twice"},
    {"TemplateIncludingItself", R"({"template": "resources/Loop"})",
     "resources/Loop.json at /root/children/0/template: the template resources/Loop.json includes itself"},
    {"UnknownTemplate", R"({"template": "resources/Nowhere"})",
     "Bad.json at /objects/2/template: no asset 'resources/Nowhere'"},
    {"BrokenTemplate", R"({"template": "resources/BadField"})",
     "Bad.json at /objects/2/template: the template resources/BadField.json could not be built"},
    {"OverrideOfAnUnknownId", R"({"template": "resources/Lamp", "overrides": {"#nobody": {"active": false}}})",
     "Bad.json at /objects/2/overrides/#nobody: the template resources/Lamp.json has no object with the id 'nobody'"},
    {"BrokenRecordFile", R"({"components": [{"type": "DataProbe", "Record": "data/broken_records.json#1"}]})",
     "data/broken_records.json at /records/0/Value: expected a whole number"},
    {"MissingRecord", R"({"components": [{"type": "DataProbe", "Record": "data/probes.json#99"}]})",
     "Bad.json at /objects/2/components/0/Record: data/probes.json has no record with the id 99"},
    {"AssetOfTheWrongType", R"({"components": [{"type": "DataProbe", "Prefab": "data/probes.json#1"}]})",
     "Bad.json at /objects/2/components/0/Prefab: 'data/probes.json#1' is a DataProbeRecord, not a Template"},
    {"EventMethodUnknown",
     R"({"components": [{"type": "DataProbe", "OnUsed": [{"target": "#lamp/DataLamp", "method": "Explode"}]}]})",
     "Bad.json at /objects/2/components/0/OnUsed/0/method: DataLamp has no method 'Explode'"},
    {"EventTargetDangling",
     R"({"components": [{"type": "DataProbe", "OnUsed": [{"target": "#ghost/DataLamp", "method": "Toggle"}]}]})",
     "Bad.json at /objects/2/components/0/OnUsed/0/target: no object has the id 'ghost'"},
    {"EventArgumentOfAnotherType",
     R"({"components": [{"type": "DataProbe", "OnLevel": [{"target": "#lamp", "method": "SetActive"}]}]})",
     "GameObject.SetActive takes a bool but the event passes a float"},
    {"EventWithoutTheArgumentAMethodNeeds",
     R"({"components": [{"type": "DataProbe", "OnUsed": [{"target": "#lamp/DataLamp", "method": "SetBrightness"}]}]})",
     "DataLamp.SetBrightness takes a float: give it an \"arg\""},
    {"EventConstantOfTheWrongKind",
     R"({"components": [{"type": "DataProbe",
                         "OnUsed": [{"target": "#lamp/DataLamp", "method": "SetBrightness", "arg": "dim"}]}]})",
     "Bad.json at /objects/2/components/0/OnUsed/0/arg: expected a number"},
};

// The row is read through GetParam inside the builder, so one fixture serves the whole table.
class DataErrors : public DataFixture, public ::testing::WithParamInterface<BadData> {
protected:
    DataErrors() {
        // Gives the active scene an object that a failed load must leave alone.
        GameObject::Create("Before");
        world.SetSceneBuilder([](Scene& scene) {
            std::string error;
            // The row's object is spliced in as the last array element, and the closing brackets
            // are added after it. A row must therefore be one complete JSON object without a
            // trailing comma.
            const std::string text = std::string(R"({"objects": [
                {"id": "lamp", "name": "GoodLamp", "components": [{"type": "DataLamp", "Brightness": 1}]},
                {"id": "plain", "name": "Plain"}, )") +
                                     GetParam().object + "]}";
            // No such file is read; the path given here is only what the error messages show.
            auto document = JsonDocument::Parse(text, "scenes/Bad.json", error);
            // The text must parse, or the load would fail for a reason other than the row's fault.
            // EXPECT is used because ASSERT returns without a value, which a lambda returning bool
            // does not allow.
            EXPECT_TRUE(document) << error;
            // The left side guards the dereference: a document that did not parse ends the load as
            // a failure.
            return document && SceneFiles::Build(scene, *document);
        });
    }
};

} // namespace

TEST_P(DataErrors, FailTheWholeLoadWithAnErrorNamingFileAndPlace) {
    // Counts of live components, taken before the load. The sound lamp comes ahead of the faulty
    // object, so a build that stops there without cleaning up would leave the count one higher.
    const int lampsBefore = Lamp::live;
    const int probesBefore = Probe::live;
    EXPECT_FALSE(world.LoadSceneNow("Bad"));
    EXPECT_TRUE(log.HasError(GetParam().error)) << "expected: " << GetParam().error;
    // The scene that was there stays; nothing of the bad one was kept.
    ASSERT_EQ(world.activeScene().rootObjects().size(), 1u);
    EXPECT_EQ(world.activeScene().rootObjects().front()->name(), "Before");
    EXPECT_EQ(Lamp::live, lampsBefore);
    EXPECT_EQ(Probe::live, probesBefore);
}

INSTANTIATE_TEST_SUITE_P(BadData, DataErrors, ::testing::ValuesIn(BAD_DATA),
                         [](const ::testing::TestParamInfo<BadData>& row) { return row.param.name; });

TEST_F(BadSceneFiles, AMalformedSceneFileIsAnErrorWithLineAndColumn) {
    GameObject::Create("Before");
    EXPECT_FALSE(world.LoadSceneNow("Error_Malformed"));
    EXPECT_TRUE(log.HasError("scenes/Error_Malformed.json:4:20: malformed JSON"));
    EXPECT_EQ(world.activeScene().rootObjects().size(), 1u);
}

TEST_F(BadSceneFiles, AnUnknownSceneIsALoggedErrorAndTheLoadFails) {
    auto operation = world.LoadSceneAsync("Nowhere");
    // The load gets one frame to run; the operation must then be marked as failed and not as done.
    world.Tick(FRAME);
    EXPECT_TRUE(operation->failed);
    EXPECT_FALSE(operation->isDone);
    EXPECT_TRUE(log.HasError("Scene 'Nowhere' has no file scenes/Nowhere.json"));
}

// The name becomes part of a file path, so separators and parent steps have to be refused before
// any file is looked up. The backslash counts as a separator too.
TEST_F(BadSceneFiles, ASceneNameCannotReachOutsideTheScenesFolder) {
    for (const char* name : {"../resources/Lamp", "..", "sub\\Room", ""}) {
        EXPECT_FALSE(world.LoadSceneNow(name)) << name;
        EXPECT_TRUE(log.HasError("is not a scene name")) << name;
        // Cleared in each round, so a message left by one name cannot satisfy the check for the
        // next.
        log.Clear();
    }
    // Nothing was created or loaded in this test, so a single root would mean that one of the
    // names got through.
    EXPECT_TRUE(world.activeScene().rootObjects().empty());
}
