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
    // A sound that cannot be read is silence: a clip of no length, which never sounds and is never decoded.
    AssetDatabase::RegisterLoader(
        typeid(AudioClip),
        [](const std::filesystem::path& file, const std::string& assetPath,
           std::string& error) -> std::unique_ptr<Asset> { return AudioClip::Load(file, assetPath, error); },
        []() -> std::unique_ptr<Asset> { return std::make_unique<AudioClip>(); });
}

} // namespace Engine
