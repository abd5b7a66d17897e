/*
 * Converts between layer names, layer numbers and 32-bit masks, for code and for loaded data.
 * Names go through ProjectSettings first, and each layer found sets its own bit in the mask.
 */
#include "physics/LayerMask.h"

#include "core/Debug.h"
#include "data/FieldReaders.h"
#include "data/ProjectSettings.h"

#include <fmt/format.h>

#include <charconv>

namespace Engine {

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogWarning(
                fmt::format("LayerMask::GetMask: there is no layer '{}'; check project/layers.json", name));
            continue;
        }
        mask |= 1 << layer;
    }
    return mask;
}

// A project name wins over a number. Otherwise the whole text must be a number from 0 to
// LAYER_COUNT - 1: "8" gives 8, while "8a", "-1" and an empty name give -1.
int LayerMask::NameToLayer(std::string_view layerName) {
    const int named = ProjectSettings::NameToLayer(layerName);
    if (named >= 0)
        return named;
    int number = -1;
    const char* end = layerName.data() + layerName.size();
    auto [last, error] = std::from_chars(layerName.data(), end, number);
    if (layerName.empty() || error != std::errc() || last != end || number < 0 ||
        number >= ProjectSettings::LAYER_COUNT)
        return -1;
    return number;
}

std::string LayerMask::LayerToName(int layer) {
    return ProjectSettings::LayerToName(layer);
}

bool ReadValue(const DataValue& value, LoadContext& context, LayerMask& out) {
    if (value.isInteger()) {
        const double number = value.AsNumber();
        // The range covers both the signed and the unsigned spelling of 32 bits, so -1 and
        // 4294967295 both load as the mask with every layer set.
        if (number < -2147483648.0 || number > 4294967295.0) {
            context.Error(value, "expected a layer mask (32 bits), found " + value.Describe());
            return false;
        }
        // Masks with layer 31 set are written as unsigned numbers too.
        out = LayerMask(static_cast<int>(static_cast<long long>(number) & 0xffffffffLL));
        return true;
    }
    if (!value.isArray()) {
        context.Error(value, "expected a layer mask: a number, or a list of layer names or numbers, found " +
                                 value.Describe());
        return false;
    }
    // A bad entry does not end the loop, so the remaining entries are still read. The mask of the
    // good ones is stored even when the result is false; layers 0 and 3 give 1 | 8 = 9.
    int mask = 0;
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        int layer = 0;
        if (ReadLayer(value[i], context, layer))
            mask |= 1 << layer;
        else
            ok = false;
    }
    out = LayerMask(mask);
    return ok;
}

} // namespace Engine
