#pragma once

#include "input/InputProcessor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One binding of an action map, as the action asset stores it: a control path (or a composite and its parts),
/// the binding groups (control schemes, ';'-separated) it takes part in, its interactions and processors.
/// A composite ("2DVector(mode=1)") is followed in the map by its parts (`isPartOfComposite`, named "up",
/// "down", "left", "right"); a part may appear more than once, and then any of its controls drives it.
struct InputBinding {
    /// How a 2-vector composite turns its four parts into a vector.
    enum class CompositeMode {
        /// Each pressed part gives 1 along its direction; the sum is not normalised.
        Digital = 0,
        /// As Digital, then normalised: a diagonal is (0.707, 0.707).
        DigitalNormalized = 1,
        /// Each part gives its own value (0..1); the sum is not normalised.
        Analog = 2,
    };

    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;
    /// The name of the action the binding drives.
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    /// A path put in place of `path` while the game runs (a player's own binding); empty for none. Set it through
    /// InputActionMap::ApplyBindingOverride, which also works out `layout` and `controls` again.
    std::string overridePath;
    /// Processors put in place of `processorList` while the game runs (a player's invert, dead zone); unset for none.
    std::optional<std::vector<InputProcessor>> overrideProcessors;

    // Worked out from the text above when the asset loads, and again when the override changes.
    /// Canonical layout ("Keyboard", "Pointer") of the effective path; empty for a composite.
    std::string layout;
    /// Every control the path stands for (several for wildcards).
    std::vector<std::string> controls;
    std::vector<InputProcessor> processorList;
    CompositeMode compositeMode = CompositeMode::DigitalNormalized;

    /// The path the binding reads: the override when there is one, else its own.
    const std::string& effectivePath() const { return overridePath.empty() ? path : overridePath; }
    /// The processors the binding applies: the override when there is one, else its own.
    const std::vector<InputProcessor>& effectiveProcessors() const {
        return overrideProcessors ? *overrideProcessors : processorList;
    }

    /// A binding that only serves as a mask: it lets through bindings of this group.
    static InputBinding MaskByGroup(std::string group);

    bool HasGroup(std::string_view group) const;
    /// Whether the binding takes part under `mask`: a binding without groups takes part under every mask, any
    /// other when it shares a group with the mask.
    bool PassesMask(const InputBinding& mask) const;
};

} // namespace Engine
