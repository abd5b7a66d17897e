/*
 * Reads one weighted source object from data and reports a value of the wrong kind.
 */
#include "animation/WeightedTransform.h"

#include "data/FieldReaders.h"

namespace Engine {

bool ReadValue(const DataValue& value, LoadContext& context, WeightedTransform& out) {
    if (!value.isObject()) {
        context.Error(value, "expected {\"object\": \"#id\", \"weight\": 1}, found " + value.Describe());
        return false;
    }
    const DataValue weight = value.Member("weight");
    // Without a weight, out.weight keeps what the caller had there, 1 in a fresh
    // WeightedTransform.
    return ReadValue(value.Member("object"), context, out.transform) &&
           (!weight.exists() || ReadValue(weight, context, out.weight));
}

} // namespace Engine
