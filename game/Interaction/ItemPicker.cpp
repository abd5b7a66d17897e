/*
 * Runs an item inspection from taking to ending. TakeItem saves the item's pose, brings the item
 * to the view and rewires both buttons to it; a click then ends the inspection through the
 * inventory or through a drop. A full inventory answers with an event that carries no item, so the
 * view remembers the current one and puts that back.
 */
#include "Interaction/ItemPicker.h"

#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Interaction/ItemRotator.h"
#include "StaticData/ItemData.h"
#include "core/Debug.h"
#include "core/Transform.h"
#include "data/Trace.h"

using Infrastructure::Services::PlayerInventory;
using Infrastructure::Services::ServiceLocator;

void ItemPicker::Start() {
    _playerInventory = ServiceLocator::Container().GetService<PlayerInventory>();
    _itemRotator = gameObject().GetComponent<ItemRotator>();
    // Copied once, so a later change of stringTable does not reach the texts.
    _tableName = stringTable;
    if (_playerInventory)
        _inventoryFullListener = _playerInventory->OnInventoryFull.Add([this] { OnInventoryFull(); });
    else
        Engine::Debug::LogError(Path() + ": ItemPicker found no PlayerInventory; items cannot be taken.");
}

void ItemPicker::OnDestroy() {
    // Ends a hold still open when the view goes in the middle of an inspection.
    _hold.Release();
    // The inventory outlives the player: a new player after a restart brings a new view.
    PlayerInventory* inventory = ServiceLocator::Container().GetService<PlayerInventory>();
    // The stored pointer is only compared, not followed, until the registry confirms that the same
    // inventory is still there.
    if (inventory && inventory == _playerInventory)
        inventory->OnInventoryFull.Remove(_inventoryFullListener);
}

void ItemPicker::TakeItem(Engine::GameObject& itemObject, StaticData::ItemData* itemData, Engine::SceneEvent<>& OnAdded,
                          Engine::SceneEvent<>& OnDrop) {
    Engine::Transform& item = itemObject.transform();
    _oldItemPosition = item.position();
    _oldItemRotation = item.rotation();
    // The identity rotation shows every item upright to its own axes, however it lay.
    item.SetPositionAndRotation(transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // Both click handlers test this reference first, since the item and the events they point to
    // may be gone by the time of the click.
    const Engine::Ref<Engine::GameObject> owner(itemObject);
    if (_putToInventory) {
        // Without this, a click would also run the handler of the item inspected before.
        _putToInventory->onClick().RemoveAllListeners();
        _putToInventory->onClick().AddListener([this, owner, itemData, added = &OnAdded] {
            if (owner)
                PutItemToInventory(itemData, *added);
        });
    }
    if (_drop) {
        _drop->onClick().RemoveAllListeners();
        _drop->onClick().AddListener([this, owner, dropped = &OnDrop] {
            if (owner)
                DropItem(owner, *dropped);
        });
    }
    if (itemData && nameText)
        nameText->SetReference(_tableName, itemData->NameKey);
    if (itemData && descriptionText)
        descriptionText->SetReference(_tableName, itemData->DescriptionKey);
    if (_itemRotator)
        _itemRotator->SetTargetObject(owner);
    _currentItem = owner;
    // A second TakeItem before the first inspection ends must not take the hold twice.
    if (!_hold.Holding())
        _hold.Hold(&gameObject());
    Engine::Trace::Write("item_inspected", {{"object", itemObject.name()}, {"id", itemData ? itemData->Id : 0}});
    OnItemTaken.Invoke();
}

// The inspection ends the same way whether the item was added, refused or had no inventory to go
// to.
void ItemPicker::PutItemToInventory(StaticData::ItemData* item, Engine::SceneEvent<>& OnAdded) {
    if (_playerInventory)
        _playerInventory->AddItem(item, OnAdded);
    _hold.Release();
    OnItemActivated.Invoke();
}

// The pose is restored before any event is raised, so listeners find the item back in its place.
void ItemPicker::DropItem(const Engine::Ref<Engine::GameObject>& item, Engine::SceneEvent<>& OnDrop) {
    SetStartPosition(item);
    if (item)
        Engine::Trace::Write("item_dropped", {{"object", item->name()}});
    _hold.Release();
    OnItemActivated.Invoke();
    OnDrop.Invoke();
    OnItemDrop.Invoke();
}

void ItemPicker::SetStartPosition(const Engine::Ref<Engine::GameObject>& item) {
    if (item)
        item->transform().SetPositionAndRotation(_oldItemPosition, _oldItemRotation);
}

void ItemPicker::OnInventoryFull() {
    SetStartPosition(_currentItem);
    if (_currentItem)
        Engine::Trace::Write("item_refused", {{"object", _currentItem->name()}});
}

void ItemPicker::Describe(Engine::TypeBuilder<ItemPicker>& type) {
    type.Base<Engine::Behaviour>()
        .Field("OnItemTaken", &ItemPicker::OnItemTaken)
        .Field("OnItemActivated", &ItemPicker::OnItemActivated)
        .Field("OnItemDrop", &ItemPicker::OnItemDrop)
        .Field("nameText", &ItemPicker::nameText)
        .Field("descriptionText", &ItemPicker::descriptionText)
        .Field("stringTable", &ItemPicker::stringTable)
        .Field("_putToInventory", &ItemPicker::_putToInventory)
        .Field("_drop", &ItemPicker::_drop);
}
