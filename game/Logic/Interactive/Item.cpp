/*
 * Connects an object in the level to the player's inspection view. LoadProgress copies the item's
 * data, finds the ItemPicker and adds the listeners; from then on a selection hands the item over,
 * and the two events passed along bring back the outcome.
 */
#include "Logic/Interactive/Item.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Interaction/ItemPicker.h"
#include "Player/HUD_Element.h"
#include "StaticData/ItemData.h"
#include "core/Debug.h"

#include <algorithm>

namespace Logic::Interactive {

void Item::SaveProgress(Infrastructure::Data::PlayerProgress&) {}

void Item::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    // Must come first: it fills _player, which the picker search below needs.
    BaseInteractive::LoadProgress(progress);
    if (!_itemData) {
        Engine::Debug::LogError(Path() + ": Item has no _itemData; it cannot be taken.");
        return;
    }
    SetID(_itemData->Id);
    SetNameKey(_itemData->NameKey);
    _description = _itemData->DescriptionKey;
    _itemSprite = _itemData->ItemSprite;

    // Skipped once a picker is held. If the player was not there yet, a later load tries again.
    if (!_itemPicker && _player) {
        _itemPicker = _player->GetComponentInChildren<ItemPicker>();
        if (!_itemPicker)
            Engine::Debug::LogError(Path() + ": the player has no ItemPicker; items cannot be inspected.");
        else if (!_listening)
            AddListeners();
    }

    const auto& saved = progress.GameProgress.SavedItems;
    const int id = _itemData->Id;
    // Only the id is compared, not the status, so an item already used up stays hidden as well.
    if (std::any_of(saved.begin(), saved.end(), [id](const auto& entry) { return entry.Id == id; }))
        gameObject().SetActive(false);
}

void Item::AddListeners() {
    _listening = true;
    // The item's HUD marker is hidden while the item is inspected and shown again when it is dropped.
    OnDrop.AddListener([this] {
        if (_hudElement)
            _hudElement->SetIsDraw(true);
    });
    OnSelect.AddListener([this] {
        if (_itemPicker)
            _itemPicker->TakeItem(gameObject(), _itemData, OnAddedToInventory, OnDrop);
        if (_hudElement)
            _hudElement->SetIsDraw(false);
    });
    // Switches off the whole object, not just this component, so its visible parts go too.
    OnAddedToInventory.AddListener([this] { gameObject().SetActive(false); });
}

void Item::Describe(Engine::TypeBuilder<Item>& type) {
    type.Base<BaseInteractive>()
        .Field("OnAddedToInventory", &Item::OnAddedToInventory)
        .Field("OnDrop", &Item::OnDrop)
        .Field("_itemData", &Item::_itemData);
}

} // namespace Logic::Interactive
