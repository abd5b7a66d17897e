/*
 * Keeps a set of mixer channels matched to the voice list given on each Submit. A voice id ties a
 * voice to its channel: known ids are updated, vanished ids release their channel, and new ids are
 * decoded, resampled if needed and started. The position in _channels is the mixer's channel
 * number, and voiceId 0 marks a free one. Decoded clips are cached by instance id, and channels
 * may point into their buffers, so channels are released before the clips they use.
 */
#include "audio/SdlMixerBackend.h"

#include "audio/AlsaMessages.h"
#include "audio/AudioClip.h"
#include "core/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Engine {

namespace {

constexpr const char* FALLBACK_DRIVER = "dummy";
constexpr int CENTRED = 255;
// A sound handed over a frame or two after it began (played from an end-of-frame routine) still starts from its
// first sample: its attack matters more than a few milliseconds of timing.
constexpr double START_SLACK_SECONDS = 0.05;

int PitchKey(float pitch) {
    return static_cast<int>(std::lround(pitch * 100.0f));
}

// Scales a gain to the mixer's 0..128 range, so 0.5 gives 64; gains outside 0..1 are clamped
// first.
int MixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

SdlMixerBackend::SdlMixerBackend() : SdlMixerBackend(Settings{}) {}

SdlMixerBackend::SdlMixerBackend(Settings settings) : _settings(std::move(settings)) {
    _open = Open(_settings.Driver);
}

SdlMixerBackend::~SdlMixerBackend() {
    // Teardown runs in reverse order of use: channels stop and free their tails, then the clip
    // buffers those tails point into are freed, and only then does the mixer close.
    if (_open) {
        StopAll();
        for (auto& [id, decoded] : _clips)
            FreeClip(decoded);
        _clips.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // SDL hints are process-wide, so an override left behind would also steer later audio
    // initialisation.
    if (_setDriverHint)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

std::string SdlMixerBackend::name() const {
    if (!_open)
        return "closed";
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "unknown";
}

int SdlMixerBackend::soundingChannels() const {
    return _open ? Mix_Playing(-1) : 0;
}

bool SdlMixerBackend::Open(const std::string& driver) {
    AlsaMessages::Silence();
    if (!driver.empty()) {
        // Override priority makes this choice win over an SDL_AUDIODRIVER environment variable.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        _setDriverHint = true;
    }
    if (TryOpen())
        return true;
    // No sound card (a server, a container): the dummy driver keeps the mixer and its channels working silently.
    Debug::LogWarning(fmt::format("No audio device ({}); sound is off", SDL_GetError()));
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, FALLBACK_DRIVER, SDL_HINT_OVERRIDE);
    _setDriverHint = true;
    if (TryOpen())
        return true;
    Debug::LogError(fmt::format("The audio mixer cannot be opened even without a device: {}", SDL_GetError()));
    return false;
}

bool SdlMixerBackend::TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(_settings.Frequency, MIX_DEFAULT_FORMAT, 2, _settings.BufferFrames) != 0) {
        // The subsystem must be shut down again: SDL picks its driver while initialising audio, so
        // Open's second attempt would otherwise not pick up the changed hint.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    // Offsets and resampling use the format the mixer reports, not the one requested. For 16-bit
    // stereo a frame is 2 * 2 = 4 bytes.
    Mix_QuerySpec(&_deviceFrequency, &format, &_deviceChannels);
    _deviceIs16Bit = format == AUDIO_S16SYS;
    _deviceFrameBytes = _deviceChannels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    const int channels = std::clamp(_settings.Channels, 1, MAX_CHANNELS);
    // The table takes its size from the count the mixer returns, so each index is a real channel.
    _channels.assign(static_cast<std::size_t>(Mix_AllocateChannels(channels)), Channel{});
    return true;
}

// Works in two passes over a map of wanted ids. The first settles the occupied channels and
// removes their voices from the map; what remains is new and gets started. A voice without a clip
// is not wanted, so a channel playing under its id is released.
void SdlMixerBackend::Submit(const std::vector<AudioVoice>& voices) {
    if (!_open)
        return;
    std::unordered_map<std::uint64_t, const AudioVoice*> wanted;
    wanted.reserve(voices.size());
    for (const AudioVoice& voice : voices)
        if (voice.Clip)
            wanted[voice.Id] = &voice;

    // First free the channels of voices that are gone, so that new voices find them.
    for (std::size_t i = 0; i < _channels.size(); ++i) {
        Channel& channel = _channels[i];
        if (channel.voiceId == 0)
            continue;
        auto found = wanted.find(channel.voiceId);
        if (found == wanted.end()) {
            ReleaseChannel(static_cast<int>(i));
            continue;
        }
        UpdateChannel(static_cast<int>(i), *found->second);
        wanted.erase(found);
    }
    // Walking the list rather than the map starts voices in the caller's order, which decides who
    // gets the last channels. A voice that finds no channel is not recorded, so it is tried again
    // on the next Submit if still listed.
    for (const AudioVoice& voice : voices)
        if (wanted.count(voice.Id))
            StartVoice(voice);
    ForgetDestroyedClips();
}

void SdlMixerBackend::StopAll() {
    for (std::size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].voiceId != 0)
            ReleaseChannel(static_cast<int>(i));
}

// The channel is halted before its tail is freed, and the reset state puts voiceId back to 0,
// which is what FreeChannel looks for.
void SdlMixerBackend::ReleaseChannel(int channel) {
    Channel& state = _channels[static_cast<std::size_t>(channel)];
    Mix_HaltChannel(channel);
    if (state.tail)
        Mix_FreeChunk(state.tail);
    state = Channel{};
}

// A channel that has finished keeps its voiceId, so Submit still counts the voice as placed and
// does not start it over.
void SdlMixerBackend::UpdateChannel(int channel, const AudioVoice& voice) {
    Channel& state = _channels[static_cast<std::size_t>(channel)];
    // The mixer's clock and the game's drift apart a little; a voice that has ended on the device waits for the
    // game to let it go. A loop that began part-way goes on with the whole clip.
    if (!Mix_Playing(channel)) {
        if (state.loopAfterTail) {
            Mix_FreeChunk(state.tail);
            state.tail = nullptr;
            Mix_PlayChannel(channel, state.loopAfterTail, -1);
            state.loopAfterTail = nullptr;
            state.paused = false;
            // The mixer drops a channel's panning when its sound ends, so the remembered levels no
            // longer hold; -1 matches no real level and forces ApplyPanning to send them again.
            state.left = state.right = -1;
            ApplyMix(channel, voice);
        }
        return;
    }
    ApplyMix(channel, voice);
}

// Finds the chunk and a channel, works out the byte to start from, and plays either the whole
// chunk or a tail of it. A voice that cannot be decoded or finds no channel is dropped for this
// frame.
void SdlMixerBackend::StartVoice(const AudioVoice& voice) {
    DecodedClip* decoded = Decode(*voice.Clip);
    if (!decoded)
        return;
    const int channel = FreeChannel();
    if (channel < 0)
        return;
    Mix_Chunk* whole = ChunkAtPitch(*decoded, voice.Pitch);
    // ChunkAtPitch may fall back to the unaltered chunk; the position must then not be scaled by
    // the pitch.
    const float pitch = whole == decoded->chunk ? 1.0f : voice.Pitch;
    const double position = voice.Position < START_SLACK_SECONDS ? 0.0 : voice.Position;
    // A faster copy is shorter, so the position shrinks with the pitch. At 44100 Hz in 16-bit
    // stereo, 1 second into a clip at pitch 2 is frame 22050, or byte 88200. Rounding down to
    // whole frames keeps the samples of left and right in step.
    const double frames = position / std::max(pitch, 1e-3f) * _deviceFrequency;
    const Uint32 offset = static_cast<Uint32>(std::min<double>(std::floor(frames) * _deviceFrameBytes, whole->alen));

    // Taken only after FreeChannel, which may resize _channels and so invalidate earlier
    // references.
    Channel& state = _channels[static_cast<std::size_t>(channel)];
    state.voiceId = voice.Id;
    state.clipId = voice.Clip->GetInstanceID();
    if (offset >= whole->alen)
        return; // already past its end: holds the channel silently until the game lets it go
    Mix_Chunk* first = whole;
    if (offset > 0) {
        // The tail shares the whole chunk's samples instead of copying them, so it must not be
        // played after that chunk is freed.
        state.tail = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
        first = state.tail;
        state.loopAfterTail = voice.Loop ? whole : nullptr;
    }
    // Volume and balance are set before the sound starts: the device mixes on its own thread, and its first buffer
    // must not be mixed at the channel's old level or in both ears.
    state.volume = MixerVolume(voice.Gain);
    Mix_Volume(channel, state.volume);
    state.left = state.right = -1;
    ApplyPanning(channel, voice);
    // A tail plays once even for a looping voice, since repeating it would skip the clip's
    // beginning; UpdateChannel then starts the whole clip looping.
    Mix_PlayChannel(channel, first, voice.Loop && !state.tail ? -1 : 0);
    // Playing a chunk resumes a paused channel.
    state.paused = false;
    ApplyMix(channel, voice);
}

// Returns the lowest free channel, or doubles the table when all are taken: with 32 in use it asks
// for 64 and returns index 32. Growth stops at MAX_CHANNELS, after which the result is -1 and the
// warning is logged once.
int SdlMixerBackend::FreeChannel() {
    for (std::size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].voiceId == 0)
            return static_cast<int>(i);
    const int count = static_cast<int>(_channels.size());
    if (count >= MAX_CHANNELS) {
        if (!_reportedFullChannels)
            Debug::LogWarning(fmt::format("More than {} sounds at once; the newest are not heard", MAX_CHANNELS));
        _reportedFullChannels = true;
        return -1;
    }
    const int grown = Mix_AllocateChannels(std::min(count * 2, MAX_CHANNELS));
    _channels.resize(static_cast<std::size_t>(std::max(grown, count)));
    return grown > count ? count : -1;
}

// Compares with what was last sent to the channel, so an unchanged voice costs no mixer calls.
void SdlMixerBackend::ApplyMix(int channel, const AudioVoice& voice) {
    Channel& state = _channels[static_cast<std::size_t>(channel)];
    const int volume = MixerVolume(voice.Gain);
    if (volume != state.volume) {
        Mix_Volume(channel, volume);
        state.volume = volume;
    }
    ApplyPanning(channel, voice);
    if (voice.Paused != state.paused) {
        if (voice.Paused)
            Mix_Pause(channel);
        else
            Mix_Resume(channel);
        state.paused = voice.Paused;
    }
}

void SdlMixerBackend::ApplyPanning(int channel, const AudioVoice& voice) {
    Channel& state = _channels[static_cast<std::size_t>(channel)];
    // Balance: the far ear fades as the sound moves to the other side; centred, both are at full level.
    const float pan = std::clamp(voice.Pan, -1.0f, 1.0f);
    // A pan of 0.5 gives left 128 and right 255: only the far side is reduced, and the near side
    // is never raised above full.
    const int left = static_cast<int>(std::lround(CENTRED * std::min(1.0f, 1.0f - pan)));
    const int right = static_cast<int>(std::lround(CENTRED * std::min(1.0f, 1.0f + pan)));
    if (left != state.left || right != state.right) {
        Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
        state.left = left;
        state.right = right;
    }
}

// Returns the cached clip, or loads it on first use. Failed ids are remembered, so a broken file
// is neither read nor reported again each frame. The returned pointer survives later insertions,
// because unordered_map does not move its elements.
SdlMixerBackend::DecodedClip* SdlMixerBackend::Decode(const AudioClip& clip) {
    const std::uint64_t id = clip.GetInstanceID();
    if (auto found = _clips.find(id); found != _clips.end())
        return &found->second;
    if (_undecodable.count(id))
        return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.filePath().string().c_str());
    if (!chunk) {
        Debug::LogError(fmt::format("Audio clip '{}' cannot be decoded: {}", clip.assetPath(), Mix_GetError()));
        _undecodable.insert(id);
        return nullptr;
    }
    DecodedClip& decoded = _clips[id];
    // A weak reference lets ForgetDestroyedClips notice the asset's end without prolonging it.
    decoded.life = clip.life();
    decoded.chunk = chunk;
    return &decoded;
}

// Returns the original chunk for normal pitch, for a pitch that rounds to zero or below, and where
// resampling is not possible; otherwise a copy made once per pitch key.
Mix_Chunk* SdlMixerBackend::ChunkAtPitch(DecodedClip& decoded, float pitch) {
    const int key = PitchKey(pitch);
    if (key == 100 || key <= 0)
        return decoded.chunk;
    if (!_deviceIs16Bit) {
        if (!_reportedNoPitch)
            Debug::LogWarning("The audio device does not take 16-bit samples; sounds play at their own pitch");
        _reportedNoPitch = true;
        return decoded.chunk;
    }
    if (auto found = decoded.pitched.find(key); found != decoded.pitched.end())
        return found->second.chunk;

    // Linear resampling of the decoded samples: a pitch of 2 plays twice as fast and an octave higher.
    const auto* source = reinterpret_cast<const std::int16_t*>(decoded.chunk->abuf);
    const std::size_t channels = static_cast<std::size_t>(_deviceChannels);
    const std::size_t frames = decoded.chunk->alen / (channels * sizeof(std::int16_t));
    const double step = key / 100.0;
    // The last output frame must not read past the last source frame. Five frames at step 1.5 give
    // floor(4 / 1.5) + 1 = 3, read at 0, 1.5 and 3; the middle one is the average of source frames
    // 1 and 2.
    const std::size_t outFrames = frames > 1 ? static_cast<std::size_t>((frames - 1) / step) + 1 : frames;
    PitchedChunk& pitched = decoded.pitched[key];
    pitched.samples.resize(outFrames * channels);
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double at = frame * step;
        const std::size_t before = std::min(static_cast<std::size_t>(at), frames - 1);
        const std::size_t after = std::min(before + 1, frames - 1);
        const double weight = at - static_cast<double>(before);
        for (std::size_t c = 0; c < channels; ++c) {
            const double value = source[before * channels + c] * (1.0 - weight) + source[after * channels + c] * weight;
            pitched.samples[frame * channels + c] = static_cast<std::int16_t>(std::lround(value));
        }
    }
    // The chunk points straight into the vector, so the samples must not be resized or freed while
    // it exists.
    pitched.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.samples.data()),
                                      static_cast<Uint32>(pitched.samples.size() * sizeof(std::int16_t)));
    return pitched.chunk ? pitched.chunk : decoded.chunk;
}

void SdlMixerBackend::ForgetDestroyedClips() {
    for (auto it = _clips.begin(); it != _clips.end();) {
        const auto life = it->second.life.lock();
        if (life && life->alive) {
            ++it;
            continue;
        }
        // Channels go first because their tails point into the buffers that FreeClip is about to
        // release.
        for (std::size_t i = 0; i < _channels.size(); ++i)
            if (_channels[i].voiceId != 0 && _channels[i].clipId == it->first)
                ReleaseChannel(static_cast<int>(i));
        FreeClip(it->second);
        it = _clips.erase(it);
    }
}

void SdlMixerBackend::FreeClip(DecodedClip& decoded) {
    // The copies point at their own buffers; Mix_FreeChunk halts any channel still playing them.
    for (auto& [key, pitched] : decoded.pitched)
        if (pitched.chunk)
            Mix_FreeChunk(pitched.chunk);
    // Sample buffers are released only after their chunks, when no channel can still be reading
    // them.
    decoded.pitched.clear();
    if (decoded.chunk)
        Mix_FreeChunk(decoded.chunk);
    decoded.chunk = nullptr;
}

} // namespace Engine
