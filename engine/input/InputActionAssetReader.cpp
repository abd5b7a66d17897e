/*
 * Turns a JSON document into an InputActionAsset and gathers problems as it goes, instead of
 * stopping at the first. Read walks the root and sends each map to ReadMap and each scheme to
 * ReadScheme; ReadMap reads a map's actions before its bindings, because a binding looks up its
 * action in the map. An entry that cannot be read adds an error and its siblings are still read,
 * but a single error makes Read return null. Bindings depend on their order, since a composite's
 * parts are recognised by what came before them.
 */
#include "input/InputActionAssetReader.h"

#include "data/DataValue.h"
#include "data/JsonDocument.h"
#include "input/InputActionAsset.h"
#include "input/InputControlPath.h"
#include "input/ParameterizedName.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

namespace {

const char* const PART_NAMES[] = {"up", "down", "left", "right"};

// Matches the exact spelling, so "button" is refused. On false `type` is left untouched, and the
// caller must not use it.
bool TypeFromText(std::string_view text, InputActionType& type) {
    if (text == "Value")
        type = InputActionType::Value;
    else if (text == "Button")
        type = InputActionType::Button;
    else if (text == "PassThrough")
        type = InputActionType::PassThrough;
    else
        return false;
    return true;
}

} // namespace

/// The composite the part bindings that follow belong to.
struct InputActionAssetReader::Composite {
    // Set by a composite binding; cleared by the next binding that is not a part, or when the
    // composite's action or path turns out to be bad.
    bool open = false;
    // Parts that name no action take this one.
    std::string action;
};

std::string InputActionAssetReader::ErrorText() const {
    return fmt::format("{}", fmt::join(_errors, "\n"));
}

void InputActionAssetReader::Error(const DataValue& where, std::string_view message) {
    const std::string location = where.Location();
    // The root has an empty location, which is shown as "/".
    _errors.push_back(fmt::format("{} at {}: {}", _document.name(), location.empty() ? "/" : location, message));
}

// Reports unknown keys without stopping the caller, so a misspelt required key gives two errors:
// one for the unknown key and one for the missing one.
void InputActionAssetReader::CheckKeys(const DataValue& object, std::initializer_list<std::string_view> known,
                                       std::string_view what) {
    for (const auto& [key, value] : object.Members())
        if (std::find(known.begin(), known.end(), key) == known.end())
            Error(value, fmt::format("unknown key '{}' in {} (known: {})", key, what, fmt::join(known, ", ")));
}

// An absent optional key succeeds and leaves `out` as it was, so the caller's initial value is the
// default. A required key must be present and not empty, while an optional one may be an empty
// string.
bool InputActionAssetReader::ReadString(const DataValue& object, std::string_view key, std::string& out,
                                        bool required) {
    const DataValue value = object.Member(key);
    if (!value.exists()) {
        if (required)
            Error(value, fmt::format("'{}' is missing", key));
        return !required;
    }
    if (!value.isString()) {
        Error(value, fmt::format("expected a string, found {}", value.Describe()));
        return false;
    }
    out = value.AsString();
    if (required && out.empty()) {
        Error(value, fmt::format("'{}' is empty", key));
        return false;
    }
    return true;
}

// As with optional strings, an absent key succeeds and keeps the caller's default; numbers and
// strings are not converted.
bool InputActionAssetReader::ReadBool(const DataValue& object, std::string_view key, bool& out) {
    const DataValue value = object.Member(key);
    if (!value.exists())
        return true;
    if (!value.isBool()) {
        Error(value, fmt::format("expected true or false, found {}", value.Describe()));
        return false;
    }
    out = value.AsBool();
    return true;
}

// Calls `each` for the objects in the list under `key`. An absent key counts as an empty list, and
// an element of another kind is reported and skipped while the rest are still read.
template <typename Each>
void InputActionAssetReader::ForEachIn(const DataValue& object, std::string_view key, std::string_view what,
                                       Each&& each) {
    const DataValue list = object.Member(key);
    if (!list.exists())
        return;
    if (!list.isArray()) {
        Error(list, fmt::format("expected a list of {}, found {}", what, list.Describe()));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].isObject())
            each(list[i]);
        else
            Error(list[i], fmt::format("expected one of the {} (an object), found {}", what, list[i].Describe()));
    }
}

std::unique_ptr<InputActionAsset> InputActionAssetReader::Read() {
    // Lets the same reader run again without errors from an earlier run failing it.
    _errors.clear();
    const DataValue root = _document.Root();
    if (!root.isObject()) {
        Error(root, fmt::format("expected an input action definition (an object), found {}", root.Describe()));
        return nullptr;
    }
    CheckKeys(root, {"name", "maps", "controlSchemes"}, "an input action definition");
    auto asset = std::make_unique<InputActionAsset>();
    std::string name;
    // The result can be ignored: a name of the wrong type is already in _errors, which the check
    // at the end looks at.
    ReadString(root, "name", name, false);
    asset->SetName(name);
    ForEachIn(root, "maps", "action maps", [&](const DataValue& spec) { ReadMap(spec, *asset); });
    ForEachIn(root, "controlSchemes", "control schemes", [&](const DataValue& spec) { ReadScheme(spec, *asset); });
    if (!_errors.empty())
        return nullptr;
    return asset;
}

void InputActionAssetReader::ReadMap(const DataValue& spec, InputActionAsset& asset) {
    CheckKeys(spec, {"name", "id", "actions", "bindings"}, "an action map");
    std::string name, id;
    if (!ReadString(spec, "name", name, true) || !ReadString(spec, "id", id, false))
        return;
    // The lookup covers ids too, so a map named like the id of an earlier map is also refused.
    if (asset.FindActionMap(name)) {
        Error(spec.Member("name"), fmt::format("a second action map named '{}'", name));
        return;
    }
    InputActionMap& map = asset.AddActionMap(name, id);
    ForEachIn(spec, "actions", "actions", [&](const DataValue& action) { ReadAction(action, map); });
    // One per map, so a part at the start of a map's bindings cannot join a composite from the map
    // before.
    Composite composite;
    ForEachIn(spec, "bindings", "bindings", [&](const DataValue& binding) { ReadBinding(binding, map, composite); });
}

void InputActionAssetReader::ReadAction(const DataValue& spec, InputActionMap& map) {
    CheckKeys(spec, {"name", "id", "type", "expectedControlType", "processors", "interactions", "initialStateCheck"},
              "an action");
    std::string name, id, typeText, controlType, processorsText, interactions;
    bool initialStateCheck = false;
    // The chain stops at the first field that fails, so an action reports one such problem at a
    // time.
    if (!ReadString(spec, "name", name, true) || !ReadString(spec, "id", id, false) ||
        !ReadString(spec, "type", typeText, true) || !ReadString(spec, "expectedControlType", controlType, false) ||
        !ReadString(spec, "processors", processorsText, false) ||
        !ReadString(spec, "interactions", interactions, false) ||
        !ReadBool(spec, "initialStateCheck", initialStateCheck))
        return;
    InputActionType type;
    if (!TypeFromText(typeText, type)) {
        Error(spec.Member("type"), fmt::format("unknown action type '{}' (Value, Button, PassThrough)", typeText));
        return;
    }
    std::vector<InputProcessor> processors;
    std::string error;
    if (!InputProcessor::ParseList(processorsText, processors, error)) {
        Error(spec.Member("processors"), error);
        return;
    }
    // Returns nothing to test: an unsupported interaction adds its error and the checks below
    // still run.
    ReadInteractions(spec.Member("interactions"), interactions);
    if (map.FindAction(name)) {
        Error(spec.Member("name"), fmt::format("a second action named '{}' in map '{}'", name, map.name()));
        return;
    }
    map.AddAction(std::make_unique<InputAction>(map, name, id, type, controlType, std::move(processors)));
}

// Accepts a single 2DVector entry, with `mode` as its only parameter. `mode` comes in holding the
// default and is written only on success.
bool InputActionAssetReader::ReadCompositePath(const DataValue& where, const std::string& path, int& mode) {
    std::vector<ParameterizedName> entries;
    std::string error;
    if (!ParameterizedName::ParseList(path, entries, error)) {
        Error(where, error);
        return false;
    }
    if (entries.size() != 1 || entries[0].name != "2DVector") {
        Error(where, fmt::format("unknown composite '{}' (known: 2DVector)", path));
        return false;
    }
    // Starts from the caller's default, for a path that gives no mode.
    float number = static_cast<float>(mode);
    if (!entries[0].OnlyParameters({"mode"}, error) || !entries[0].Number("mode", number, error)) {
        Error(where, error);
        return false;
    }
    // Compared before the cast, which would otherwise turn 1.5 into 1 and accept it. These three
    // values are exact as floats, so comparing with != is reliable.
    if (number != 0.0f && number != 1.0f && number != 2.0f) {
        Error(where, fmt::format("2DVector mode must be 0 (digital), 1 (digital, normalised) or 2 (analog), found {}",
                                 number));
        return false;
    }
    mode = static_cast<int>(number);
    return true;
}

void InputActionAssetReader::ReadInteractions(const DataValue& where, const std::string& interactions) {
    std::vector<ParameterizedName> entries;
    std::string error;
    if (!ParameterizedName::ParseList(interactions, entries, error)) {
        Error(where, error);
        return;
    }
    // A Press with parameters is refused too, and each unsupported entry gets its own error.
    for (const ParameterizedName& entry : entries)
        if (entry.name != "Press" || !entry.parameters.empty())
            Error(where, fmt::format("unsupported interaction '{}' (only a plain \"Press\")", entry.name));
}

// Ties a part to the composite before it. After a composite for "Move", parts without an action
// each take "Move", until a binding that is not a part ends the group. May fill in
// `binding.action`, so it has to run before the action is looked up.
bool InputActionAssetReader::PlaceInComposite(const DataValue& spec, InputBinding& binding, Composite& composite) {
    if (binding.isComposite && binding.isPartOfComposite) {
        Error(spec, "a binding cannot be a composite and a part of one");
        return false;
    }
    if (!binding.isPartOfComposite) {
        // Set before the action and path have been checked; ReadBinding closes the composite again
        // if either is bad.
        composite.open = binding.isComposite;
        composite.action = binding.action;
        return true;
    }
    if (!composite.open) {
        Error(spec, "a composite part must follow its composite binding");
        return false;
    }
    if (binding.action.empty())
        binding.action = composite.action;
    // By now an empty action has been filled in, so this catches only a part that names a
    // different action.
    if (binding.action != composite.action) {
        Error(spec.Member("action"),
              fmt::format("a part of a composite of '{}' names action '{}'", composite.action, binding.action));
        return false;
    }
    // The comparison is case-sensitive: "up" is a part, "Up" is an error.
    if (std::find(std::begin(PART_NAMES), std::end(PART_NAMES), binding.name) == std::end(PART_NAMES)) {
        Error(spec.Member("name"), fmt::format("unknown 2DVector part '{}' (up, down, left, right)", binding.name));
        return false;
    }
    return true;
}

// The path means two things: for a composite it names the kind of composite and its mode,
// otherwise it is a control path that is resolved to a layout and controls.
bool InputActionAssetReader::ResolvePath(const DataValue& spec, InputBinding& binding) {
    const DataValue path = spec.Member("path");
    if (binding.isComposite) {
        // The mode used when the composite's path does not give one.
        int mode = static_cast<int>(InputBinding::CompositeMode::DigitalNormalized);
        if (!ReadCompositePath(path, binding.path, mode))
            return false;
        binding.compositeMode = static_cast<InputBinding::CompositeMode>(mode);
        return true;
    }
    std::string error;
    if (!InputControlPath::Resolve(binding.path, binding.layout, binding.controls, error)) {
        Error(path, error);
        return false;
    }
    return true;
}

void InputActionAssetReader::ReadBinding(const DataValue& spec, InputActionMap& map, Composite& composite) {
    CheckKeys(
        spec,
        {"name", "id", "path", "interactions", "processors", "groups", "action", "isComposite", "isPartOfComposite"},
        "a binding");
    InputBinding binding;
    // PlaceInComposite comes last because it needs the name, action and both flags already read.
    // If an earlier field fails it does not run, and `composite` stays as the previous binding
    // left it.
    if (!ReadString(spec, "name", binding.name, false) || !ReadString(spec, "id", binding.id, false) ||
        !ReadString(spec, "path", binding.path, true) ||
        !ReadString(spec, "interactions", binding.interactions, false) ||
        !ReadString(spec, "processors", binding.processors, false) ||
        !ReadString(spec, "groups", binding.groups, false) || !ReadString(spec, "action", binding.action, false) ||
        !ReadBool(spec, "isComposite", binding.isComposite) ||
        !ReadBool(spec, "isPartOfComposite", binding.isPartOfComposite) || !PlaceInComposite(spec, binding, composite))
        return;
    InputAction* action = map.FindAction(binding.action);
    if (!action) {
        Error(spec.Member("action"), fmt::format("no action '{}' in map '{}'", binding.action, map.name()));
        // Keeps later parts from joining a composite whose action does not exist.
        composite.open = false;
        return;
    }
    if (!ResolvePath(spec, binding)) {
        // A composite with a bad path is closed, but a part with a bad path leaves it open, so
        // that one wrong "up" does not also make "down", "left" and "right" fail.
        composite.open = composite.open && !binding.isComposite;
        return;
    }
    std::string error;
    if (!InputProcessor::ParseList(binding.processors, binding.processorList, error)) {
        Error(spec.Member("processors"), error);
        return;
    }
    // An error here does not keep the binding out of the map, but Read then gives up the whole
    // asset.
    ReadInteractions(spec.Member("interactions"), binding.interactions);
    // Bindings are added in file order, which keeps the parts of a composite right behind it,
    // where the action expects them.
    map.AddBinding(std::move(binding), action);
}

void InputActionAssetReader::ReadScheme(const DataValue& spec, InputActionAsset& asset) {
    CheckKeys(spec, {"name", "bindingGroup", "devices"}, "a control scheme");
    std::string name, group;
    if (!ReadString(spec, "name", name, true) || !ReadString(spec, "bindingGroup", group, false))
        return;
    // Index 0 is a valid match, hence the comparison with zero rather than a plain truth test.
    if (asset.FindControlSchemeIndex(name) >= 0) {
        Error(spec.Member("name"), fmt::format("a second control scheme named '{}'", name));
        return;
    }
    std::vector<InputControlScheme::DeviceRequirement> devices;
    // A bad requirement is left out and the rest of the list is still read; its error is enough to
    // make Read fail.
    ForEachIn(spec, "devices", "device requirements", [&](const DataValue& device) {
        CheckKeys(device, {"devicePath", "isOptional", "isOR"}, "a device requirement");
        InputControlScheme::DeviceRequirement requirement;
        std::string layout, control;
        if (!ReadString(device, "devicePath", requirement.controlPath, true) ||
            !ReadBool(device, "isOptional", requirement.isOptional) || !ReadBool(device, "isOR", requirement.isOR))
            return;
        // A requirement names a whole device, so a path that goes on to a control, such as
        // "<Keyboard>/space", is refused.
        if (!InputControlPath::Split(requirement.controlPath, layout, control) || !control.empty()) {
            Error(device.Member("devicePath"),
                  fmt::format("'{}' is not a device like \"<Keyboard>\"", requirement.controlPath));
            return;
        }
        devices.push_back(std::move(requirement));
    });
    // A missing or empty group falls back to the scheme's name: a scheme "Gamepad" without a
    // bindingGroup gets the group "Gamepad".
    asset.AddControlScheme(InputControlScheme(name, group.empty() ? name : group, std::move(devices)));
}

} // namespace Engine
