/*
 * Draws the carried items into a row of slots and announces when the inventory is full. Enabling
 * fetches the services and attaches the listeners; Start then builds the slots once and draws
 * them, and later changes come through the change listener. The two listeners live differently:
 * the one for changes goes whenever the bar is disabled, the one for a full inventory only when it
 * is destroyed.
 */
#include "UI/InventoryViewer.h"

#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "StaticData/ItemData.h"
#include "UI/MessageShower.h"
#include "audio/AudioClip.h"
#include "core/Debug.h"
#include "core/Transform.h"
#include "data/Template.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

using Infrastructure::Services::PlayerInventory;
using Infrastructure::Services::ServiceLocator;

namespace UI {

namespace {

/// The inventory still registered, if it is the one given: at quit the registry goes before the interface.
PlayerInventory* StillRegistered(PlayerInventory* inventory) {
    // Only the pointers are compared, so an inventory that is already gone is never read. Callers
    // skip the removal on null.
    PlayerInventory* current = ServiceLocator::Container().GetService<PlayerInventory>();
    return inventory && current == inventory ? inventory : nullptr;
}

} // namespace

void InventoryViewer::OnEnable() {
    const std::string who = "InventoryViewer on '" + Path() + "'";
    _gameFactory = ServiceLocator::Container().Require<Infrastructure::Factory::IGameFactory>(who);
    _inventory = ServiceLocator::Container().Require<PlayerInventory>(who);
    if (!_inventory)
        return;
    _changeListener = _inventory->OnInventoryChanged.Add([self = Engine::Ref<InventoryViewer>(this)] {
        if (self)
            self->UpdateInventory();
    });
    // A shower inside the bar's own hierarchy wins over the one set in the field.
    auto* own = gameObject().GetComponentInChildren<MessageShower>();
    Construct(own ? own : _messageShower.get());
}

void InventoryViewer::Construct(MessageShower* messageShower) {
    // Each enabling comes through here, so the owner check keeps a second listener from playing
    // the message twice. It also means that the first shower given stays in use for that
    // inventory.
    if (!_inventory || !messageShower || _fullListenerOwner == _inventory)
        return;
    _fullListenerOwner = _inventory;
    _fullListener = _inventory->OnInventoryFull.Add(
        [self = Engine::Ref<InventoryViewer>(this), shower = Engine::Ref<MessageShower>(messageShower)] {
            // A hidden interface shows no message.
            if (self && self->isActiveAndEnabled() && shower && shower->isActiveAndEnabled())
                shower->PlayAudioMessage(self->_fullInventoryMessage);
        });
}

void InventoryViewer::OnDisable() {
    if (PlayerInventory* inventory = StillRegistered(_inventory))
        inventory->OnInventoryChanged.Remove(_changeListener);
    _changeListener = 0;
}

void InventoryViewer::Start() {
    // The slots must exist before the first drawing; until then UpdateInventory finds none to
    // fill.
    BuildSlots();
    UpdateInventory();
}

void InventoryViewer::OnDestroy() {
    // Only the bar's own listener goes: the inspection view also listens for a full inventory.
    if (PlayerInventory* inventory = StillRegistered(_fullListenerOwner))
        inventory->OnInventoryFull.Remove(_fullListener);
    _fullListenerOwner = nullptr;
}

void InventoryViewer::BuildSlots() {
    if (!_inventory || !_gameFactory)
        return;
    if (!ButtonsParent || !ButtonTemplate) {
        Engine::Debug::LogError("InventoryViewer on '" + Path() + "' needs ButtonsParent and ButtonTemplate.");
        return;
    }
    const float cell = ButtonsParent->cellSize().x;
    const float spacing = ButtonsParent->spacing().x;
    float width = 0.0f;
    // Five slots with cells of 80 and a spacing of 10 make a width of 5 * 90 = 450. A slot that
    // could not be created adds neither a button nor width.
    for (int i = 0; i < _inventory->MaxInventoryCount(); ++i) {
        Engine::GameObject* slot = _gameFactory->CreateEntityAtPoint(*ButtonTemplate, ButtonsParent->transform());
        if (!slot)
            continue;
        slot->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        _itemButtons.emplace_back(slot->GetComponent<Engine::Button>());
        width += cell + spacing;
    }
    // The width keeps one spacing after the last slot.
    if (auto* row = ButtonsParent->gameObject().GetComponent<Engine::RectTransform>())
        row->SetSizeDelta({width, row->rect().height});
    // Comes after the resize, so the slots are laid out in the final width.
    ButtonsParent->ApplyLayout();
}

void InventoryViewer::UpdateInventory() {
    if (!_inventory)
        return;
    const std::vector<StaticData::ItemData*>& carried = _inventory->Inventory;
    // With six slots and two items this empties slots 5 down to 2, and the loop below fills 0 and
    // 1. The signed index matters: with no slots it starts at -1 and the loop ends at once.
    for (int i = static_cast<int>(_itemButtons.size()) - 1; i >= static_cast<int>(carried.size()); --i)
        ShowPicture(_itemButtons[i], _emptySprite);
    // Stops at the shorter of the two lists, so items beyond the last slot are not drawn; a null
    // item shows the empty picture.
    for (std::size_t i = 0; i < carried.size() && i < _itemButtons.size(); ++i)
        ShowPicture(_itemButtons[i], carried[i] ? carried[i]->ItemSprite : _emptySprite);
}

void InventoryViewer::ShowPicture(const Engine::Ref<Engine::Button>& slot, const std::string& sprite) {
    // The picture sits on the first child, so a slot without children has nothing to draw on.
    if (!slot || slot->transform().childCount() == 0)
        return;
    if (auto* image = slot->transform().GetChild(0).gameObject().GetComponent<Engine::Image>())
        image->SetSprite(sprite);
}

void InventoryViewer::Describe(Engine::TypeBuilder<InventoryViewer>& type) {
    type.Base<Engine::Behaviour>()
        .Field("ButtonsParent", &InventoryViewer::ButtonsParent)
        .Field("ButtonTemplate", &InventoryViewer::ButtonTemplate)
        .Field("_emptySprite", &InventoryViewer::_emptySprite)
        .Field("CloseButton", &InventoryViewer::CloseButton)
        .Field("_fullInventoryMessage", &InventoryViewer::_fullInventoryMessage)
        .Field("_messageShower", &InventoryViewer::_messageShower)
        .Method("UpdateInventory", &InventoryViewer::UpdateInventory);
}

} // namespace UI
