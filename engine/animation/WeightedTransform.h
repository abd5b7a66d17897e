#pragma once

#include "core/Ref.h"
#include "core/Transform.h"

namespace Engine {

class DataValue;
class LoadContext;

/// A source object of a constraint and how much it counts.
struct WeightedTransform {
    Ref<Transform> transform;
    /// 0..1; the weights of a constraint's sources are taken relative to their sum.
    float weight = 1.0f;
};

/// Reads {"object": "#id", "weight": 1} (the weight may be left out).
bool ReadValue(const DataValue& value, LoadContext& context, WeightedTransform& out);

} // namespace Engine
