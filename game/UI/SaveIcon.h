#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "data/TypeRegistry.h"

#include <string>

namespace UI {

/// The small picture that tells the player the game has just been saved. It answers the trigger "Show" as an
/// animator would: the icon appears for `ShowTime` seconds, and a new trigger while it shows starts it over.
class SaveIcon : public Engine::MonoBehaviour {
public:
    /// The picture's object, hidden between showings.
    Engine::Ref<Engine::GameObject> Icon;
    /// Seconds on screen, in unscaled time, so that a save made while the game is paused still shows.
    float ShowTime = 1.5f;

    /// "Show" shows the icon; other names are ignored.
    void SetTrigger(const std::string& name);
    /// How often the icon has been shown since start.
    int ShowCount() const { return _showCount; }

    static void Describe(Engine::TypeBuilder<SaveIcon>& type);

private:
    Engine::Routine Showing();

    int _showCount = 0;
    Engine::Coroutine _showing;
};

} // namespace UI
