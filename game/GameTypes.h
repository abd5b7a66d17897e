#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers every component and record type of the game with the data layer, so scene files can name them.
void RegisterGameTypes(Engine::TypeRegistry& registry);
