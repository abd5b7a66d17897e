#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the localisation components (LocalizeStringEvent) under their class names, for scene files.
void RegisterLocalizationTypes(TypeRegistry& registry);

} // namespace Engine
