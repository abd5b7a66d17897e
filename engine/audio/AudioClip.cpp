/*
 * Makes a clip from a sound file's headers, without decoding any samples.
 */
#include "audio/AudioClip.h"

#include "audio/AudioFileInfo.h"

namespace Engine {

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, const std::string& assetPath,
                                           std::string& error) {
    AudioFileInfo info;
    if (!AudioFileInfo::Read(file, info, error)) {
        error = "audio clip " + assetPath + ": " + error;
        return nullptr;
    }
    // Created only after the headers were read, so a failed load gives null and an error naming
    // the asset, not a half-filled clip.
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(file.stem().string());
    clip->_length = info.length();
    clip->_samples = info.Samples;
    clip->_frequency = info.Frequency;
    clip->_channels = info.Channels;
    clip->_filePath = file;
    return clip;
}

} // namespace Engine
