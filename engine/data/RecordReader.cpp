/*
 * Turns the entries of a records document into assets in two passes. CreateRecords makes each
 * object, names it and notes it in _pending with its JSON entry and in _byId under its id.
 * ReadFields then walks _pending and lets each registered field read its value, with this reader
 * as the context that resolves references; by then all ids are known, so a record may point to a
 * later one. The caller owns the records after the first pass while the reader keeps raw pointers,
 * so they must outlive the second.
 */
#include "data/RecordReader.h"

#include "core/TypeNames.h"
#include "data/TypeRegistry.h"

#include <fmt/format.h>

namespace Engine {

RecordReader::RecordReader(const JsonDocument& document, std::string file)
    : DocumentContext(document), _file(std::move(file)) {}

bool RecordReader::CreateRecords(std::vector<Created>& created) {
    const DataValue root = document().Root();
    const DataValue records = root.Member("records");
    if (!root.isObject() || !records.isArray()) {
        Error(root, R"(expected a records file: {"records": [{"id": 1, "type": "TypeName", ...}]})");
        return false;
    }
    // Errors do not end the pass, so one run can report several; the HasErrors check below then
    // refuses the file as a whole.
    for (const auto& [key, value] : root.Members())
        if (key != "records")
            Error(value, fmt::format("unknown key '{}' in a records file", key));

    std::vector<Created> made;
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::string id;
        std::unique_ptr<Asset> record = CreateRecord(records[i], id);
        if (!record)
            continue;
        if (_byId.contains(id)) {
            Error(records[i].Member("id"), fmt::format("a second record with the id {}", id));
            // The duplicate is destroyed here while its raw pointer stays in _pending. The error
            // just raised makes the check below clear that list before ReadFields could follow it.
            continue;
        }
        _byId[id] = record.get();
        made.push_back({id, std::move(record)});
    }
    // All or nothing: the records in `made` die on return, so both tables of raw pointers are
    // emptied with them and `created` is left alone.
    if (HasErrors()) {
        _pending.clear();
        _byId.clear();
        return false;
    }
    created = std::move(made);
    return true;
}

std::unique_ptr<Asset> RecordReader::CreateRecord(const DataValue& entry, std::string& id) {
    if (!entry.isObject()) {
        Error(entry, "expected a record {\"id\": ..., \"type\": ..., ...}, found " + entry.Describe());
        return nullptr;
    }
    // An empty id is acted on only after the type checks, so an entry with both a bad id and a bad
    // type reports both.
    id = ReadId(entry.Member("id"));
    const DataValue typeName = entry.Member("type");
    if (!typeName.isString()) {
        Error(typeName, "a record needs a \"type\": the name of a registered record type");
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName.AsString());
    if (!type) {
        Error(typeName, fmt::format("unknown record type '{}'", typeName.AsString()));
        return nullptr;
    }
    std::unique_ptr<Object> object = type->create ? type->create() : nullptr;
    // The cast of a null pointer is null, so this covers a type without a create function as well
    // as one that makes something other than an Asset.
    if (!dynamic_cast<Asset*>(object.get())) {
        Error(typeName, fmt::format("'{}' is not a record type that data can create", typeName.AsString()));
        return nullptr;
    }
    if (id.empty())
        return nullptr;
    std::unique_ptr<Asset> record(static_cast<Asset*>(object.release()));
    // The record with id 3 in data/items.json gets the path data/items.json#3, which also becomes
    // its name.
    record->SetAssetPath(_file + "#" + id);
    record->SetName(record->assetPath());
    _pending.push_back({record.get(), type, entry});
    return record;
}

std::string RecordReader::ReadId(const DataValue& value) {
    std::string id = IdText(value);
    if (id.empty())
        Error(value, "a record needs an \"id\": a whole number or a text, found " + value.Describe());
    return id;
}

bool RecordReader::ReadFields() {
    for (const Pending& pending : _pending) {
        for (const auto& [key, value] : pending.fields.Members()) {
            if (key == "id" || key == "type")
                continue;
            const FieldInfo* field = pending.type->FindField(key);
            if (!field) {
                Error(value, fmt::format("{} has no field '{}'", pending.type->name, key));
                continue;
            }
            field->read(*pending.record, value, *this);
        }
    }
    // The entries are used up, but _byId stays, so ResolveAsset can still find the records.
    _pending.clear();
    return !HasErrors();
}

Object* RecordReader::ResolveObject(const DataValue& value, const std::type_info& wanted, TypeTest) {
    if (IsNoReference(value))
        return nullptr;
    Error(value, fmt::format("a record cannot refer to a scene object (a {} field); give the record an asset "
                             "instead",
                             TypeName(wanted)));
    return nullptr;
}

Object* RecordReader::ResolveAsset(const DataValue& value, const std::type_info& wanted, TypeTest isWanted) {
    // Only a text starting with '#' names a record of this file; the rest goes to the asset
    // loader. The empty test must come before front(), which is undefined on an empty string.
    if (!value.isString() || value.AsString().empty() || value.AsString().front() != '#')
        return LoadAssetAt(value, wanted, isWanted);
    const std::string id = value.AsString().substr(1);
    auto found = _byId.find(id);
    if (found == _byId.end()) {
        Error(value, fmt::format("{} has no record with the id {}", _file, id));
        return nullptr;
    }
    // _byId mixes records of different types, so the type is checked at each use: an id that
    // exists may still be wrong for the field that names it.
    if (!Accepts(*found->second, wanted, isWanted)) {
        Error(value,
              fmt::format("{}#{} is a {}, not a {}", _file, id, TypeNames::Of(*found->second), TypeName(wanted)));
        return nullptr;
    }
    return found->second;
}

} // namespace Engine
