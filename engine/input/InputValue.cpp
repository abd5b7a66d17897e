/*
 * Refuses any input value given in data, reporting the error at that value and leaving the output
 * untouched.
 */
#include "input/InputValue.h"

#include "data/LoadContext.h"

namespace Engine {

bool ReadValue(const DataValue& value, LoadContext& context, InputValue&) {
    context.Error(value, "an input value comes from the input devices and cannot be given in data");
    return false;
}

} // namespace Engine
