#pragma once

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

class ItemPicker;

namespace Audio {

/// Short sounds for taking, dropping and activating items, following the item picker's events.
class InventorySounds : public Engine::MonoBehaviour {
public:
    void Start() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<InventorySounds>& type);

private:
    /// Once, as a one-shot: overlapping sounds are fine and the source's clip stays as it is.
    void PlayOnce(Engine::AudioClip* clip);

    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::AudioClip* _take = nullptr;
    Engine::AudioClip* _drop = nullptr;
    Engine::AudioClip* _activate = nullptr;
    Engine::Ref<ItemPicker> _itemPicker;
    Engine::ListenerToken _activated = 0;
    Engine::ListenerToken _taken = 0;
    Engine::ListenerToken _dropped = 0;
};

} // namespace Audio
