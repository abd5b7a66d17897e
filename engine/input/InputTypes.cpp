/*
 * Makes the input types known by name to the type registry and gives the asset database a way to
 * build action assets from JSON files. The registry entries are keyed by a string, the loader by
 * the asset's C++ type.
 */
#include "input/InputTypes.h"

#include "data/AssetDatabase.h"
#include "data/JsonDocument.h"
#include "data/TypeRegistry.h"
#include "input/ButtonShortcut.h"
#include "input/InputActionAsset.h"
#include "input/OnScreenButton.h"
#include "input/OnScreenControl.h"
#include "input/OnScreenStick.h"
#include "input/PlayerInput.h"
#include "input/PointerRelease.h"
#include "input/TouchZone.h"

#include <typeindex>

namespace Engine {

namespace {

std::unique_ptr<Asset> LoadActionAsset(const std::filesystem::path& file, const std::string& assetPath,
                                       std::string& error) {
    // Both steps report through the same `error` string; a document that fails to load ends here
    // with null, before any asset is built.
    std::shared_ptr<const JsonDocument> document = JsonDocument::Load(file, assetPath, error);
    if (!document)
        return nullptr;
    // Hands this function's share of the document over, so `document` is empty afterwards.
    return InputActionAsset::FromDocument(std::move(document), error);
}

} // namespace

void RegisterInputTypes(TypeRegistry& registry) {
    registry.Register<InputActionAsset>("InputActionAsset");
    registry.Register<PlayerInput>("PlayerInput");
    registry.Register<ButtonShortcut>("ButtonShortcut");
    // Bases before the types that name them.
    registry.Register<OnScreenControl>("OnScreenControl");
    registry.Register<OnScreenButton>("OnScreenButton");
    registry.Register<OnScreenStick>("OnScreenStick");
    registry.Register<TouchZone>("TouchZone");
    registry.Register<PointerRelease>("PointerRelease");
    AssetDatabase::RegisterLoader(std::type_index(typeid(InputActionAsset)), &LoadActionAsset);
}

} // namespace Engine
