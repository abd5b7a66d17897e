#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Control paths as data names them: "<Keyboard>/w", "<Gamepad>/leftStick", "<Pointer>/delta",
/// "<Touchscreen>/touch*/position" ('*' stands for any run of characters within a name). Layout and control names
/// are matched without regard to case.
class InputControlPath {
public:
    /// The layouts a path may name: the five devices and "Pointer" (mouse, pen and touchscreen alike).
    static const std::vector<std::string>& Layouts();
    /// The control names of a layout (canonical spelling); null for a layout that no device has.
    static const std::vector<std::string>* ControlsOf(std::string_view layout);

    /// "<Layout>/control/part" into "Layout" and "control/part"; false when the text is no control path.
    static bool Split(std::string_view path, std::string& layout, std::string& control);
    /// Whether `name` fits `pattern`, with '*' wildcards, without regard to case.
    static bool Matches(std::string_view pattern, std::string_view name);

    /// The layout (canonical spelling) and every control a binding path stands for. False, with a message for
    /// the designer in `error`, when the path is malformed, names an unknown layout or matches no control.
    static bool Resolve(std::string_view path, std::string& layout, std::vector<std::string>& controls,
                        std::string& error);
};

} // namespace Engine
