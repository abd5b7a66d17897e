/*
 * Answers template requests by passing the path unchanged to the engine's resource loader, keeping
 * no cache of its own.
 */
#include "Infrastructure/Services/AssetProvider.h"

#include "data/Resources.h"

namespace Infrastructure::Services {

const Engine::Template* AssetProvider::LoadResourse(const std::string& resourcePath) {
    return Engine::Resources::Load(resourcePath);
}

} // namespace Infrastructure::Services
