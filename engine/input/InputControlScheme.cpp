/*
 * Decides whether devices fit a control scheme. Both public tests go through Names, which takes
 * the layout from a requirement's path and asks the device whether it is of that layout.
 * SupportsDevice looks at requirements singly, while IsSatisfiedBy first joins them into
 * alternatives.
 */
#include "input/InputControlScheme.h"

#include "input/InputControlPath.h"
#include "input/InputDevice.h"

namespace Engine {

namespace {

bool Names(const InputControlScheme::DeviceRequirement& requirement, const InputDevice& device) {
    std::string layout, control;
    if (!InputControlPath::Split(requirement.controlPath, layout, control))
        return false;
    for (const std::string& known : InputControlPath::Layouts())
        if (InputControlPath::Matches(layout, known))
            return device.IsA(known);
    return false;
}

bool AnyDeviceMeets(const InputControlScheme::DeviceRequirement& requirement,
                    const std::vector<InputDevice*>& devices) {
    for (const InputDevice* device : devices)
        if (device && Names(requirement, *device))
            return true;
    return false;
}

} // namespace

bool InputControlScheme::SupportsDevice(const InputDevice& device) const {
    for (const DeviceRequirement& requirement : _deviceRequirements)
        if (Names(requirement, device))
            return true;
    return false;
}

bool InputControlScheme::IsSatisfiedBy(const std::vector<InputDevice*>& devices) const {
    // Requirements joined by isOR form one alternative; each alternative that is not optional must be met.
    std::size_t i = 0;
    // With A, B (isOR) and C, the first pass covers A and B and the second starts at C. The isOR
    // of the very first requirement has no effect, and a scheme without requirements is satisfied.
    while (i < _deviceRequirements.size()) {
        bool optional = _deviceRequirements[i].isOptional;
        bool met = AnyDeviceMeets(_deviceRequirements[i], devices);
        std::size_t next = i + 1;
        for (; next < _deviceRequirements.size() && _deviceRequirements[next].isOR; ++next) {
            // One member that is not optional makes the whole alternative required.
            optional = optional && _deviceRequirements[next].isOptional;
            met = met || AnyDeviceMeets(_deviceRequirements[next], devices);
        }
        if (!optional && !met)
            return false;
        i = next;
    }
    return true;
}

} // namespace Engine
