#pragma once

#include "data/Asset.h"
#include "data/DocumentContext.h"

#include <filesystem>
#include <memory>
#include <string>

/// Reads a conversation file, {"Id", "DialogueName", "NodeLinks", "DialogueNodeData"}, with the rules of every
/// data file: each fault is logged with the file and its JSON pointer, and a file with any fault is no dialogue.
/// Clips are loaded with it, so a phrase whose clip is missing fails the load instead of failing mid-conversation.
class DialogueContainerReader final : public Engine::DocumentContext {
public:
    explicit DialogueContainerReader(const Engine::JsonDocument& document) : DocumentContext(document) {}

    /// The asset database's loader for dialogue containers; null with `error` set after logged faults.
    static std::unique_ptr<Engine::Asset> Load(const std::filesystem::path& file, const std::string& assetPath,
                                               std::string& error);

    /// Fills `container` from the document's top object; false after errors.
    bool Read(Engine::Object& container);

    Engine::Object* ResolveObject(const Engine::DataValue& value, const std::type_info& wanted,
                                  Engine::TypeTest isWanted) override;
    Engine::Object* ResolveAsset(const Engine::DataValue& value, const std::type_info& wanted,
                                 Engine::TypeTest isWanted) override;
    using LoadContext::ResolveAsset;
    using LoadContext::ResolveObject;
};
