#pragma once

#include "audio/AudioRolloffMode.h"
#include "audio/AudioVoice.h"
#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
class Transform;

/// Plays clips from its object's place in the world: its own `clip` (Play, Stop, loop) and any number of
/// overlapping one-shots. What is playing, and how far, runs in game time on every backend: a 1.2 s clip stops
/// being isPlaying 1.2 s of game time after Play (divided by the pitch) unless it loops, and a time scale of 0
/// holds it where it is. The audio system turns the sounding sources into voices once per frame.
/// Disabling the source or deactivating its object stops it; enabling it plays its clip when playOnAwake is set.
class AudioSource final : public Behaviour {
public:
    static constexpr float MAX_PITCH = 3.0f;

    AudioClip* clip() const { return _clip.get(); }
    /// Changing the clip stops the one that was playing (one-shots play on).
    void SetClip(AudioClip* clip);
    /// 0..1
    float volume() const { return _volume; }
    void SetVolume(float volume);
    /// Playback speed, 0..3; 1 plays as recorded, 0 holds.
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
    /// Seconds into the clip: where it is while playing, else where the next Play starts (0 after Stop or the end).
    float time() const;
    void SetTime(float seconds);
    /// The mixer group the source plays through ("Music", "Sounds"); empty is Master.
    const std::string& outputAudioMixerGroup() const { return _outputAudioMixerGroup; }
    void SetOutputAudioMixerGroup(std::string group);

    /// 0 = heard the same everywhere (2-D), 1 = placed in the world (3-D), between: a blend.
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    /// Metres: full volume up to minDistance; the fall-off ends at maxDistance.
    float minDistance() const { return _minDistance; }
    void SetMinDistance(float metres);
    float maxDistance() const { return _maxDistance; }
    void SetMaxDistance(float metres);
    AudioRolloffMode rolloffMode() const { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { _rolloffMode = mode; }

    /// The clip or a one-shot is still sounding.
    bool isPlaying() const;

    /// Starts the clip from `time` (usually its beginning); restarts it when it is already playing. Without a clip
    /// nothing plays. On a disabled source nothing plays and a warning says so.
    void Play();
    /// Plays `clip` once over whatever is playing, at volume × volumeScale; `clip` is left unchanged.
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1.0f); }
    /// Stops the clip and every one-shot.
    void Stop();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AudioSource>& type);

    /// Adds the voices of every sounding source, as heard by `listener` (may be null), and forgets sources that have
    /// fallen silent. Called by the audio system once per frame.
    static void CollectVoices(std::vector<AudioVoice>& voices, const Transform* listener);

private:
    /// Where a clip is: `position` seconds into it at game time `since`, moving at the source's pitch.
    struct Playback {
        double since = 0.0;
        double position = 0.0;
        std::uint64_t voiceId = 0;
    };
    struct OneShot {
        Ref<AudioClip> clip;
        Playback playback;
        float volumeScale = 1.0f;
    };

    double PositionOf(const Playback& playback) const;
    Playback StartAt(double position) const;
    void Reanchor(Playback& playback) const;
    bool ClipSounding() const;
    static bool OneShotSounding(const OneShot& shot, double position);
    bool CanPlay(const char* operation) const;
    void CheckMixerGroup() const;
    void MarkSounding();
    bool AddVoices(std::vector<AudioVoice>& voices, const Transform* listener);

    Ref<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    std::string _outputAudioMixerGroup;
    float _spatialBlend = 0.0f;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;

    bool _playing = false;
    Playback _playback;
    /// Where the next Play starts.
    double _startPosition = 0.0;
    std::vector<OneShot> _oneShots;
    /// In the list of sources the audio system looks at.
    bool _sounding = false;
};

} // namespace Engine
