#pragma once

#include "data/Asset.h"
#include "data/DataValue.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class GameObject;
class JsonDocument;

/// An object template: a file {"root": {object}} kept parsed in memory, copied as often as asked.
/// Loaded through the asset database (Resources::Load, or a template path in data), which owns it; copied with
/// Instantiate (data/Instantiate.h).
class Template final : public Asset {
public:
    ~Template() override;

    /// The asset database's loader for templates: null with `error` when the file is not a template.
    static std::unique_ptr<Asset> Load(const std::filesystem::path& file, const std::string& assetPath,
                                       std::string& error);

    /// A new copy of the tree, detached: in no scene and not alive. Null after logged errors.
    std::unique_ptr<GameObject> Build() const;

    const JsonDocument& document() const { return *_document; }
    /// The root object's description.
    DataValue root() const;

private:
    explicit Template(std::shared_ptr<const JsonDocument> document);

    std::shared_ptr<const JsonDocument> _document;
};

} // namespace Engine
