#pragma once

#include <string>

namespace Engine {
class InputActionAsset;
}

namespace Settings {

/// How the player likes to steer, stored under the "Options" preference beside the other options (see Options):
/// look inversion for the mouse and for the stick apart, the stick's own look speed and dead zone, crouching by
/// toggle or by holding, and the player's own bindings of the "Player" actions.
struct ControlsOptions {
    static constexpr const char* INVERT_MOUSE_Y = "InvertMouseY";
    static constexpr const char* INVERT_STICK_Y = "InvertStickY";
    static constexpr const char* STICK_SENSITIVITY = "StickSensitivity";
    static constexpr const char* STICK_DEAD_ZONE = "StickDeadZone";
    static constexpr const char* CROUCH_HOLD = "CrouchHold";
    static constexpr const char* BINDINGS = "Bindings";

    /// The stick's look speed as a factor on the look sensitivity (1: the stick turns as the settings' slider says),
    /// so a player tunes the stick without touching the mouse.
    static constexpr float MIN_STICK_SENSITIVITY = 0.25f;
    static constexpr float MAX_STICK_SENSITIVITY = 4.0f;
    static constexpr float DEFAULT_STICK_SENSITIVITY = 1.0f;
    /// Stick deflection (0..1) below which a stick reads as at rest.
    static constexpr float MIN_STICK_DEAD_ZONE = 0.05f;
    static constexpr float MAX_STICK_DEAD_ZONE = 0.5f;
    static constexpr float DEFAULT_STICK_DEAD_ZONE = 0.125f;

    bool invertMouseY = false;
    bool invertStickY = false;
    float stickSensitivity = DEFAULT_STICK_SENSITIVITY;
    float stickDeadZone = DEFAULT_STICK_DEAD_ZONE;
    /// Crouch while the button is held, instead of a press crouching and the next standing up.
    bool crouchHold = false;
    /// The player's bindings as InputActionAsset::SaveBindingOverridesAsJson writes them; empty for the defaults.
    std::string bindings;

    /// The stored options; a missing or unreadable value gives its default, a number out of range is clamped.
    static ControlsOptions Load();
    /// Stores every value (the other options stay as they are).
    void Save() const;

    /// Puts the options into a player's copy of the input actions: the stored bindings in place of the data's,
    /// the look inversions on the pointer's and the stick's look bindings, the dead zone on every stick binding.
    /// Stored bindings that no longer fit the actions are skipped with a warning.
    void ApplyTo(Engine::InputActionAsset& actions) const;
};

} // namespace Settings
