#pragma once

#include "Dialogue/AudioMessage.h"
#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/Button.h"
#include "ui/GridLayoutGroup.h"

#include <string>
#include <vector>

namespace Engine {
class Template;
}

namespace Infrastructure::Factory {
class IGameFactory;
}

namespace Infrastructure::Services {
class PlayerInventory;
}

namespace UI {

class MessageShower;

/// The inventory bar: one slot per place in the inventory, slot i showing the picture of the i-th item carried and
/// the rest the empty picture. Built once, sized to the capacity, and redrawn on every change of the inventory.
class InventoryViewer : public Engine::MonoBehaviour {
public:
    /// The row of slots; its grid gives each slot's cell width and the spacing.
    Engine::Ref<Engine::GridLayoutGroup> ButtonsParent;
    /// One slot: a button whose first child carries the image of the item's picture.
    Engine::Template* ButtonTemplate = nullptr;
    /// The inventory interface's close button; the bar itself does not use it.
    Engine::Ref<Engine::GameObject> CloseButton;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    /// Redraws every slot from the inventory.
    void UpdateInventory();
    /// Plays the full-inventory message on this shower whenever an item is refused because every slot is taken.
    /// One listener however often the bar comes back on; it stays while the bar is hidden.
    void Construct(MessageShower* messageShower);

    const std::vector<Engine::Ref<Engine::Button>>& Slots() const { return _itemButtons; }

    static void Describe(Engine::TypeBuilder<InventoryViewer>& type);

private:
    void BuildSlots();
    void ShowPicture(const Engine::Ref<Engine::Button>& slot, const std::string& sprite);
    void StopListening();

    std::string _emptySprite;
    AudioMessage _fullInventoryMessage;
    /// The player's message shower, when it is not inside the bar's own hierarchy.
    Engine::Ref<MessageShower> _messageShower;
    Infrastructure::Services::PlayerInventory* _inventory = nullptr;
    std::vector<Engine::Ref<Engine::Button>> _itemButtons;
    Infrastructure::Factory::IGameFactory* _gameFactory = nullptr;
    Engine::ListenerToken _changeListener = 0;
    Engine::ListenerToken _fullListener = 0;
    /// The inventory the full listener was added to: a player after a restart meets the same service.
    Infrastructure::Services::PlayerInventory* _fullListenerOwner = nullptr;
};

} // namespace UI
