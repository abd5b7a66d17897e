#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class DataValue;
class InputActionAsset;
class InputActionMap;
class JsonDocument;
struct InputBinding;

/// Reads an input action asset from its JSON document:
///
///     {"name": "PlayerInputActions",
///      "maps": [{"name": "Player", "id": "…",
///                "actions": [{"name": "Move", "type": "Value", "id": "…", "expectedControlType": "Vector2",
///                             "processors": "", "interactions": ""}],
///                "bindings": [{"name": "WASD", "id": "…", "path": "2DVector(mode=1)", "action": "Move",
///                              "groups": "", "processors": "", "interactions": "", "isComposite": true},
///                             {"name": "up", "id": "…", "path": "<Keyboard>/w", "action": "Move",
///                              "groups": "KeyboardMouse", "isPartOfComposite": true}, …]}],
///      "controlSchemes": [{"name": "KeyboardMouse", "bindingGroup": "KeyboardMouse",
///                          "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}]}]}
///
/// Action types are "Value", "Button" and "PassThrough". The one composite is "2DVector", with mode 0 (digital),
/// 1 (digital, normalised; the default) or 2 (analog), and parts "up", "down", "left", "right" following it.
/// Processors: see InputProcessor. The only interaction is "Press", which is what buttons do anyway.
/// Every problem is reported with the file and the JSON location; unknown keys are problems too.
class InputActionAssetReader {
public:
    explicit InputActionAssetReader(const JsonDocument& document) : _document(document) {}

    /// Null when there was any problem.
    std::unique_ptr<InputActionAsset> Read();
    const std::vector<std::string>& errors() const { return _errors; }
    /// The problems, one a line.
    std::string ErrorText() const;

private:
    struct Composite;

    void Error(const DataValue& where, std::string_view message);
    void CheckKeys(const DataValue& object, std::initializer_list<std::string_view> known, std::string_view what);
    bool ReadString(const DataValue& object, std::string_view key, std::string& out, bool required);
    bool ReadBool(const DataValue& object, std::string_view key, bool& out);
    template <typename Each>
    void ForEachIn(const DataValue& object, std::string_view key, std::string_view what, Each&& each);

    void ReadMap(const DataValue& spec, InputActionAsset& asset);
    void ReadAction(const DataValue& spec, InputActionMap& map);
    void ReadBinding(const DataValue& spec, InputActionMap& map, Composite& composite);
    bool PlaceInComposite(const DataValue& spec, InputBinding& binding, Composite& composite);
    bool ResolvePath(const DataValue& spec, InputBinding& binding);
    bool ReadCompositePath(const DataValue& where, const std::string& path, int& mode);
    void ReadInteractions(const DataValue& where, const std::string& interactions);
    void ReadScheme(const DataValue& spec, InputActionAsset& asset);

    const JsonDocument& _document;
    std::vector<std::string> _errors;
};

} // namespace Engine
