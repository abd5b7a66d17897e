/*
 * Turns a scene or template document into detached object trees in two passes. Build makes objects
 * and components recursively, noting ids in _ids and each component's JSON in _pending; ReadFields
 * then reads the queued values, once the ids of the file are known. A template instance is built
 * by a nested reader with its own ids, sharing only the template chain, and the instance's keys
 * and overrides are laid over the result. Errors are reported as they are met and reading goes on
 * where it can; HasErrors decides at the end whether anything is handed out.
 */
#include "data/ObjectReader.h"

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "data/FieldReaders.h"
#include "data/ProjectSettings.h"
#include "data/Template.h"
#include "data/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

namespace {

constexpr const char* OBJECT_KEYS = "id, name, tag, layer, active, position, rotation, scale, components, children";

// Ends the "has no field" message with the names that would work, the type's own fields first and
// then those of each base.
std::string FieldList(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const TypeInfo* info = &type; info; info = info->Base())
        for (const FieldInfo& field : info->fields)
            names.push_back(field.name);
    if (names.empty())
        return "; it has no fields";
    return fmt::format("; its fields: {}", fmt::join(names, ", "));
}

} // namespace

// The chain is held by reference, so nested readers push and pop on the same list and a loop is
// seen at any depth.
ObjectReader::ObjectReader(const JsonDocument& document, TemplateChain& chain)
    : DocumentContext(document), _chain(chain) {}

bool ObjectReader::ReadScene(std::vector<std::unique_ptr<GameObject>>& roots) {
    const DataValue root = document().Root();
    const DataValue objects = root.Member("objects");
    if (!root.isObject() || !objects.isArray()) {
        Error(root, R"(expected a scene {"objects": [...]})");
        return false;
    }
    for (const auto& [key, value] : root.Members())
        if (key != "objects")
            Error(value, fmt::format("unknown key '{}' in a scene file (only \"objects\")", key));

    // Collected apart from `roots`, so a failed read destroys the partial trees and leaves the
    // caller's list untouched.
    std::vector<std::unique_ptr<GameObject>> built;
    built.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (std::unique_ptr<GameObject> object = Build(objects[i]))
            built.push_back(std::move(object));
    // Runs even when building reported errors, so that mistakes in fields show up in the same
    // read.
    ReadFields();
    if (HasErrors())
        return false;
    roots = std::move(built);
    return true;
}

std::unique_ptr<GameObject> ObjectReader::ReadObject(const DataValue& entry) {
    std::unique_ptr<GameObject> object = Build(entry);
    // Has to follow Build, which fills both the ids and the queue that this step works through.
    ReadFields();
    if (HasErrors())
        return nullptr;
    return object;
}

// The pointers are not owning: a result is good only while the tree built by this reader is alive.
GameObject* ObjectReader::FindId(std::string_view id) const {
    auto found = _ids.find(std::string(id));
    return found == _ids.end() ? nullptr : found->second;
}

// --- building -------------------------------------------------------------------------------------------------

std::unique_ptr<GameObject> ObjectReader::Build(const DataValue& entry) {
    if (!entry.isObject()) {
        Error(entry, "expected an object {\"name\": ..., ...}, found " + entry.Describe());
        return nullptr;
    }
    if (entry.Member("template").exists())
        return BuildInstance(entry);
    auto object = std::make_unique<GameObject>();
    for (const auto& [key, value] : entry.Members()) {
        // The keys shared with template instances and overrides are tried first; what is left
        // either adds to the structure or is unknown.
        if (ApplyObjectKey(*object, key, value))
            continue;
        if (key == "id")
            RegisterId(value, *object);
        else if (key == "components")
            AddComponents(*object, value);
        else if (key == "children")
            AddChildren(*object, value);
        else
            Error(value, fmt::format("unknown key '{}' on an object ({}, or template)", key, OBJECT_KEYS));
    }
    return object;
}

// The template's own fields are already read when its tree comes back. Object keys of the entry
// then replace values at once, while component overrides wait in this reader's queue and so are
// written after the template's values.
std::unique_ptr<GameObject> ObjectReader::BuildInstance(const DataValue& entry) {
    const DataValue path = entry.Member("template");
    if (IsNoReference(path)) {
        Error(path, "expected the path of a template, e.g. \"resources/Door\"");
        return nullptr;
    }
    auto* instanced = dynamic_cast<Template*>(LoadAssetAt(path, typeid(Template), &IsInstance<Template>));
    if (!instanced)
        return nullptr;
    // Only templates still being built are in the chain, so using one template twice side by side
    // is allowed, while meeting it inside itself is not.
    if (std::find(_chain.begin(), _chain.end(), instanced) != _chain.end()) {
        Error(path, fmt::format("the template {} includes itself: {}", instanced->assetPath(), ChainText(*instanced)));
        return nullptr;
    }

    _chain.push_back(instanced);
    // This reader keeps the template's ids apart from those of the outer file, so two instances of
    // one template do not clash. It must outlive the loop below, where ApplyOverrides asks it for
    // the inner objects.
    ObjectReader inner(instanced->document(), _chain);
    std::unique_ptr<GameObject> object = inner.ReadObject(instanced->root());
    // Popped before the result is checked, so the chain is restored on failure too.
    _chain.pop_back();
    if (!object) {
        // Reported on this reader as well, so that the outer read fails along with the nested one.
        Error(path, fmt::format("the template {} could not be built (see above)", instanced->assetPath()));
        return nullptr;
    }

    for (const auto& [key, value] : entry.Members()) {
        if (key == "template" || ApplyObjectKey(*object, key, value))
            continue;
        if (key == "id")
            RegisterId(value, *object);
        else if (key == "overrides")
            ApplyOverrides(value, inner, *instanced);
        else if (key == "components")
            AddComponents(*object, value);
        else if (key == "children")
            AddChildren(*object, value);
        else
            Error(value,
                  fmt::format("unknown key '{}' on a template instance ({}, template, overrides)", key, OBJECT_KEYS));
    }
    return object;
}

// Returns whether the key is one of the object's own, not whether its value was good: a bad value
// is reported, leaves the object as it was and still gives true, so callers do not also call the
// key unknown.
bool ObjectReader::ApplyObjectKey(GameObject& object, std::string_view key, const DataValue& value) {
    if (key == "name") {
        std::string name;
        if (ReadValue(value, *this, name))
            object.SetName(std::move(name));
    } else if (key == "tag") {
        std::string tag;
        if (ReadValue(value, *this, tag)) {
            if (ProjectSettings::IsTagDefined(tag))
                object.SetTag(std::move(tag));
            else
                Error(value, fmt::format("the tag '{}' is not in project/tags.json", tag));
        }
    } else if (key == "layer") {
        int layer = 0;
        if (ReadLayer(value, *this, layer))
            object.SetLayer(layer);
    } else if (key == "active") {
        bool active = true;
        if (ReadValue(value, *this, active))
            object.SetActive(active);
    } else if (key == "position") {
        glm::vec3 position(0.0f);
        if (ReadValue(value, *this, position))
            object.transform().SetLocalPosition(position);
    } else if (key == "rotation") {
        glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
        if (ReadValue(value, *this, rotation))
            object.transform().SetLocalRotation(rotation);
    } else if (key == "scale") {
        glm::vec3 scale(1.0f);
        if (ReadValue(value, *this, scale))
            object.transform().SetLocalScale(scale);
    } else {
        return false;
    }
    return true;
}

// Makes the components without their fields, since a field may refer to an object that is built
// later. A bad entry is reported and skipped, and the rest of the list is still read.
void ObjectReader::AddComponents(GameObject& object, const DataValue& list) {
    if (!list.isArray()) {
        Error(list, R"(expected a list of components [{"type": "TypeName", ...}])");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DataValue entry = list[i];
        const DataValue typeName = entry.Member("type");
        if (!entry.isObject() || !typeName.isString()) {
            Error(entry, R"(expected a component {"type": "TypeName", ...fields})");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName.AsString());
        if (!type) {
            Error(typeName, fmt::format("unknown component type '{}'", typeName.AsString()));
            continue;
        }
        if (type->type == typeid(Transform)) {
            Error(typeName, "every object has its Transform already; set position, rotation and scale on the object");
            continue;
        }
        // A type without a create function gives null, which fails the cast below just as an
        // object that is no component does; in the second case `made` still owns the object and
        // destroys it.
        std::unique_ptr<Object> made = type->create ? type->create() : nullptr;
        if (!dynamic_cast<Component*>(made.get())) {
            Error(typeName, fmt::format("'{}' is not a component type that data can create", typeName.AsString()));
            continue;
        }
        // The cast was checked above, so the static one is enough; release hands over ownership,
        // leaving the object with a single owner.
        auto& component = object.AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
        // The queue keeps a plain pointer to the component, which its object owns, so the tree
        // must stay alive until ReadFields has run.
        _pending.push_back({&component, type, entry});
    }
}

void ObjectReader::AddChildren(GameObject& object, const DataValue& list) {
    if (!list.isArray()) {
        Error(list, "expected a list of child objects");
        return;
    }
    // An entry that could not be built has reported its error already and is just left out.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::unique_ptr<GameObject> child = Build(list[i]))
            Adopt(object, std::move(child));
}

GameObject& ObjectReader::Adopt(GameObject& parent, std::unique_ptr<GameObject> child) {
    return parent.AddChild(std::move(child));
}

void ObjectReader::RegisterId(const DataValue& value, GameObject& object) {
    const std::string id = IdText(value);
    // These two characters are the syntax of references, "#id/Type", so an id holding one could
    // not be told apart from it.
    if (id.empty() || id.find_first_of("#/") != std::string::npos) {
        Error(value, "an id is a whole number or a text without '#' and '/', found " + value.Describe());
        return;
    }
    // On a duplicate, emplace keeps the first object under the id.
    if (!_ids.emplace(id, &object).second)
        Error(value, fmt::format("the id '{}' is used twice in this file", id));
}

// Each key picks a target inside the template by the template's ids, not by those of this file.
// Object settings take effect here; component settings are queued for ReadFields of this reader,
// so a "#id" inside them is resolved against this file.
void ObjectReader::ApplyOverrides(const DataValue& overrides, const ObjectReader& inner, const Template& instanced) {
    if (!overrides.isObject()) {
        Error(overrides, R"(expected {"#innerId": {...}, "#innerId/Type": {"Field": value}})");
        return;
    }
    for (const auto& [key, value] : overrides.Members()) {
        const std::size_t slash = key.find('/');
        // For "#door/Light" the slash is at 5, so the id is the 4 characters from 1, "door";
        // without a slash the rest of the key is taken. An empty key starts at 0 because substr(1)
        // would throw on it, and the test below then rejects it.
        const std::string_view id =
            key.substr(key.empty() ? 0 : 1, slash == std::string_view::npos ? slash : slash - 1);
        if (key.empty() || key.front() != '#' || id.empty()) {
            Error(value, fmt::format("an override is keyed \"#innerId\" or \"#innerId/Type\", not '{}'", key));
            continue;
        }
        GameObject* target = inner.FindId(id);
        if (!target) {
            Error(value, fmt::format("the template {} has no object with the id '{}'", instanced.assetPath(), id));
            continue;
        }
        if (!value.isObject()) {
            Error(value, "expected the values to override, {...}, found " + value.Describe());
            continue;
        }
        if (slash == std::string_view::npos) {
            // Only the keys of ApplyObjectKey pass, so an override cannot change an inner object's
            // id, components or children.
            for (const auto& [field, setting] : value.Members())
                if (!ApplyObjectKey(*target, field, setting))
                    Error(setting, fmt::format("an object override sets name, tag, layer, active, position, rotation "
                                               "or scale, not '{}'",
                                               field));
            continue;
        }
        const std::string typeName(key.substr(slash + 1));
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        // Stays null both for an unknown type and for a missing component; the message below tells
        // the two apart by `type`.
        Component* component = type ? FirstComponent(*target, *type) : nullptr;
        if (!component) {
            Error(value, type ? fmt::format("'#{}' of {} has no {} component", id, instanced.assetPath(), typeName)
                              : fmt::format("unknown component type '{}'", typeName));
            continue;
        }
        // The key may name a base type and the match be a derived component, so the component's
        // own type is preferred: its fields can then be overridden too. The named type serves when
        // the registry gives none.
        const TypeInfo* actual = TypeRegistry::Instance().Of(*component);
        _pending.push_back({component, actual ? actual : type, value});
    }
}

// --- fields ---------------------------------------------------------------------------------------------------

void ObjectReader::ReadFields() {
    // Goes in queue order, so when two entries set the same field of one component, the later one
    // stays.
    for (const PendingFields& pending : _pending)
        for (const auto& [key, value] : pending.fields.Members())
            if (key != "type")
                ReadField(pending, key, value);
    // Emptied so that no entry is read a second time.
    _pending.clear();
}

void ObjectReader::ReadField(const PendingFields& pending, std::string_view key, const DataValue& value) {
    // A described field comes first, so a type that describes its own "enabled" is not handled by
    // the general switch below.
    if (const FieldInfo* field = pending.type->FindField(key)) {
        field->read(*pending.component, value, *this);
        return;
    }
    // Every Behaviour can start switched off, whether or not its type describes the switch.
    if (auto* behaviour = dynamic_cast<Behaviour*>(pending.component); behaviour && key == "enabled") {
        bool enabled = true;
        if (ReadValue(value, *this, enabled))
            behaviour->SetEnabled(enabled);
        return;
    }
    Error(value, fmt::format("{} has no field '{}'{}", pending.type->name, key, FieldList(*pending.type)));
}

Component* ObjectReader::FirstComponent(const GameObject& object, const TypeInfo& type) const {
    // With a type test, a derived component can match as well; without one, only the exact type
    // does. The first match in the object's component order is taken, so further ones of that type
    // cannot be reached by "#id/Type".
    for (const auto& component : object.components())
        if (type.isInstance ? type.isInstance(*component) : type.type == typeid(*component))
            return component.get();
    return nullptr;
}

// --- references -----------------------------------------------------------------------------------------------

Object* ObjectReader::ResolveObject(const DataValue& value, const std::type_info& wanted, TypeTest isWanted) {
    // An empty reference is a valid value and gives null without an error.
    if (IsNoReference(value))
        return nullptr;
    const std::string& text = value.AsString();
    // The length test refuses a lone "#", which names nothing.
    if (!value.isString() || text.size() < 2 || text.front() != '#') {
        Error(value, fmt::format("expected a reference to a {}, \"#id\" or \"#id/Type\", found {}", TypeName(wanted),
                                 value.Describe()));
        return nullptr;
    }
    const std::size_t slash = text.find('/');
    // For "#lamp/Light" the slash is at 5, which gives "lamp". "#/Light" gives an empty id, which
    // RegisterId never stores, so it ends as an unknown id.
    const std::string id = text.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    GameObject* object = FindId(id);
    if (!object) {
        Error(value, fmt::format("no object has the id '{}' in this file", id));
        return nullptr;
    }
    if (slash != std::string::npos) {
        const std::string typeName = text.substr(slash + 1);
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type) {
            Error(value, fmt::format("unknown component type '{}'", typeName));
            return nullptr;
        }
        Component* component = FirstComponent(*object, *type);
        if (!component) {
            Error(value, fmt::format("'#{}' ({}) has no {} component", id, object->name(), typeName));
            return nullptr;
        }
        // The type named in the text only chooses the component; it must still be of the type that
        // the field wants.
        if (!Accepts(*component, wanted, isWanted)) {
            Error(value, fmt::format("'{}' is a {}, not a {}", text, typeName, TypeName(wanted)));
            return nullptr;
        }
        return component;
    }
    // Without a type in the text, the object itself is tried first and then its components in
    // order: "#lamp" in a field that wants a Light gives the first Light on that object.
    if (Accepts(*object, wanted, isWanted))
        return object;
    for (const auto& component : object->components())
        if (Accepts(*component, wanted, isWanted))
            return component.get();
    Error(value, fmt::format("'#{}' ({}) has no {} component", id, object->name(), TypeName(wanted)));
    return nullptr;
}

Object* ObjectReader::ResolveAsset(const DataValue& value, const std::type_info& wanted, TypeTest isWanted) {
    // Only a leading '#' is refused, so a record path such as "data/items.json#3" goes through to
    // the loader.
    if (value.isString() && value.AsString().starts_with('#')) {
        Error(value, fmt::format("a {} asset is named by its path under assets/, not by an object reference '{}'",
                                 TypeName(wanted), value.AsString()));
        return nullptr;
    }
    return LoadAssetAt(value, wanted, isWanted);
}

// Starts at the repeated template, leaving out the ones around the loop: with Room, A and B in the
// chain and A met again, the text is "A -> B -> A".
std::string ObjectReader::ChainText(const Template& repeated) const {
    auto first = std::find(_chain.begin(), _chain.end(), &repeated);
    std::string text;
    for (auto it = first; it != _chain.end(); ++it)
        text += (*it)->assetPath() + " -> ";
    return text + repeated.assetPath();
}

} // namespace Engine
