#pragma once

#include "core/GameObject.h"
#include "core/Ref.h"

#include <functional>
#include <string>

namespace Engine {
class AudioClip;
class AudioSource;
class Button;
class Template;
} // namespace Engine

/// The buttons of a journal page: made from the page's template under its panel, and taken away all at once.
class JournalButtons {
public:
    /// Takes every child of the panel off the page now (so layout and navigation skip them) and destroys it at the
    /// end of the frame.
    static void DestroyAll(Engine::GameObject& panel);

    /// A button from the template, the panel's last child. A label binding on it, if the template has one, shows
    /// the record's short name from the table, so the entries of a page can be told apart. A click runs `onClick`,
    /// then plays the click sound once. Null, with an error, when the template does not build a button.
    static Engine::Button* Create(const Engine::Template& buttonTemplate, Engine::GameObject& panel,
                                  const std::string& table, const std::string& nameKey, std::function<void()> onClick,
                                  Engine::Ref<Engine::AudioSource> clickSource, Engine::AudioClip* clickClip);
};
