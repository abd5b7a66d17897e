#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

/// What a sound file holds, read from its headers alone (no decoding), so that clip lengths are known without an
/// audio device: RIFF WAVE (PCM or float) and Ogg Vorbis.
class AudioFileInfo {
public:
    /// Sample frames per second.
    int Frequency = 0;
    int Channels = 0;
    /// Sample frames (one sample per channel each).
    std::int64_t Samples = 0;

    /// Seconds.
    double length() const { return Frequency > 0 ? static_cast<double>(Samples) / Frequency : 0.0; }

    /// Reads the headers of `file`; false with `error` saying what is wrong when it is neither a readable WAVE nor
    /// an Ogg Vorbis file.
    static bool Read(const std::filesystem::path& file, AudioFileInfo& info, std::string& error);

private:
    static bool ReadWave(const std::string& bytes, AudioFileInfo& info, std::string& error);
    static bool ReadOggVorbis(const std::string& bytes, AudioFileInfo& info, std::string& error);
};

} // namespace Engine
