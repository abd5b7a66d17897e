#pragma once

#include "input/InputDevice.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine {

/// A pen, a pointer. Controls: "position" (screen pixels), "delta" (pixels moved this frame, from position
/// changes; the first position after a reset moves nothing), "tip" and "press" (the tip touching), "eraser",
/// "barrelButton".
class Pen final : public InputDevice {
public:
    Pen();

    static const std::vector<std::string>& ControlNames();

    glm::vec2 position() const { return _position; }
    glm::vec2 delta() const { return _delta; }

    bool Write(std::string_view control, const InputValue& value) override;
    bool IsWritable(std::string_view control) const override;
    void BeginFrame() override { _delta = glm::vec2(0.0f); }
    void Reset() override;

protected:
    bool ReadOwn(std::string_view control, InputValue& out) const override;

private:
    glm::vec2 _position{0.0f};
    glm::vec2 _delta{0.0f};
    bool _placed = false;
    bool _tip = false;
    bool _eraser = false;
    bool _barrel = false;
};

} // namespace Engine
