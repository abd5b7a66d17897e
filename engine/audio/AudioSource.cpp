/*
 * Keeps each playing sound as a start time, a position and a voice id, and works out where it is
 * from game time and pitch whenever asked. Play and PlayOneShot make such a record and enter the
 * source in a process-wide list. CollectVoices walks that list, has AddVoices turn the records
 * into voices, and drops sources with nothing left to play. Stopping only clears records: the
 * backend ends a voice when its id is no longer handed over. A jump in position therefore needs a
 * new id, which StartAt gives.
 */
#include "audio/AudioSource.h"

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "audio/SpatialAudio.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The sources with something playing; the audio system walks only these. Process-wide: they go stale with their
// objects, and one world plays at a time.
std::vector<Ref<AudioSource>>& SoundingSources() {
    static std::vector<Ref<AudioSource>> sources;
    return sources;
}

// One counter for all sources, so no two sounds share an id. It starts at 1, which leaves 0 for a
// Playback that was never started.
std::uint64_t NextVoiceId() {
    static std::uint64_t last = 0;
    return ++last;
}

double Wrapped(double position, double length) {
    return length > 0.0 ? std::fmod(position, length) : 0.0;
}

} // namespace

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip.get())
        return;
    _clip = clip;
    // One-shots hold their own clip and go on; the start position belonged to the old clip and is
    // dropped with it.
    _playing = false;
    _startPosition = 0.0;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    const float clamped = std::clamp(pitch, 0.0f, MAX_PITCH);
    if (clamped == _pitch)
        return;
    // Positions so far were reached at the old speed; carry on from there at the new one.
    Reanchor(_playback);
    for (OneShot& shot : _oneShots)
        Reanchor(shot.playback);
    // Set only after the re-anchoring, because PositionOf multiplies by _pitch. After 2 s at pitch
    // 1 and 1 s at pitch 2 the position is 2 + 2 = 4; without a new anchor all 3 s would count
    // double and give 6.
    _pitch = clamped;
}

void AudioSource::SetLoop(bool loop) {
    if (loop == _loop)
        return;
    // A loop's stored position runs on past the end, so it is wrapped first: 7 s into a 3 s clip
    // becomes 1 s. This has to happen while _loop still has its old value, or ClipSounding would
    // take a loop that is being switched off for a clip that has ended.
    if (ClipSounding())
        _playback = StartAt(Wrapped(PositionOf(_playback), _clip->lengthAsDouble()));
    _loop = loop;
}

float AudioSource::time() const {
    if (!ClipSounding())
        return static_cast<float>(_startPosition);
    const double position = PositionOf(_playback);
    return static_cast<float>(_loop ? Wrapped(position, _clip->lengthAsDouble()) : position);
}

void AudioSource::SetTime(float seconds) {
    double position = std::max(0.0, static_cast<double>(seconds));
    // Stays a microsecond before the end, so that asking for 5 s in a 1.2 s clip gives 1.199999
    // and the position still lies inside the clip. The inner max keeps a clip without length at 0.
    if (_clip)
        position = std::min(position, std::max(0.0, _clip->lengthAsDouble() - 1e-6));
    if (ClipSounding())
        _playback = StartAt(position);
    else
        _startPosition = position;
}

void AudioSource::SetOutputAudioMixerGroup(std::string group) {
    _outputAudioMixerGroup = std::move(group);
    CheckMixerGroup();
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float metres) {
    _minDistance = std::max(0.0f, metres);
}

void AudioSource::SetMaxDistance(float metres) {
    _maxDistance = std::max(0.0f, metres);
}

bool AudioSource::isPlaying() const {
    if (ClipSounding())
        return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [this](const OneShot& shot) { return OneShotSounding(shot, PositionOf(shot.playback)); });
}

void AudioSource::Play() {
    if (!CanPlay("Play") || !_clip)
        return;
    const double start = _startPosition < _clip->lengthAsDouble() ? _startPosition : 0.0;
    // The start position is used up by this Play; the next one begins at 0 unless SetTime is
    // called again.
    _startPosition = 0.0;
    _playing = true;
    _playback = StartAt(start);
    MarkSounding();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning(fmt::format("AudioSource.PlayOneShot on '{}' was given no clip; nothing plays", Path()));
        return;
    }
    if (!CanPlay("PlayOneShot"))
        return;
    // The scale has no upper limit here; AddVoices clamps the final gain.
    _oneShots.push_back({Ref<AudioClip>(clip), StartAt(0.0), std::max(0.0f, volumeScale)});
    MarkSounding();
}

// Leaves the source in the list with _sounding set. The next CollectVoices takes it out, and a
// Play before then goes on using the same entry.
void AudioSource::Stop() {
    _playing = false;
    _startPosition = 0.0;
    _oneShots.clear();
}

void AudioSource::Awake() {
    // Values read from data hold to the same ranges as the setters'.
    _volume = std::clamp(_volume, 0.0f, 1.0f);
    _pitch = std::clamp(_pitch, 0.0f, MAX_PITCH);
    _spatialBlend = std::clamp(_spatialBlend, 0.0f, 1.0f);
    _minDistance = std::max(0.0f, _minDistance);
    _maxDistance = std::max(0.0f, _maxDistance);
    CheckMixerGroup();
}

void AudioSource::OnEnable() {
    // Runs at every enabling, not just the first. OnDisable has called Stop, so the clip then
    // starts from 0 unless SetTime was called in between.
    if (_playOnAwake && _clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Base<Behaviour>()
        .Field("clip", &AudioSource::_clip)
        .Field("volume", &AudioSource::_volume)
        .Field("pitch", &AudioSource::_pitch)
        .Field("loop", &AudioSource::_loop)
        .Field("playOnAwake", &AudioSource::_playOnAwake)
        .Field("outputAudioMixerGroup", &AudioSource::_outputAudioMixerGroup)
        .Field("spatialBlend", &AudioSource::_spatialBlend)
        .Field("minDistance", &AudioSource::_minDistance)
        .Field("maxDistance", &AudioSource::_maxDistance)
        .Field("rolloffMode", &AudioSource::_rolloffMode)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("PlayOneShot", static_cast<void (AudioSource::*)(AudioClip*)>(&AudioSource::PlayOneShot));
}

void AudioSource::CollectVoices(std::vector<AudioVoice>& voices, const Transform* listener) {
    std::vector<Ref<AudioSource>>& sources = SoundingSources();
    // Removes entries while walking: those whose source is gone, and those whose AddVoices reports
    // nothing left to play.
    std::erase_if(sources, [&voices, listener](const Ref<AudioSource>& source) {
        if (!source)
            return true;
        if (source->AddVoices(voices, listener))
            return false;
        // Must change together with the list entry; if it stayed true, MarkSounding would not
        // enter this source again.
        source->_sounding = false;
        return true;
    });
}

// With position 0.5 at game time 10 and pitch 2, the result at time 11 is 2.5. It is not wrapped
// or cut at the clip's end, so callers deal with loops and endings.
double AudioSource::PositionOf(const Playback& playback) const {
    return playback.position + (Time::timeAsDouble() - playback.since) * _pitch;
}

AudioSource::Playback AudioSource::StartAt(double position) const {
    return {Time::timeAsDouble(), position, NextVoiceId()};
}

// The position stays the same but the voice id is new, so the backend starts a new voice there.
void AudioSource::Reanchor(Playback& playback) const {
    playback = StartAt(PositionOf(playback));
}

// _playing alone is not enough: it stays true after the clip has run out, until AddVoices next
// clears it.
bool AudioSource::ClipSounding() const {
    if (!_playing || !_clip || _clip->lengthAsDouble() <= 0.0)
        return false;
    return _loop || PositionOf(_playback) < _clip->lengthAsDouble();
}

bool AudioSource::OneShotSounding(const OneShot& shot, double position) {
    return shot.clip && position < shot.clip->lengthAsDouble();
}

bool AudioSource::CanPlay(const char* operation) const {
    if (isActiveAndEnabled())
        return true;
    Debug::LogWarning(fmt::format("AudioSource.{} on '{}': the source is disabled or its object is inactive, so "
                                  "nothing plays; enable it first",
                                  operation, Path()));
    return false;
}

// Only reports the problem and keeps the name; GroupGain then falls back to Master for it.
void AudioSource::CheckMixerGroup() const {
    if (_outputAudioMixerGroup.empty() || AudioMixer::Main().HasGroup(_outputAudioMixerGroup))
        return;
    Debug::LogError(fmt::format("AudioSource on '{}': the mixer has no group '{}' (it has {}); the source plays "
                                "through {}",
                                Path(), _outputAudioMixerGroup, fmt::join(AudioMixer::Main().GroupNames(), ", "),
                                AudioMixer::MASTER_GROUP));
}

// The flag keeps a source in the list once however often it plays; a second entry would hand over
// its voices twice.
void AudioSource::MarkSounding() {
    if (_sounding)
        return;
    _sounding = true;
    SoundingSources().emplace_back(this);
}

bool AudioSource::AddVoices(std::vector<AudioVoice>& voices, const Transform* listener) {
    const SpatialAudio::Mix mix = SpatialAudio::Evaluate(transform().position(), _spatialBlend, _minDistance,
                                                         _maxDistance, _rolloffMode, listener);
    const float gain = _volume * AudioMixer::Main().GroupGain(_outputAudioMixerGroup) * mix.Gain;
    // Paused voices are still handed over, since leaving one out would stop it.
    const bool paused = Time::timeScale() <= 0.0f || _pitch <= 0.0f;
    // The gain is clamped after the one-shot's scale is applied: with the other gains at 1, volume
    // 0.5 and scale 3 make 1.5, which is cut to 1.
    auto voiceOf = [&](const AudioClip& clip, const Playback& playback, double position, bool loop, float scale) {
        return AudioVoice{.Id = playback.voiceId,
                          .Clip = &clip,
                          .Position = position,
                          .Loop = loop,
                          .Gain = std::clamp(gain * scale, 0.0f, 1.0f),
                          .Pan = mix.Pan,
                          .Pitch = _pitch,
                          .Paused = paused};
    };

    if (ClipSounding()) {
        const double length = _clip->lengthAsDouble();
        const double position = PositionOf(_playback);
        voices.push_back(voiceOf(*_clip, _playback, _loop ? Wrapped(position, length) : position, _loop, 1.0f));
    } else {
        // Reached when the clip has run out, was stopped or is gone.
        _playing = false;
    }
    // Must come before the loop below, which dereferences each shot's clip: this drops the shots
    // whose clip is gone along with those that have ended.
    std::erase_if(_oneShots, [this](const OneShot& shot) { return !OneShotSounding(shot, PositionOf(shot.playback)); });
    for (const OneShot& shot : _oneShots)
        voices.push_back(voiceOf(*shot.clip, shot.playback, PositionOf(shot.playback), false, shot.volumeScale));
    // False makes CollectVoices drop the source from its list.
    return _playing || !_oneShots.empty();
}

} // namespace Engine
