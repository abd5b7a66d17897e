#pragma once

#include "StaticData/BaseData.h"

namespace StaticData {

/// An item the player can inspect and carry.
class ItemData : public BaseData {
public:
    std::string DescriptionKey;
    /// Icon shown in the inventory bar (a picture under assets/sprites/).
    std::string ItemSprite;

    static void Describe(Engine::TypeBuilder<ItemData>& type) {
        type.Base<BaseData>()
            .Field("DescriptionKey", &ItemData::DescriptionKey)
            .Field("ItemSprite", &ItemData::ItemSprite);
    }
};

} // namespace StaticData
