#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

namespace Engine {
class Toggle;
}

namespace Settings {

/// The subtitles switch of the settings panel. It shows the switch as the dialogue service has it and hands every
/// change to the service, which keeps it with the preferences (not in the save record).
class SubtitlesController : public Engine::MonoBehaviour {
public:
    void Start() override { ShowSwitch(); }
    /// Shows the switch as it is now (also after the options page changed it).
    void ShowSwitch();
    /// Bound to the toggle's value.
    void SwitchSubtitles(bool isOn);

    static void Describe(Engine::TypeBuilder<SubtitlesController>& type);

private:
    Engine::Ref<Engine::Toggle> _subtitlesToggle;
};

} // namespace Settings
