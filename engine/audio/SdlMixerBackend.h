#pragma once

#include "audio/AudioBackend.h"
#include "core/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;

namespace Engine {

/// Plays voices through SDL2_mixer: one mixer channel per voice, its volume the voice's gain and its stereo
/// balance the voice's pan. Mixing runs on SDL's audio thread; this class only issues commands, on the main thread,
/// when Submit is called. Clips are decoded on first play (to the device's format) and kept until their asset is
/// destroyed. One backend may be open at a time.
class SdlMixerBackend final : public AudioBackend {
public:
    struct Settings {
        /// An SDL audio driver to use ("disk" writes the mix to the file named by SDL_DISKAUDIOFILE); empty: SDL's
        /// choice. When it cannot be opened, the "dummy" driver (no sound) is used instead.
        std::string Driver;
        /// Sample frames per second of the device.
        int Frequency = 44100;
        /// Sample frames per mixing buffer (smaller: lower latency, more work).
        int BufferFrames = 1024;
        /// Mixer channels allocated at first; more are added (up to MAX_CHANNELS) when that many voices sound.
        int Channels = 32;
    };
    static constexpr int MAX_CHANNELS = 256;

    SdlMixerBackend();
    explicit SdlMixerBackend(Settings settings);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    /// The device is open (possibly the dummy driver); when false, Submit does nothing.
    bool isOpen() const { return _open; }
    /// The driver in use ("pulseaudio", "alsa", "disk", "dummy"), or "closed".
    std::string name() const override;
    /// Mixer channels still sounding on the device (paused ones included); the device may lag the game a little.
    int soundingChannels() const;
    void Submit(const std::vector<AudioVoice>& voices) override;
    void StopAll() override;

private:
    struct PitchedChunk {
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    struct DecodedClip {
        std::weak_ptr<ObjectLife> life;
        Mix_Chunk* chunk = nullptr;
        /// Resampled copies by pitch in hundredths.
        std::map<int, PitchedChunk> pitched;
    };
    struct Channel {
        std::uint64_t voiceId = 0;
        std::uint64_t clipId = 0;
        /// The tail of a clip, for a voice that starts past the beginning; freed with the channel.
        Mix_Chunk* tail = nullptr;
        /// The whole clip, looped once the tail has played.
        Mix_Chunk* loopAfterTail = nullptr;
        bool paused = false;
        int volume = -1;
        int left = -1;
        int right = -1;
    };

    bool Open(const std::string& driver);
    bool TryOpen();
    void ReleaseChannel(int channel);
    void UpdateChannel(int channel, const AudioVoice& voice);
    void StartVoice(const AudioVoice& voice);
    int FreeChannel();
    void ApplyMix(int channel, const AudioVoice& voice);
    void ApplyPanning(int channel, const AudioVoice& voice);
    DecodedClip* Decode(const AudioClip& clip);
    Mix_Chunk* ChunkAtPitch(DecodedClip& decoded, float pitch);
    void ForgetDestroyedClips();
    void FreeClip(DecodedClip& decoded);

    Settings _settings;
    bool _open = false;
    bool _setDriverHint = false;
    int _deviceFrequency = 0;
    int _deviceChannels = 0;
    int _deviceFrameBytes = 0;
    bool _deviceIs16Bit = false;
    std::vector<Channel> _channels;
    std::unordered_map<std::uint64_t, DecodedClip> _clips;
    /// Clips that failed to decode, by instance id: reported once.
    std::unordered_set<std::uint64_t> _undecodable;
    bool _reportedFullChannels = false;
    bool _reportedNoPitch = false;
};

} // namespace Engine
