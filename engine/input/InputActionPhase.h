/*
 * Names the phases of an action, from disabled to canceled.
 */
#pragma once

namespace Engine {

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

} // namespace Engine
