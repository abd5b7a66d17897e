#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputDevice;

/// A set of devices the player plays with ("KeyboardMouse", "Gamepad"), and the binding group whose bindings
/// belong to it.
class InputControlScheme {
public:
    struct DeviceRequirement {
        /// "<Keyboard>"; may name a layout that no device of this platform has.
        std::string controlPath;
        bool isOptional = false;
        /// Together with the requirement before it: either one will do.
        bool isOR = false;
    };

    InputControlScheme(std::string name, std::string bindingGroup, std::vector<DeviceRequirement> devices)
        : _name(std::move(name)), _bindingGroup(std::move(bindingGroup)), _deviceRequirements(std::move(devices)) {}

    const std::string& name() const { return _name; }
    const std::string& bindingGroup() const { return _bindingGroup; }
    const std::vector<DeviceRequirement>& deviceRequirements() const { return _deviceRequirements; }

    /// Whether any requirement, required or optional, names the device's layout.
    bool SupportsDevice(const InputDevice& device) const;
    /// Whether the devices at hand meet every requirement that is not optional.
    bool IsSatisfiedBy(const std::vector<InputDevice*>& devices) const;

private:
    std::string _name;
    std::string _bindingGroup;
    std::vector<DeviceRequirement> _deviceRequirements;
};

} // namespace Engine
