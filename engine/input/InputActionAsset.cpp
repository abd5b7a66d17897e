/*
 * Builds assets from JSON, finds maps and actions in them, and carries binding overrides between
 * assets and text. FromJson parses the text and passes the document to FromDocument, which has the
 * reader build the asset and then keeps the document, so that Clone can read it again. Overrides
 * live in the maps' bindings: cloning matches them by position, loading from text by binding id.
 * Enabling, disabling and most lookups go through the maps in the order they were added.
 */
#include "input/InputActionAsset.h"

#include "data/JsonDocument.h"
#include "input/InputActionAssetReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Engine {

// Maps go first, so their actions leave the input system before anything else of the asset goes.
InputActionAsset::~InputActionAsset() {
    // Members are destroyed in reverse order of declaration, which would otherwise leave the maps
    // until last.
    _maps.clear();
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, std::string fileName,
                                                             std::string& error) {
    std::shared_ptr<const JsonDocument> document = JsonDocument::Parse(text, std::move(fileName), error);
    if (!document)
        return nullptr;
    return FromDocument(std::move(document), error);
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromDocument(std::shared_ptr<const JsonDocument> document,
                                                                 std::string& error) {
    InputActionAssetReader reader(*document);
    std::unique_ptr<InputActionAsset> asset = reader.Read();
    if (!asset) {
        error = reader.ErrorText();
        return nullptr;
    }
    asset->_document = std::move(document);
    return asset;
}

// Reads the kept document again instead of copying maps. An asset that was not read from a
// document gives an empty copy with only the name and asset path.
std::unique_ptr<InputActionAsset> InputActionAsset::Clone() const {
    std::unique_ptr<InputActionAsset> copy;
    if (_document) {
        std::string error;
        copy = FromDocument(_document, error);
    }
    if (!copy)
        copy = std::make_unique<InputActionAsset>();
    else
        copy->CopyOverridesFrom(*this);
    copy->SetName(name());
    copy->SetAssetPath(assetPath());
    return copy;
}

void InputActionAsset::CopyOverridesFrom(const InputActionAsset& source) {
    // Matching by position works because both assets were read from the same document. The size
    // checks keep the indices in range.
    for (std::size_t m = 0; m < _maps.size() && m < source._maps.size(); ++m) {
        const auto& from = source._maps[m]->bindings();
        for (std::size_t b = 0; b < from.size() && b < _maps[m]->bindings().size(); ++b) {
            std::string ignored;
            // An empty path means there is no override, so the copy keeps its own path. The
            // processors override is copied in either case.
            if (!from[b].overridePath.empty())
                _maps[m]->ApplyBindingOverride(b, from[b].overridePath, ignored);
            _maps[m]->SetProcessorsOverride(b, from[b].overrideProcessors);
        }
    }
}

std::string InputActionAsset::SaveBindingOverridesAsJson() const {
    // Starts as an array so that an asset without overrides saves "bindings": [], which loading
    // accepts; a null there would be refused.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& map : _maps)
        for (const InputBinding& binding : map->bindings())
            if (!binding.id.empty() && !binding.overridePath.empty())
                list.push_back({{"action", map->name() + "/" + binding.action},
                                {"id", binding.id},
                                {"path", binding.overridePath}});
    return nlohmann::json{{"bindings", list}}.dump();
}

bool InputActionAsset::LoadBindingOverridesFromJson(std::string_view text, std::string& problems) {
    // Happens before the text is checked, so malformed text also leaves the asset without
    // overrides.
    RemoveAllBindingOverrides();
    problems.clear();
    auto problem = [&problems](const std::string& line) { problems += (problems.empty() ? "" : "\n") + line; };
    // With exceptions turned off, bad syntax gives a discarded value, which fails the object test
    // below.
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_object() || !stored.contains("bindings") || !stored["bindings"].is_array()) {
        problem("binding overrides: expected {\"bindings\": [...]}");
        return false;
    }
    for (const nlohmann::json& entry : stored["bindings"]) {
        // An entry that is no object gets an empty id and path. It is then reported as skipped,
        // and the entries after it are still handled.
        const std::string id = entry.is_object() ? entry.value("id", std::string()) : std::string();
        const std::string path = entry.is_object() ? entry.value("path", std::string()) : std::string();
        bool applied = false;
        std::string error = fmt::format("no binding has the id '{}'", id);
        for (const auto& map : _maps)
            if (const int index = map->FindBindingIndex(id); index >= 0 && !path.empty())
                applied = map->ApplyBindingOverride(static_cast<std::size_t>(index), path, error);
        if (!applied)
            problem(fmt::format("binding override '{}' -> '{}' skipped: {}", id, path, error));
    }
    return problems.empty();
}

void InputActionAsset::RemoveAllBindingOverrides() {
    for (const auto& map : _maps)
        map->RemoveAllBindingOverrides();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    // An id counts only when it is not empty, so an empty search text can't match a map merely for
    // lacking an id. The first match wins.
    for (const auto& map : _maps)
        if (map->name() == nameOrId || (!map->id().empty() && map->id() == nameOrId))
            return map.get();
    if (throwIfNotFound)
        throw std::invalid_argument(fmt::format("Cannot find action map '{}' in '{}'", nameOrId, name()));
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view path, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    // Only the first slash splits: "Player/Move" looks for "Move" in the map "Player", and any
    // further slash stays in the action's part.
    if (const std::size_t slash = path.find('/'); slash != std::string_view::npos) {
        // The map lookup is not asked to throw, so a missing map ends in the action error below,
        // which names the full path.
        if (InputActionMap* map = FindActionMap(path.substr(0, slash)))
            found = map->FindAction(path.substr(slash + 1));
    } else {
        // If two maps have an action of this name, the map added earlier wins.
        for (const auto& map : _maps)
            if ((found = map->FindAction(path)))
                break;
    }
    if (!found && throwIfNotFound)
        throw std::invalid_argument(fmt::format("Cannot find action '{}' in '{}'", path, name()));
    return found;
}

std::vector<InputAction*> InputActionAsset::actions() const {
    std::vector<InputAction*> all;
    for (const auto& map : _maps)
        for (const auto& action : map->actions())
            all.push_back(action.get());
    return all;
}

bool InputActionAsset::Contains(const InputAction& action) const {
    // Compares the owning asset by address, so the matching action of a clone is not contained.
    return &action.actionMap().asset() == this;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view schemeName) const {
    for (std::size_t i = 0; i < _schemes.size(); ++i)
        if (_schemes[i].name() == schemeName)
            return static_cast<int>(i);
    return -1;
}

void InputActionAsset::Enable() {
    for (const auto& map : _maps)
        map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : _maps)
        map->Disable();
}

// One enabled map is enough, and an asset without maps is never enabled.
bool InputActionAsset::enabled() const {
    for (const auto& map : _maps)
        if (map->enabled())
            return true;
    return false;
}

InputActionMap& InputActionAsset::AddActionMap(std::string mapName, std::string id) {
    _maps.push_back(std::make_unique<InputActionMap>(*this, std::move(mapName), std::move(id)));
    // Each map is allocated separately, so this reference stays valid when later maps make the
    // vector grow.
    return *_maps.back();
}

} // namespace Engine
