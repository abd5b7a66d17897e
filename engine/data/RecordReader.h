#pragma once

#include "data/Asset.h"
#include "data/DocumentContext.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

struct TypeInfo;

/// Reads a records file, {"records": [{"id": 3, "type": "ItemData", ...fields}]}, in two steps: every record is
/// created first (so records may refer to each other, in this file or across files, in any order), then the
/// fields are read. Within the file, "#3" names the record with id 3.
class RecordReader final : public DocumentContext {
public:
    struct Created {
        std::string id;
        std::unique_ptr<Asset> record;
    };

    /// `file` is the records file's path under the asset folder ("data/items.json").
    RecordReader(const JsonDocument& document, std::string file);

    /// Creates the records without their fields; false after errors (nothing is then created).
    bool CreateRecords(std::vector<Created>& created);
    /// Reads the fields of the records made by CreateRecords (which must still live); false after errors.
    bool ReadFields();

    Object* ResolveObject(const DataValue& value, const std::type_info& wanted, TypeTest isWanted) override;
    Object* ResolveAsset(const DataValue& value, const std::type_info& wanted, TypeTest isWanted) override;
    using LoadContext::ResolveAsset;
    using LoadContext::ResolveObject;

private:
    struct Pending {
        Asset* record;
        const TypeInfo* type;
        DataValue fields;
    };

    std::unique_ptr<Asset> CreateRecord(const DataValue& entry, std::string& id);
    /// The record's id as text; empty after an error.
    std::string ReadId(const DataValue& value);

    std::string _file;
    std::vector<Pending> _pending;
    std::unordered_map<std::string, Asset*> _byId;
};

} // namespace Engine
