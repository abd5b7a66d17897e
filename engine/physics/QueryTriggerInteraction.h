#pragma once

namespace Engine {

/// Whether one query hits triggers: as the world's setting says (PhysicsWorld::queriesHitTriggers), never, or
/// always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

} // namespace Engine
