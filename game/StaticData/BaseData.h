#pragma once

#include "data/Asset.h"
#include "data/TypeRegistry.h"

#include <string>

namespace StaticData {

/// A static record of the game's data: an identifier unique within its kind (the key the save record uses)
/// and the localisation key of its short name.
class BaseData : public Engine::Asset {
public:
    int Id = 0;
    std::string NameKey;

    static void Describe(Engine::TypeBuilder<BaseData>& type) {
        type.Field("Id", &BaseData::Id).Field("NameKey", &BaseData::NameKey);
    }

protected:
    BaseData() = default;
};

} // namespace StaticData
