#pragma once

#include "data/DocumentContext.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Template;
struct TypeInfo;

/// Builds the objects of one scene or template file. Every object and component is made first, then their fields
/// are read, so "#id" references may point forward and backward; the trees stay detached (in no scene, not
/// alive) until the caller hands them on. Any error fails the whole read: nothing built is returned.
class ObjectReader final : public DocumentContext {
public:
    /// The templates being instantiated around this file, outermost first: a template found in it again
    /// includes itself, which is an error.
    using TemplateChain = std::vector<const Template*>;

    ObjectReader(const JsonDocument& document, TemplateChain& chain);

    /// A scene file, {"objects": [...]}: one tree per entry. False after errors, with `roots` left empty.
    bool ReadScene(std::vector<std::unique_ptr<GameObject>>& roots);
    /// One object description (a template's root) and everything under it; null after errors.
    std::unique_ptr<GameObject> ReadObject(const DataValue& entry);
    /// The object given this id in the file, or null.
    GameObject* FindId(std::string_view id) const;

    Object* ResolveObject(const DataValue& value, const std::type_info& wanted, TypeTest isWanted) override;
    Object* ResolveAsset(const DataValue& value, const std::type_info& wanted, TypeTest isWanted) override;
    using LoadContext::ResolveAsset;
    using LoadContext::ResolveObject;

    /// Makes `child` the last child of `parent`, keeping its local position; under a live parent it comes alive.
    static GameObject& Adopt(GameObject& parent, std::unique_ptr<GameObject> child);

private:
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        DataValue fields;
    };

    std::unique_ptr<GameObject> Build(const DataValue& entry);
    std::unique_ptr<GameObject> BuildInstance(const DataValue& entry);
    bool ApplyObjectKey(GameObject& object, std::string_view key, const DataValue& value);
    void AddComponents(GameObject& object, const DataValue& list);
    void AddChildren(GameObject& object, const DataValue& list);
    void RegisterId(const DataValue& value, GameObject& object);
    void ApplyOverrides(const DataValue& overrides, const ObjectReader& inner, const Template& instanced);
    void ReadFields();
    void ReadField(const PendingFields& pending, std::string_view key, const DataValue& value);
    Component* FirstComponent(const GameObject& object, const TypeInfo& type) const;
    std::string ChainText(const Template& repeated) const;

    TemplateChain& _chain;
    std::unordered_map<std::string, GameObject*> _ids;
    std::vector<PendingFields> _pending;
};

} // namespace Engine
