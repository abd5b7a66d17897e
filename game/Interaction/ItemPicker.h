#pragma once

#include "UI/PlayerHold.h"

#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizeStringEvent.h"
#include "ui/Button.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Infrastructure::Services {
class PlayerInventory;
}

namespace StaticData {
class ItemData;
}

class ItemRotator;

/// The item inspection view of the player: holds an item at this object's position, shows its name and
/// description, and either puts it into the inventory or drops it back exactly where it lay.
class ItemPicker : public Engine::MonoBehaviour {
public:
    /// An inspection has started.
    Engine::SceneEvent<> OnItemTaken;
    /// An inspection has ended: the item was put into the inventory (or refused) or dropped.
    Engine::SceneEvent<> OnItemActivated;
    /// The item was dropped.
    Engine::SceneEvent<> OnItemDrop;
    Engine::Ref<Engine::LocalizeStringEvent> nameText;
    Engine::Ref<Engine::LocalizeStringEvent> descriptionText;
    /// The string-table collection of the names and descriptions.
    std::string stringTable;

    void Start() override;
    void OnDestroy() override;

    /// Starts inspecting the item object; `OnAdded` and `OnDrop` are the item's own events, raised when it goes
    /// into the inventory or is dropped.
    void TakeItem(Engine::GameObject& itemObject, StaticData::ItemData* itemData, Engine::SceneEvent<>& OnAdded,
                  Engine::SceneEvent<>& OnDrop);
    void PutItemToInventory(StaticData::ItemData* item, Engine::SceneEvent<>& OnAdded);
    void DropItem(const Engine::Ref<Engine::GameObject>& item, Engine::SceneEvent<>& OnDrop);

    static void Describe(Engine::TypeBuilder<ItemPicker>& type);

private:
    /// Puts the item back where it lay before the inspection.
    void SetStartPosition(const Engine::Ref<Engine::GameObject>& item);
    void OnInventoryFull();

    Engine::Ref<Engine::Button> _putToInventory;
    Engine::Ref<Engine::Button> _drop;
    glm::vec3 _oldItemPosition{0.0f};
    glm::quat _oldItemRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Infrastructure::Services::PlayerInventory* _playerInventory = nullptr;
    Engine::Ref<ItemRotator> _itemRotator;
    Engine::Ref<Engine::GameObject> _currentItem;
    std::string _tableName;
    Engine::ListenerToken _inventoryFullListener = 0;
    /// The player stands and the player's own shortcuts rest while an item is looked at, so Escape only drops it.
    UI::PlayerHold _hold;
};
