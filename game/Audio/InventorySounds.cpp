/*
 * Subscribes to three item picker events at start, plays a clip for each, and unsubscribes on
 * destruction using the stored tokens.
 */
#include "Audio/InventorySounds.h"

#include "core/Debug.h"
#include "Interaction/ItemPicker.h"

namespace Audio {

void InventorySounds::Start() {
    if (!_itemPicker) {
        Engine::Debug::LogError("InventorySounds on '" + Path() + "' has no item picker to follow.");
        return;
    }
    // The callbacks capture this object, so the tokens are kept to remove them before it goes
    // away. Each clip is read when its event fires.
    _activated = _itemPicker->OnItemActivated.AddListener([this] { PlayOnce(_activate); });
    _taken = _itemPicker->OnItemTaken.AddListener([this] { PlayOnce(_take); });
    _dropped = _itemPicker->OnItemDrop.AddListener([this] { PlayOnce(_drop); });
}

void InventorySounds::OnDestroy() {
    // Without a picker there is nothing to unsubscribe from.
    if (!_itemPicker)
        return;
    _itemPicker->OnItemActivated.RemoveListener(_activated);
    _itemPicker->OnItemTaken.RemoveListener(_taken);
    _itemPicker->OnItemDrop.RemoveListener(_dropped);
}

void InventorySounds::PlayOnce(Engine::AudioClip* clip) {
    // A missing source or clip means silence, so each sound is optional.
    if (_audioSource && clip)
        _audioSource->PlayOneShot(clip);
}

void InventorySounds::Describe(Engine::TypeBuilder<InventorySounds>& type) {
    type.Field("_audioSource", &InventorySounds::_audioSource)
        .Field("_take", &InventorySounds::_take)
        .Field("_drop", &InventorySounds::_drop)
        .Field("_activate", &InventorySounds::_activate)
        .Field("_itemPicker", &InventorySounds::_itemPicker);
}

} // namespace Audio
