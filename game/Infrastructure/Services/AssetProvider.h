#pragma once

#include "Infrastructure/Services/IAssetProvider.h"

namespace Infrastructure::Services {

/// Loads templates from the game's resources folder.
class AssetProvider final : public IAssetProvider {
public:
    const Engine::Template* LoadResourse(const std::string& resourcePath) override;
};

} // namespace Infrastructure::Services
