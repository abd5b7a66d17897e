#pragma once

#include "data/DataValue.h"
#include "data/LoadContext.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// A set of the 32 physics layers, one bit per layer (bit n is layer n). Converts to and from the plain int mask
/// that the Physics queries take.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : _mask(mask) {}
    constexpr operator int() const { return _mask; }
    constexpr int value() const { return _mask; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (_mask & (1 << layer)) != 0; }

    /// The mask of the named layers. A name that is not a layer is logged and left out.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    /// The layer of that name in project/layers.json, or -1. A number ("8") names that layer directly.
    static int NameToLayer(std::string_view layerName);
    /// The layer's name ("" when unnamed or out of range).
    static std::string LayerToName(int layer);

private:
    int _mask = 0;
};

/// In data a layer mask is either the mask as a number (256) or a list of layers by name or number
/// (["Ground", "Default", 9]).
bool ReadValue(const DataValue& value, LoadContext& context, LayerMask& out);

} // namespace Engine
