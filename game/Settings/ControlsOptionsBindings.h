#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class InputActionMap;
struct InputBinding;
} // namespace Engine

namespace Settings {

/// Which bindings of the "Player" actions a player may set, and which of them clash. A slot is named by its
/// action, its composite part ("up", "down", "left", "right"; empty for a plain binding), the control scheme's
/// binding group it belongs to ("KeyboardMouse", "Gamepad") and, where a part appears more than once (W and the up
/// arrow), which of them.
class ControlsOptionsBindings {
public:
    static constexpr const char* KEYBOARD_MOUSE = "KeyboardMouse";
    static constexpr const char* GAMEPAD = "Gamepad";

    /// The binding index of the slot in the map, or -1. A binding without groups belongs to the gamepad group when
    /// it reads the gamepad (the north button's Use is active under every scheme).
    static int FindSlot(const Engine::InputActionMap& map, std::string_view action, std::string_view part,
                        std::string_view group, int occurrence);
    /// Whether the player may set this binding: a plain or composite-part binding of the keyboard, the mouse's
    /// buttons or the gamepad (touch and pointer movement stay as they are).
    static bool IsRebindable(const Engine::InputBinding& binding);
    /// Pairs of rebindable bindings (indices, lower first) that read the same control and are active under a
    /// common scheme, so one press would do two things.
    static std::vector<std::pair<std::size_t, std::size_t>> Conflicts(const Engine::InputActionMap& map);
    /// Whether binding `index` takes part in any conflict.
    static bool HasConflict(const Engine::InputActionMap& map, std::size_t index);
    /// The control a binding reads, as the player sees it: "W", "Space", "buttonSouth" are looked up in `table`
    /// under "Control_" + the control's name, and a name without an entry is shown with its first letter raised.
    static std::string DisplayName(const Engine::InputBinding& binding, std::string_view table);
    /// The group a slot belongs to (see FindSlot).
    static std::string GroupOf(const Engine::InputBinding& binding);
};

} // namespace Settings
