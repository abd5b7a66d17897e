/*
 * Builds a DialogueContainer from a JSON file. Load parses the document and runs a reader over it;
 * Read passes each top-level member to the registered field of that name, with the reader itself
 * as the context that collects errors and resolves references. One error anywhere discards the
 * container.
 */
#include "Dialogue/DialogueContainerReader.h"

#include "Dialogue/DialogueContainer.h"
#include "data/FieldReaders.h"
#include "data/JsonDocument.h"
#include "data/TypeRegistry.h"

#include <fmt/format.h>

std::unique_ptr<Engine::Asset> DialogueContainerReader::Load(const std::filesystem::path& file,
                                                             const std::string& assetPath, std::string& error) {
    std::shared_ptr<const Engine::JsonDocument> document = Engine::JsonDocument::Load(file, assetPath, error);
    if (!document)
        return nullptr;
    auto container = std::make_unique<DialogueContainer>();
    // The reader works on the document by reference, so `document` has to stay alive until reading
    // is done.
    DialogueContainerReader reader(*document);
    if (!reader.Read(*container)) {
        // The details are logged during Read; the caller's `error` gets only this summary.
        error = fmt::format("{} is not a usable dialogue (see the errors above)", assetPath);
        return nullptr;
    }
    return container;
}

bool DialogueContainerReader::Read(Engine::Object& container) {
    const Engine::DataValue root = document().Root();
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Of(container);
    if (!root.isObject()) {
        Error(root, "expected a dialogue {\"Id\", \"DialogueName\", \"NodeLinks\", \"DialogueNodeData\"}, found " +
                        root.Describe());
        return false;
    }
    if (!type) {
        Error(root, "the dialogue type is not registered");
        return false;
    }
    // An unknown key does not stop the loop, so one load can report several faults. Missing keys
    // are not faults: a file holding only {"Id": 7} leaves NodeLinks empty and still succeeds.
    for (const auto& [key, value] : root.Members()) {
        if (const Engine::FieldInfo* field = type->FindField(key))
            field->read(container, value, *this);
        else
            Error(value,
                  fmt::format("a dialogue has no field '{}' (Id, DialogueName, NodeLinks, DialogueNodeData)", key));
    }
    return !HasErrors();
}

Engine::Object* DialogueContainerReader::ResolveObject(const Engine::DataValue& value, const std::type_info& wanted,
                                                       Engine::TypeTest) {
    if (Engine::IsNoReference(value))
        return nullptr;
    // An empty reference passes quietly as null above; a real one is an error, which makes Read
    // return false.
    Error(value, fmt::format("a dialogue cannot refer to a scene object (a {} field)", TypeName(wanted)));
    return nullptr;
}

Engine::Object* DialogueContainerReader::ResolveAsset(const Engine::DataValue& value, const std::type_info& wanted,
                                                      Engine::TypeTest isWanted) {
    return LoadAssetAt(value, wanted, isWanted);
}
