/*
 * Moves the steering options between the preferences, a plain struct and a set of input actions.
 * Load starts from the struct's defaults and replaces them with stored values, Save writes the
 * fields back, and ApplyTo puts bindings, look inversion and dead zone into the "Player" map.
 * ApplyTo does not read the stick sensitivity or the crouch mode; those are left to the code that
 * steers.
 */
#include "Settings/ControlsOptions.h"

#include "Settings/Options.h"
#include "core/Debug.h"
#include "input/InputActionAsset.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace Settings {

namespace {

constexpr const char* PLAYER_MAP = "Player";
constexpr const char* LOOK_ACTION = "Look";
constexpr const char* GAMEPAD_LAYOUT = "Gamepad";

/// The binding's own processors with the options put in: the dead zone in every stick dead zone, and one more
/// vertical inversion at the end when the player inverts this kind of look.
std::vector<Engine::InputProcessor> ProcessorsWithOptions(const Engine::InputBinding& binding, float deadZone,
                                                          bool invertY) {
    std::vector<Engine::InputProcessor> processors;
    // The order of the processors is kept, and a dead zone changes only its first parameter: (0.2,
    // 0.9) with the option at 0.125 becomes (0.125, 0.9).
    for (const Engine::InputProcessor& own : binding.processorList)
        processors.push_back(own.type() == Engine::InputProcessor::Type::StickDeadzone
                                 ? Engine::InputProcessor::StickDeadzone(deadZone, own.parameters().y)
                                 : own);
    // Added after the binding's own processors, so a binding that already inverts its vertical
    // axis is turned back by the option.
    if (invertY)
        processors.push_back(Engine::InputProcessor::InvertVector2(false, true));
    return processors;
}

bool HasDeadZone(const Engine::InputBinding& binding) {
    return std::any_of(binding.processorList.begin(), binding.processorList.end(), [](const auto& processor) {
        return processor.type() == Engine::InputProcessor::Type::StickDeadzone;
    });
}

} // namespace

ControlsOptions ControlsOptions::Load() {
    // The fresh struct holds the defaults, and each read below passes the field's own value as its
    // fallback.
    ControlsOptions options;
    options.invertMouseY = Options::GetBool(INVERT_MOUSE_Y, options.invertMouseY);
    options.invertStickY = Options::GetBool(INVERT_STICK_Y, options.invertStickY);
    // Clamped on reading, since the preference may hold any number: 9 becomes 4, and 0.1 becomes
    // 0.25.
    options.stickSensitivity = std::clamp(Options::GetFloat(STICK_SENSITIVITY, options.stickSensitivity),
                                          MIN_STICK_SENSITIVITY, MAX_STICK_SENSITIVITY);
    options.stickDeadZone =
        std::clamp(Options::GetFloat(STICK_DEAD_ZONE, options.stickDeadZone), MIN_STICK_DEAD_ZONE, MAX_STICK_DEAD_ZONE);
    options.crouchHold = Options::GetBool(CROUCH_HOLD, options.crouchHold);
    options.bindings = Options::GetString(BINDINGS, "");
    return options;
}

void ControlsOptions::Save() const {
    Options::SetBool(INVERT_MOUSE_Y, invertMouseY);
    Options::SetBool(INVERT_STICK_Y, invertStickY);
    Options::SetFloat(STICK_SENSITIVITY, stickSensitivity);
    Options::SetFloat(STICK_DEAD_ZONE, stickDeadZone);
    Options::SetBool(CROUCH_HOLD, crouchHold);
    Options::SetString(BINDINGS, bindings);
}

void ControlsOptions::ApplyTo(Engine::InputActionAsset& actions) const {
    std::string problems;
    // No stored bindings means the defaults, so overrides already in these actions have to go.
    // This comes before the loop below, which then sees the bindings as the overrides leave them.
    if (bindings.empty())
        actions.RemoveAllBindingOverrides();
    else if (!actions.LoadBindingOverridesFromJson(bindings, problems))
        Engine::Debug::LogWarning(
            fmt::format("Options '{}': some stored bindings were skipped:\n{}", BINDINGS, problems));
    Engine::InputActionMap* player = actions.FindActionMap(PLAYER_MAP);
    if (!player)
        return;
    for (std::size_t i = 0; i < player->bindings().size(); ++i) {
        const Engine::InputBinding& binding = player->bindings()[i];
        // A composite's head entry is skipped for inversion.
        const bool look = binding.action == LOOK_ACTION && !binding.isComposite;
        const bool stick = binding.layout == GAMEPAD_LAYOUT;
        // Every look binding outside the gamepad layout follows the mouse option, whatever device
        // it reads.
        const bool invert = look && (stick ? invertStickY : invertMouseY);
        if (!invert && !HasDeadZone(binding)) {
            // Passing no list, rather than skipping the binding, matters when ApplyTo runs again:
            // an inversion that has been switched off must not stay behind from the earlier call.
            player->SetProcessorsOverride(i, std::nullopt);
            continue;
        }
        player->SetProcessorsOverride(i, ProcessorsWithOptions(binding, stickDeadZone, invert));
    }
}

} // namespace Settings
