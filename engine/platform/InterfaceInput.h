#pragma once

#include "input/InputEventSink.h"

#include <optional>

namespace Engine {

struct InterfaceEvent;

/// The interface's side of the input module: hears, after the devices, each raw event the devices took this frame
/// (InputSystem::SetInterface) and queues what the interface answers to for the world's Interface step, as a
/// player's mouse, fingers and keys reach it. The primary mouse button presses; every finger is a pointer of its
/// own; the arrows navigate, Tab goes to the next selectable, Enter and Space submit, Escape cancels.
class InterfaceInput final : public InputEventSink {
public:
    /// Interface pointer id of the mouse; touches use TOUCH_POINTER_BASE + finger id.
    static constexpr int MOUSE_POINTER_ID = 0;
    static constexpr int TOUCH_POINTER_BASE = 1;

    void Push(const InputEvent& event) override;

    /// What the interface makes of a raw event, or nothing when it does not answer to it.
    static std::optional<InterfaceEvent> Translate(const InputEvent& event);

private:
    static std::optional<InterfaceEvent> TranslateKey(Key key);
};

} // namespace Engine
