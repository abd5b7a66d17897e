#pragma once

#include "input/InputDevice.h"
#include "input/TouchPhase.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace Engine {

/// The touchscreen, a pointer with up to MAX_TOUCHES fingers. A finger that goes down takes the first free touch
/// slot ("touch0", "touch1", …) and keeps it until it is lifted; "primaryTouch" is the finger that went down while
/// no other was down, for as long as it stays. Each touch has the controls "position", "delta" (pixels moved
/// this frame), "startPosition", "press", "phase" and "touchId"; "position", "delta" and "press" on their own are
/// those of the primary touch.
///
/// A lifted finger shows phase Ended (press released, its last movement in delta) for the frame it was lifted
/// in; its slot is free from the next frame.
class Touchscreen final : public InputDevice {
public:
    static constexpr int MAX_TOUCHES = 10;

    struct Touch {
        /// The platform's finger id.
        int touchId = 0;
        TouchPhase phase = TouchPhase::None;
        glm::vec2 position{0.0f};
        glm::vec2 startPosition{0.0f};
        glm::vec2 delta{0.0f};
        bool press = false;

        bool inProgress() const {
            return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
        }
    };

    Touchscreen();

    static const std::vector<std::string>& ControlNames();

    const std::array<Touch, MAX_TOUCHES>& touches() const { return _touches; }
    const Touch& primaryTouch() const { return _primary; }

    /// Applies one finger event. False when it concerns no finger that is down (a move or lift of an unknown
    /// finger) or when every slot is taken.
    bool ApplyTouch(int touchId, TouchPhase phase, glm::vec2 position);
    /// The slot of a finger that is down (or was lifted this frame), or -1.
    int SlotOf(int touchId) const;

    /// Touches are set through ApplyTouch only.
    bool Write(std::string_view, const InputValue&) override { return false; }
    bool IsWritable(std::string_view) const override { return false; }
    void BeginFrame() override;
    void Reset() override;

protected:
    bool ReadOwn(std::string_view control, InputValue& out) const override;

private:
    static bool ReadTouch(const Touch& touch, std::string_view control, InputValue& out);
    int FreeSlot() const;
    bool AnyInProgress() const;

    std::array<Touch, MAX_TOUCHES> _touches{};
    Touch _primary;
    int _primarySlot = -1;
};

} // namespace Engine
