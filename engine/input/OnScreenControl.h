#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"
#include "input/InputValue.h"

#include <string>

namespace Engine {

/// An interface element that stands in for a device control: it feeds values to the control named by
/// `controlPath` ("<Gamepad>/leftStick", "<Gamepad>/buttonSouth", "<Keyboard>/space"), so the actions bound to
/// that control see it as if the device were used (which also counts as using that device for scheme switching).
/// Values reach the actions at the start of the next frame. Switching the control off puts its value back at rest.
class OnScreenControl : public Behaviour {
public:
    const std::string& controlPath() const { return _controlPath; }
    void SetControlPath(std::string path) { _controlPath = std::move(path); }

    void OnDisable() override;

    static void Describe(TypeBuilder<OnScreenControl>& type);

protected:
    OnScreenControl() = default;
    /// Feeds the control; a path that names no writable control is an error, logged once.
    void SendValueToControl(const InputValue& value);
    /// Puts the control back at rest if this control moved it.
    void SendDefaultValueToControl();
    /// The value the control has at rest (a zero button or vector).
    virtual InputValue DefaultValue() const = 0;
    /// Called when the control is switched off, before its value goes back to rest.
    virtual void OnControlReleased() {}

private:
    bool _sent = false;
    bool _reportedBadPath = false;
    std::string _controlPath;
};

} // namespace Engine
