#pragma once

#include "data/Asset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

/// A sound file under assets/ (WAV or Ogg Vorbis), loaded through the AssetDatabase by its path
/// ("audio/door_open.wav"). Its length is read from the file's headers, so it is the same with or without an audio
/// device; the samples are decoded by the audio backend when the clip is first played. Owned by the AssetDatabase:
/// pointers stay valid until AssetDatabase::Clear.
class AudioClip final : public Asset {
public:
    AudioClip() = default;

    /// Seconds.
    float length() const { return static_cast<float>(_length); }
    double lengthAsDouble() const { return _length; }
    /// Sample frames in the file.
    std::int64_t samples() const { return _samples; }
    /// Sample frames per second of the file.
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    /// The file the clip was read from, for the backend's decoder.
    const std::filesystem::path& filePath() const { return _filePath; }

    /// The asset loader: reads the headers of `file`; null with `error` set when it is not a WAV or Ogg Vorbis
    /// file. The clip's name is the file name without its extension ("door_open").
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& file, const std::string& assetPath,
                                           std::string& error);

private:
    double _length = 0.0;
    std::int64_t _samples = 0;
    int _frequency = 0;
    int _channels = 0;
    std::filesystem::path _filePath;
};

} // namespace Engine
