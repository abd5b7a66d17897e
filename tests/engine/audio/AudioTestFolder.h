#pragma once

#include "audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

/// A temporary folder for the audio tests, removed with the object, and small WAV files written into it.
class AudioTestFolder {
public:
    struct Wave {
        int Frequency = 22050;
        int Channels = 1;
        int Bits = 16;
        /// 1: integer PCM, 3: float.
        int FormatTag = 1;
        /// A LIST chunk of odd size before the data, as some editors write.
        bool ExtraChunkFirst = false;
        /// The data chunk claims this many more frames than the file holds (a cut-off download).
        std::int64_t MissingFrames = 0;
    };

    AudioTestFolder();
    ~AudioTestFolder();
    AudioTestFolder(const AudioTestFolder&) = delete;
    AudioTestFolder& operator=(const AudioTestFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

    /// The bytes of a WAV file holding `frames` sample frames of a quiet tone.
    static std::string WaveBytes(const Wave& format, std::int64_t frames);
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
    /// A mono 22050 Hz clip `seconds` long, written here and loaded (not through the asset database).
    std::unique_ptr<Engine::AudioClip> Clip(const std::string& name, double seconds) const;

private:
    std::filesystem::path _path;
};
