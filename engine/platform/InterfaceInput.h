#pragma once

#include "input/InputEventSink.h"

namespace Engine {

/// The interface's side of the input module: hears, after the devices, each raw event the devices took this frame
/// (InputSystem::SetInterface) and hands pointer, touch and navigation keys to the running event system, as a
/// player's mouse, fingers and keys reach it. The primary mouse button presses; every finger is a pointer of its
/// own; the arrows navigate, Tab goes to the next selectable, Enter and Space submit, Escape cancels.
class InterfaceInput final : public InputEventSink {
public:
    /// Interface pointer id of the mouse; touches use TOUCH_POINTER_BASE + finger id.
    static constexpr int MOUSE_POINTER_ID = 0;
    static constexpr int TOUCH_POINTER_BASE = 1;

    void Push(const InputEvent& event) override;

private:
    static void DeliverKey(Key key);
};

} // namespace Engine
