#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers every component and record type of the game, and of the engine modules it is built on, with the data
/// layer, so scene files can name them.
void RegisterGameTypes(Engine::TypeRegistry& registry);
