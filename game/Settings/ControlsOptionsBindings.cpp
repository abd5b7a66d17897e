/*
 * Answers questions about an action map's bindings without changing it: which ones a player may
 * set, where a named slot sits, which ones clash and what to call their controls. FindSlot and
 * Conflicts both filter through IsRebindable and GroupOf, so a change to either shifts slot
 * numbering and clashes together. The indices they give are positions in the map's binding list.
 */
#include "Settings/ControlsOptionsBindings.h"

#include "input/InputActionMap.h"
#include "input/InputBinding.h"
#include "input/InputControlPath.h"
#include "localization/LocalizationDatabase.h"
#include "localization/LocalizationSettings.h"

#include <cctype>

namespace Settings {

namespace {

bool ReadsKeyboardMouseOrGamepad(std::string_view layout) {
    return layout == "Keyboard" || layout == "Mouse" || layout == "Gamepad";
}

/// Mouse movement and the scroll wheel are not buttons a player assigns.
bool IsMouseMovement(const Engine::InputBinding& binding) {
    std::string layout, control;
    Engine::InputControlPath::Split(binding.effectivePath(), layout, control);
    // Any mouse control other than these three buttons counts as movement and so cannot be
    // rebound.
    return binding.layout == "Mouse" && control != "leftButton" && control != "rightButton" &&
           control != "middleButton";
}

bool ShareScheme(const Engine::InputBinding& a, const Engine::InputBinding& b) {
    return ControlsOptionsBindings::GroupOf(a) == ControlsOptionsBindings::GroupOf(b);
}

} // namespace

std::string ControlsOptionsBindings::GroupOf(const Engine::InputBinding& binding) {
    // The gamepad is tested first, so a binding in both groups counts as a gamepad one.
    if (binding.HasGroup(GAMEPAD) || (binding.groups.empty() && binding.layout == "Gamepad"))
        return GAMEPAD;
    if (binding.HasGroup(KEYBOARD_MOUSE))
        return KEYBOARD_MOUSE;
    // Any other group text is returned whole, so two such bindings share a scheme only when their
    // texts are equal.
    return binding.groups;
}

bool ControlsOptionsBindings::IsRebindable(const Engine::InputBinding& binding) {
    return !binding.isComposite && ReadsKeyboardMouseOrGamepad(binding.layout) && !IsMouseMovement(binding);
}

int ControlsOptionsBindings::FindSlot(const Engine::InputActionMap& map, std::string_view action, std::string_view part,
                                      std::string_view group, int occurrence) {
    const std::vector<Engine::InputBinding>& bindings = map.bindings();
    int seen = 0;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Engine::InputBinding& binding = bindings[i];
        // A plain binding gets an empty part even if it has a name, so it matches a slot asked for
        // without a part.
        const std::string_view ownPart = binding.isPartOfComposite ? std::string_view(binding.name) : "";
        if (binding.action != action || ownPart != part || !IsRebindable(binding) || GroupOf(binding) != group)
            continue;
        // Only matching bindings are counted. If W comes before the up arrow for the same part,
        // occurrence 0 gives W's index and 1 the arrow's; 2 finds nothing and ends in -1.
        if (seen++ == occurrence)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::pair<std::size_t, std::size_t>> ControlsOptionsBindings::Conflicts(const Engine::InputActionMap& map) {
    std::vector<std::pair<std::size_t, std::size_t>> clashes;
    const std::vector<Engine::InputBinding>& bindings = map.bindings();
    // Starting `b` after `a` gives each pair once, lower index first, and never pairs a binding
    // with itself. Three bindings at 0, 1 and 2 on one key give (0, 1), (0, 2) and (1, 2). Two
    // bindings of the same action clash as well.
    for (std::size_t a = 0; a < bindings.size(); ++a)
        for (std::size_t b = a + 1; b < bindings.size(); ++b)
            if (IsRebindable(bindings[a]) && IsRebindable(bindings[b]) && ShareScheme(bindings[a], bindings[b]) &&
                bindings[a].layout == bindings[b].layout && bindings[a].controls == bindings[b].controls)
                clashes.emplace_back(a, b);
    return clashes;
}

bool ControlsOptionsBindings::HasConflict(const Engine::InputActionMap& map, std::size_t index) {
    // The whole pair list is built anew on each call, so the answer follows the latest overrides,
    // at the cost of comparing all pairs.
    for (const auto& [a, b] : Conflicts(map))
        if (a == index || b == index)
            return true;
    return false;
}

std::string ControlsOptionsBindings::DisplayName(const Engine::InputBinding& binding, std::string_view table) {
    std::string layout, control;
    // A path that does not split, or names no control, is shown as it is. Past this point
    // `control` has at least one character, which the access to the first letter below relies on.
    if (!Engine::InputControlPath::Split(binding.effectivePath(), layout, control) || control.empty())
        return binding.effectivePath();
    std::string shown;
    const Engine::Locale* locale = Engine::LocalizationSettings::SelectedLocale();
    if (locale && Engine::LocalizationDatabase::TryGetLocalizedString(table, "Control_" + control, *locale, shown))
        return shown;
    shown = control;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold. Only the first letter changes: "buttonSouth" becomes
    // "ButtonSouth".
    shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    return shown;
}

} // namespace Settings
