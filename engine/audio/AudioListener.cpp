#include "audio/AudioListener.h"

#include "core/Ref.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

// In the order they were enabled; the last one hears.
std::vector<Ref<AudioListener>>& Enabled() {
    static std::vector<Ref<AudioListener>> listeners;
    return listeners;
}

} // namespace

AudioListener* AudioListener::Current() {
    std::vector<Ref<AudioListener>>& listeners = Enabled();
    while (!listeners.empty() && !listeners.back())
        listeners.pop_back();
    return listeners.empty() ? nullptr : listeners.back().get();
}

void AudioListener::OnEnable() {
    OnDisable();
    Enabled().emplace_back(this);
}

void AudioListener::OnDisable() {
    std::vector<Ref<AudioListener>>& listeners = Enabled();
    std::erase_if(listeners,
                  [this](const Ref<AudioListener>& listener) { return !listener || listener.get() == this; });
}

void AudioListener::Describe(TypeBuilder<AudioListener>& type) {
    type.Base<Behaviour>();
}

} // namespace Engine
