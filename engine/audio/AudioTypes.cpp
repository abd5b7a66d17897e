#include "audio/AudioTypes.h"

#include "audio/AudioClip.h"
#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "data/AssetDatabase.h"
#include "data/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioClip>("AudioClip");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
    AssetDatabase::RegisterLoader(
        typeid(AudioClip),
        [](const std::filesystem::path& file, const std::string& assetPath,
           std::string& error) -> std::unique_ptr<Asset> { return AudioClip::Load(file, assetPath, error); });
}

} // namespace Engine
