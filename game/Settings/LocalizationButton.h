#pragma once

#include "core/Ref.h"
#include "ui/Button.h"

namespace Settings {

/// One language button of the settings panel and the position of its language among the available locales.
struct LocalizationButton {
    Engine::Ref<Engine::Button> LocaleButton;
    int LocaleIndex = 0;
};

} // namespace Settings
