/*
 * Builds an asset from JSON, copies it, finds its maps, actions and schemes, and passes enabling
 * and disabling on to its maps. FromJson parses the text and hands the document to FromDocument,
 * which runs the reader and then stores the document in the asset. Clone reads that stored
 * document again, so a copy starts with fresh state. Lookups go through the lists in order and
 * stop at the first match.
 */
#include "input/InputActionAsset.h"

#include "data/JsonDocument.h"
#include "input/InputActionAssetReader.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

// Maps go first, so their actions leave the input system before anything else of the asset goes.
InputActionAsset::~InputActionAsset() {
    // Members are destroyed in reverse order of declaration and _maps is declared first, so
    // without this call it would go last.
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
    // Kept so that Clone can read it again; the document is const, so an asset and its clones can
    // share it.
    asset->_document = std::move(document);
    return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::Clone() const {
    std::unique_ptr<InputActionAsset> copy;
    if (_document) {
        std::string error;
        copy = FromDocument(_document, error);
    }
    if (!copy)
        copy = std::make_unique<InputActionAsset>();
    // The reader has set the name from the JSON, so this carries over a name given later.
    copy->SetName(name());
    copy->SetAssetPath(assetPath());
    return copy;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    // The check for an empty id keeps an empty search text from matching a map that has no id.
    for (const auto& map : _maps)
        if (map->name() == nameOrId || (!map->id().empty() && map->id() == nameOrId))
            return map.get();
    if (throwIfNotFound)
        throw std::invalid_argument(fmt::format("Cannot find action map '{}' in '{}'", nameOrId, name()));
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view path, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    // Only the first slash splits: "Player/Move" looks for "Move" in "Player", and "A/B/C" for
    // "B/C" in "A". A missing map does not throw here, so the error below can name the whole path.
    if (const std::size_t slash = path.find('/'); slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(path.substr(0, slash)))
            found = map->FindAction(path.substr(slash + 1));
    } else {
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
    // Compares addresses, so an action of a clone does not count, even with the same name.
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

bool InputActionAsset::enabled() const {
    for (const auto& map : _maps)
        if (map->enabled())
            return true;
    return false;
}

InputActionMap& InputActionAsset::AddActionMap(std::string mapName, std::string id) {
    // Each map has its own allocation, so the returned reference stays valid when the vector
    // grows.
    _maps.push_back(std::make_unique<InputActionMap>(*this, std::move(mapName), std::move(id)));
    return *_maps.back();
}

} // namespace Engine
