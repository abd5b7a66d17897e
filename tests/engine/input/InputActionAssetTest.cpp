/*
 * Reads input action definitions from JSON and checks the resulting asset, the messages for faulty
 * input, the lookups and cloning. FromJson returns an asset that may be empty and reports through
 * the caller's error string, so tests that expect success assert the asset first and print the
 * error otherwise. For the faulty cases, WithBindings wraps bindings in a small valid map, and
 * Problems expects the reading to fail and hands back the message.
 */
#include "input/InputActionAsset.h"
#include "input/InputAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::InputActionAsset;
using Engine::InputActionType;
using Engine::InputBinding;

namespace {

// The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value. The file name given here is the one the expected messages contain.
std::string Problems(const std::string& json) {
    std::string error;
    const auto asset = InputActionAsset::FromJson(json, "input/bad.json", error);
    EXPECT_FALSE(asset) << "read although it should not: " << json;
    return error;
}

// One map "M" with the actions Jump (button) and Move (value), and the given bindings.
std::string WithBindings(const std::string& bindings) {
    // The text is pasted between the brackets as it is, so it may hold several objects separated
    // by commas. The map is the first one, which is why the expected locations begin with
    // /maps/0/bindings.
    return R"json({"maps": [{"name": "M", "actions": [{"name": "Jump", "type": "Button"},
                                                 {"name": "Move", "type": "Value", "expectedControlType": "Vector2"}],
                         "bindings": [)json" +
           bindings + "]}]}";
}

} // namespace

TEST(InputActionAssetReading, KeepsMapsActionsBindingsAndSchemesInOrder) {
    std::string error;
    const auto asset = InputActionAsset::FromJson(R"json({
        "name": "Actions",
        "maps": [
            {"name": "Player", "id": "p-1", "actions": [
                {"name": "Move", "type": "Value", "id": "a-1", "expectedControlType": "Vector2"},
                {"name": "Jump", "type": "Button", "id": "a-2"}],
             "bindings": [
                {"name": "Keys", "path": "2DVector(mode=0)", "action": "Move", "isComposite": true},
                {"name": "up", "path": "<Keyboard>/w", "action": "Move", "groups": "Desk", "isPartOfComposite": true},
                {"name": "down", "path": "<Keyboard>/s", "action": "Move", "groups": "Desk", "isPartOfComposite": true},
                {"path": "<Gamepad>/leftStick", "action": "Move", "groups": "Pad", "processors": "StickDeadzone"},
                {"path": "<Keyboard>/space", "action": "Jump", "groups": "Desk;Pad", "interactions": "Press"}]},
            {"name": "UI", "actions": [{"name": "Point", "type": "PassThrough"}],
             "bindings": [{"path": "<Touchscreen>/touch*/position", "action": "Point"}]}],
        "controlSchemes": [
            {"name": "Desk", "bindingGroup": "Desk", "devices": [{"devicePath": "<Keyboard>"},
                                                                  {"devicePath": "<Mouse>", "isOptional": true}]},
            {"name": "Pad", "devices": [{"devicePath": "<XInputController>", "isOptional": true}]}]
    })json",
                                                  "input/test.json", error);
    ASSERT_TRUE(asset) << error;
    EXPECT_EQ(asset->name(), "Actions");
    ASSERT_EQ(asset->actionMaps().size(), 2u);
    const auto& player = *asset->actionMaps()[0];
    EXPECT_EQ(player.id(), "p-1");
    ASSERT_EQ(player.actions().size(), 2u);
    EXPECT_EQ(player.actions()[0]->name(), "Move");
    EXPECT_EQ(player.actions()[1]->type(), InputActionType::Button);

    // The composite and the stick drive Move; the parts belong to the composite.
    ASSERT_EQ(player.bindings().size(), 5u);
    // The lookup takes an id as well as a name: "a-1" is Move. Four bindings name Move in the
    // JSON, but the parts "up" and "down" are reached through their composite, which leaves two.
    const auto moveBindings = player.FindAction("a-1")->bindings();
    ASSERT_EQ(moveBindings.size(), 2u);
    EXPECT_TRUE(moveBindings[0]->isComposite);
    // The digital mode comes from the argument mode=0 in the composite's path.
    EXPECT_EQ(moveBindings[0]->compositeMode, InputBinding::CompositeMode::Digital);
    EXPECT_EQ(moveBindings[1]->layout, "Gamepad");
    EXPECT_EQ(moveBindings[1]->processorList.size(), 1u);
    // The action is addressed as map/action, and the single binding with the wildcard expands to
    // one control for each of the ten touches.
    EXPECT_EQ(asset->FindAction("UI/Point")->bindings()[0]->controls.size(), 10u) << "touch0 … touch9";

    ASSERT_EQ(asset->controlSchemes().size(), 2u);
    EXPECT_EQ(asset->controlSchemes()[0].deviceRequirements().size(), 2u);
    // The second device of the scheme is the mouse, the one marked optional.
    EXPECT_TRUE(asset->controlSchemes()[0].deviceRequirements()[1].isOptional);
    EXPECT_EQ(asset->controlSchemes()[1].bindingGroup(), "Pad") << "the group defaults to the scheme's name";
    // Schemes are looked up by name and answered with their position, or with -1 for a name that
    // is not there.
    EXPECT_EQ(asset->FindControlSchemeIndex("Pad"), 1);
    EXPECT_EQ(asset->FindControlSchemeIndex("Touch"), -1);
}

TEST(InputActionAssetReading, ProblemsNameTheFileAndTheJsonLocation) {
    // The expected text is a fragment searched for within the message, so a case states just the
    // location and wording that matter to it.
    struct Case {
        std::string json;
        std::string expected;
    };
    // The misspelt names such as "mpas", "Jmp" and "spcae" are the point of their cases and must
    // stay as they are. A syntax error is reported by line, as in "input/bad.json:1:", whereas a
    // fault in well-formed JSON is reported by its path, with indexes from zero: the second action
    // named A is at /maps/0/actions/1/name. Unknown keys count as errors and are not skipped.
    const std::vector<Case> cases = {
        {"{\"maps\": [", "input/bad.json:1:"},
        {"[]", "input/bad.json at /: expected an input action definition"},
        {R"json({"maps": [{"name": "M", "actions": [{"name": "Jump", "type": "Toggle"}]}]})json",
         "at /maps/0/actions/0/type: unknown action type 'Toggle'"},
        {R"json({"maps": [{"name": "M", "actions": [{"name": "Jump"}]}]})json",
         "at /maps/0/actions/0/type: 'type' is missing"},
        {R"json({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button"}, {"name": "A", "type": "Value"}]}]})json",
         "at /maps/0/actions/1/name: a second action named 'A'"},
        {R"json({"maps": [{"name": "M"}], "controlSchemes": [{"name": "S", "devices": [{"devicePath": "Keyboard"}]}]})json",
         "at /controlSchemes/0/devices/0/devicePath: 'Keyboard' is not a device"},
        {R"json({"mpas": []})json", "at /mpas: unknown key 'mpas'"},
        {WithBindings(R"json({"path": "<Keyboard>/space", "action": "Jmp"})json"),
         "at /maps/0/bindings/0/action: no action 'Jmp'"},
        {WithBindings(R"json({"path": "<Keybord>/space", "action": "Jump"})json"),
         "at /maps/0/bindings/0/path: unknown device '<Keybord>'"},
        {WithBindings(R"json({"path": "<Keyboard>/spcae", "action": "Jump"})json"),
         "at /maps/0/bindings/0/path: '<Keyboard>' has no control 'spcae'"},
        {WithBindings(R"json({"path": "<Gamepad>/leftStick", "action": "Move", "processors": "Smooth"})json"),
         "at /maps/0/bindings/0/processors: unknown processor 'Smooth'"},
        {WithBindings(R"json({"path": "<Keyboard>/space", "action": "Jump", "interactions": "Hold(duration=1)"})json"),
         "at /maps/0/bindings/0/interactions: unsupported interaction 'Hold'"},
        {WithBindings(R"json({"path": "<Keyboard>/space", "action": "Jump", "gropus": "Desk"})json"),
         "at /maps/0/bindings/0/gropus: unknown key 'gropus' in a binding"},
        {WithBindings(R"json({"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true})json"),
         "at /maps/0/bindings/0: a composite part must follow its composite binding"},
        {WithBindings(R"json({"path": "2DVector", "action": "Move", "isComposite": true},
                         {"name": "forward", "path": "<Keyboard>/w", "isPartOfComposite": true})json"),
         "at /maps/0/bindings/1/name: unknown 2DVector part 'forward'"},
        {WithBindings(R"json({"path": "2DVector(mode=3)", "action": "Move", "isComposite": true})json"),
         "at /maps/0/bindings/0/path: 2DVector mode must be 0 (digital), 1 (digital, normalised) or 2 (analog)"},
        {WithBindings(R"json({"path": "Dpad", "action": "Move", "isComposite": true})json"),
         "at /maps/0/bindings/0/path: unknown composite 'Dpad'"},
    };
    // The message after << is evaluated only when the check fails, so the JSON is normally read
    // once for each case.
    for (const Case& c : cases)
        EXPECT_NE(Problems(c.json).find(c.expected), std::string::npos) << "expected '" << c.expected << "' in:\n"
                                                                        << Problems(c.json);
}

TEST(InputActionAssetReading, ReportsEveryProblemNotJustTheFirst) {
    // The first binding names an unknown control and the second an unknown action. Both locations
    // must turn up in the one error string, so reading has to go on after a fault.
    const std::string error = Problems(WithBindings(R"json({"path": "<Keyboard>/spcae", "action": "Jump"},
                                                     {"path": "<Gamepad>/leftStick", "action": "Mvoe"})json"));
    EXPECT_NE(error.find("/maps/0/bindings/0/path"), std::string::npos) << error;
    EXPECT_NE(error.find("/maps/0/bindings/1/action"), std::string::npos) << error;
}

TEST(InputActionAssetReading, LookupsThatMustSucceedThrowNamingWhatIsMissing) {
    std::string error;
    const auto asset = InputActionAsset::FromJson(WithBindings(""), "input/test.json", error);
    ASSERT_TRUE(asset) << error;
    // A plain lookup answers a missing name with null; passing true as the second argument turns
    // the same miss into an exception.
    EXPECT_EQ(asset->FindActionMap("Nope"), nullptr);
    // The qualified and the bare name lead to the same action object.
    EXPECT_EQ(asset->FindAction("M/Jump"), asset->FindAction("Jump"));
    EXPECT_THROW(asset->FindActionMap("Nope", true), std::invalid_argument);
    // Written as try and catch because the text of the exception is checked too. FAIL ends the
    // test if nothing is thrown.
    try {
        asset->actionMaps()[0]->FindAction("Fly", true);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& missing) {
        EXPECT_STREQ(missing.what(), "Cannot find action 'Fly' in action map 'M'");
    }
}

TEST(InputActionAssetReading, ACloneHasItsOwnActions) {
    std::string error;
    const auto asset = InputActionAsset::FromJson(WithBindings(""), "input/test.json", error);
    ASSERT_TRUE(asset) << error;
    // The mask is set before cloning, so that its absence from the copy proves something.
    asset->SetBindingMask(InputBinding::MaskByGroup("Desk"));
    const auto copy = asset->Clone();
    ASSERT_EQ(copy->actions().size(), 2u);
    // This compares addresses: the copy must hold different action objects, not share those of the
    // source.
    EXPECT_NE(copy->actions()[0], asset->actions()[0]);
    EXPECT_FALSE(copy->bindingMask()) << "a clone starts with fresh settings";
    EXPECT_TRUE(copy->Contains(*copy->actions()[0]));
    // Contains goes by the object and not by its name, since both assets have an action called
    // Jump.
    EXPECT_FALSE(copy->Contains(*asset->actions()[0]));
}
