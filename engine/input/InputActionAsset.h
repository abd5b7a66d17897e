#pragma once

#include "data/Asset.h"
#include "input/InputActionMap.h"
#include "input/InputBinding.h"
#include "input/InputControlScheme.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputDevice;
class JsonDocument;

/// The input action definition of a game: action maps and control schemes, read from a JSON file under
/// assets/input/ (see InputActionAssetReader for the format). Evaluation follows two settings of the asset:
/// the binding mask (bindings outside its groups are ignored, unless they have no groups) and the device list
/// (only those devices drive the actions).
///
/// Destroying the asset destroys its maps and actions; references to them go stale with it.
class InputActionAsset final : public Asset {
public:
    InputActionAsset() = default;
    ~InputActionAsset() override;

    /// Reads an asset from JSON text; `fileName` names it in messages. Null, with every problem in `error` (one a
    /// line, each with the file and JSON location), when the text is not a valid definition.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text, std::string fileName, std::string& error);
    static std::unique_ptr<InputActionAsset> FromDocument(std::shared_ptr<const JsonDocument> document,
                                                          std::string& error);
    /// A new asset with the same definition and binding overrides and fresh state (nothing enabled, no mask, no
    /// device list).
    std::unique_ptr<InputActionAsset> Clone() const;

    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return _maps; }
    /// By name or id. Null when absent, or, with `throwIfNotFound`, std::invalid_argument naming what is missing.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    /// "Map/Action", or an action name (or id) looked up in every map in order.
    InputAction* FindAction(std::string_view path, bool throwIfNotFound = false) const;
    /// Every action of every map, in order.
    std::vector<InputAction*> actions() const;
    bool Contains(const InputAction& action) const;

    /// The path overrides of every binding as JSON text: {"bindings": [{"action": "Player/Jump", "id": binding id,
    /// "path": "<Keyboard>/e"}, ...]}, in map and binding order; only bindings with an id and an override appear.
    std::string SaveBindingOverridesAsJson() const;
    /// Takes every override away, then applies those in `text` (the form above) by binding id. Entries that name no
    /// binding of this asset or a path that stands for no control are skipped; each skipped entry, and text that
    /// is not that form, is described in `problems` (one a line). True when nothing was skipped.
    bool LoadBindingOverridesFromJson(std::string_view text, std::string& problems);
    /// Every binding of every map back to what the data says.
    void RemoveAllBindingOverrides();

    const std::vector<InputControlScheme>& controlSchemes() const { return _schemes; }
    /// The index of the scheme with that name, or -1.
    int FindControlSchemeIndex(std::string_view schemeName) const;

    const std::optional<InputBinding>& bindingMask() const { return _bindingMask; }
    void SetBindingMask(std::optional<InputBinding> mask) { _bindingMask = std::move(mask); }
    const std::optional<std::vector<InputDevice*>>& devices() const { return _devices; }
    void SetDevices(std::optional<std::vector<InputDevice*>> devices) { _devices = std::move(devices); }

    void Enable();
    void Disable();
    /// Whether any action is enabled.
    bool enabled() const;

    // Building, for the reader.
    InputActionMap& AddActionMap(std::string mapName, std::string id);
    void AddControlScheme(InputControlScheme scheme) { _schemes.push_back(std::move(scheme)); }

private:
    void CopyOverridesFrom(const InputActionAsset& source);

    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _schemes;
    std::optional<InputBinding> _bindingMask;
    std::optional<std::vector<InputDevice*>> _devices;
    // What the asset was read from, for clones.
    std::shared_ptr<const JsonDocument> _document;
};

} // namespace Engine
