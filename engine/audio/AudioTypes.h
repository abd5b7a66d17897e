#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the audio types (AudioClip, AudioSource, AudioListener) under their class names, so that data files
/// can use them, and the AssetDatabase loader that reads clips from WAV and Ogg Vorbis files.
void RegisterAudioTypes(TypeRegistry& registry);

} // namespace Engine
