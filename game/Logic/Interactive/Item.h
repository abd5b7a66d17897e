#pragma once

#include "Logic/Interactive/BaseInteractive.h"
#include "core/SceneEvent.h"

#include <string>

class ItemPicker;

namespace StaticData {
class ItemData;
}

namespace Logic::Interactive {

/// An item lying in a level: using it opens the player's inspection view. Once it has gone into the inventory it is
/// switched off, and an item the save record knows never lies in its level again.
class Item : public BaseInteractive {
public:
    Engine::SceneEvent<> OnAddedToInventory;
    /// Dropped from the inspection view, back where it lay.
    Engine::SceneEvent<> OnDrop;

    /// String-table key of the item's description.
    const std::string& Description() const { return _description; }
    /// The item's icon (a picture under sprites/).
    const std::string& ItemSprite() const { return _itemSprite; }

    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;
    /// Takes the record's settings, finds the inspection view and binds the use to it, and switches the item off
    /// when the record holds it in any state.
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<Item>& type);

private:
    void AddListeners();

    StaticData::ItemData* _itemData = nullptr;
    Engine::Ref<ItemPicker> _itemPicker;
    std::string _description;
    std::string _itemSprite;
    bool _listening = false;
};

} // namespace Logic::Interactive
