/*
 * Checks how an AudioSource keeps time and which voices it reports, first by asking for the voices
 * directly and then through an AudioSystem with a recording backend. Playback advances with the
 * game time of world.Tick, so the tests count frames of 1/60 s and look just before and just after
 * a clip should end. A voice carries the clip, position, gain, pan and paused flag that a backend
 * is handed. Volumes go through the mixer shared by the whole process, which the fixture resets
 * after each test.
 */
#include "AudioTestFolder.h"
#include "support/TestWorld.h"

#include "audio/AudioBackend.h"
#include "audio/AudioClip.h"
#include "audio/AudioListener.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/World.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr double AUDIO_FRAME = 1.0 / 60.0;
// Positions are compared to what the frames add up to; a little slack for the sums of sixtieths.
constexpr float CLOSE = 1e-4f;

// The member order matters. The folder must exist before the clips are written into it, and the
// world must exist before the source is created. Destruction runs in reverse, so the world goes
// while the clips that sources point to are still alive.
class AudioSources : public ::testing::Test {
protected:
    LogCapture log;
    AudioTestFolder folder;
    std::unique_ptr<AudioClip> longClip = folder.Clip("long", 1.2);
    std::unique_ptr<AudioClip> shortClip = folder.Clip("short", 0.5);
    TestWorld world;
    AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();

    void TearDown() override {
        AudioMixer::Main().ClearFloat("Music");
        AudioMixer::Main().ClearFloat("Sounds");
        AudioMixer::Main().SetMono(false);
    }

    void Tick(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Tick(AUDIO_FRAME);
    }

    // Gathers the voices through a static call rather than from one source, so the counts in the
    // tests rely on Speaker being the one that sounds.
    static std::vector<AudioVoice> Voices(const Transform* listener = nullptr) {
        std::vector<AudioVoice> voices;
        AudioSource::CollectVoices(voices, listener);
        return voices;
    }
};

TEST_F(AudioSources, AClipPlaysForItsLengthOfGameTime) {
    source.SetClip(longClip.get());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Tick(36);
    EXPECT_NEAR(source.time(), 0.6f, CLOSE);
    // The 1.2 s clip ends at frame 72. The checks at frames 71 and 73 avoid that exact frame,
    // where rounding could decide either way.
    Tick(35); // 1.183 s
    EXPECT_TRUE(source.isPlaying());
    Tick(2); // 1.217 s
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSources, ATimeScaleOfZeroHoldsTheClipAndItsOneShots) {
    source.SetClip(longClip.get());
    source.Play();
    source.PlayOneShot(shortClip.get());
    Tick(12);
    Time::SetTimeScale(0.0f);
    // Ten seconds of real frames, far longer than either clip, so any leak of unscaled time would
    // end both.
    Tick(600);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, CLOSE);
    const std::vector<AudioVoice> held = Voices();
    ASSERT_EQ(held.size(), 2u);
    // Held voices stay in the list marked as paused; they are not dropped, so they can go on from
    // the same place.
    EXPECT_TRUE(held[0].Paused && held[1].Paused);

    Time::SetTimeScale(1.0f);
    Tick(17); // 0.483 s of play: the one-shot has a moment left
    EXPECT_EQ(Voices().size(), 2u);
    EXPECT_FALSE(Voices()[0].Paused);
    // The one-shot has now had 31 frames, or 0.517 s, and is past its 0.5 s end, while the clip
    // runs on.
    Tick(2);
    EXPECT_EQ(Voices().size(), 1u);
    Tick(42); // 1.217 s
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSources, OneShotsOverlapAndLeaveTheClipAlone) {
    source.SetClip(longClip.get());
    source.PlayOneShot(shortClip.get());
    Tick(12);
    source.PlayOneShot(shortClip.get(), 0.5f);
    EXPECT_EQ(source.clip(), longClip.get());
    std::vector<AudioVoice> voices = Voices();
    ASSERT_EQ(voices.size(), 2u);
    // Two plays of the same clip are told apart by their ids.
    EXPECT_NE(voices[0].Id, voices[1].Id);
    EXPECT_EQ(voices[0].Clip, shortClip.get());
    EXPECT_NEAR(voices[0].Position, 0.2, CLOSE);
    EXPECT_NEAR(voices[1].Position, 0.0, CLOSE);
    // The second argument of PlayOneShot scales the volume of that one play; the source's own
    // volume is still 1.
    EXPECT_FLOAT_EQ(voices[1].Gain, 0.5f);

    // Playing the clip neither cuts the one-shots short nor is cut by them.
    source.Play();
    EXPECT_EQ(Voices().size(), 3u);
    source.Stop();
    source.PlayOneShot(shortClip.get());
    // isPlaying counts one-shots as well: the clip was stopped, but the one-shot is 0.333 s into
    // its 0.5 s.
    Tick(20);
    EXPECT_TRUE(source.isPlaying());
    Tick(12); // 0.533 s after the last one-shot began
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clip(), longClip.get());
}

TEST_F(AudioSources, ALoopingClipPlaysOnAndFinishesItsPassWhenLoopingEnds) {
    source.SetClip(shortClip.get());
    source.SetLoop(true);
    source.Play();
    // Looping keeps one voice with one id; its position wraps instead of a new voice starting for
    // each pass.
    const std::uint64_t firstVoice = Voices().at(0).Id;
    Tick(100); // 1.667 s: the fourth pass, 0.167 s in
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 1.0f / 6.0f, CLOSE);
    const AudioVoice looping = Voices().at(0);
    EXPECT_TRUE(looping.Loop);
    EXPECT_EQ(looping.Id, firstVoice);
    EXPECT_NEAR(looping.Position, 1.0 / 6.0, CLOSE);

    // The 1.667 s played so far must be folded into the current pass. Measured against the 0.5 s
    // length as a whole, they would end the clip at once.
    source.SetLoop(false);
    EXPECT_NEAR(source.time(), 1.0f / 6.0f, CLOSE);
    // The pass was 10 frames in, so 19 more make 29 and the next two make 31, on either side of
    // its end at frame 30.
    Tick(19); // 0.483 s into the pass
    EXPECT_TRUE(source.isPlaying());
    Tick(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSources, PlayRestartsStopSilencesAndTimeSeeks) {
    source.SetClip(longClip.get());
    source.Play();
    Tick(30);
    const std::uint64_t before = Voices().at(0).Id;
    // Play on a playing source starts over from zero under a new id, which tells the restart apart
    // from the same voice going on.
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_NE(Voices().at(0).Id, before);

    source.SetTime(1.0f);
    Tick(6);
    EXPECT_NEAR(source.time(), 1.1f, CLOSE);
    // 1.1 s and seven frames make 1.217 s, just past the end.
    Tick(7);
    EXPECT_FALSE(source.isPlaying());

    // A time set while stopped is where the next Play starts.
    source.SetTime(0.9f);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_NEAR(Voices().at(0).Position, 0.9, CLOSE);
    // 0.9 s and 17 frames make 1.183 s, just short of the end at 1.2 s.
    Tick(17);
    EXPECT_TRUE(source.isPlaying());
    source.PlayOneShot(shortClip.get());
    // Stop ends the one-shot along with the clip and rewinds the time to zero.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSources, PitchChangesHowLongAClipPlays) {
    struct Row {
        float pitch;
        int lastPlayingFrame;
    };
    source.SetClip(longClip.get());
    // At pitch 2 the 1.2 s clip lasts 0.6 s, or 36 frames; at 0.5 it lasts 2.4 s, or 144 frames.
    // Each row names the frame before that end, and two more ticks go past it.
    for (const Row& row : {Row{2.0f, 35}, Row{0.5f, 143}}) {
        SCOPED_TRACE(row.pitch);
        source.SetPitch(row.pitch);
        source.Play();
        Tick(row.lastPlayingFrame);
        EXPECT_TRUE(source.isPlaying());
        Tick(2);
        EXPECT_FALSE(source.isPlaying());
    }
    // Changing speed part-way keeps the place reached so far.
    source.SetPitch(1.0f);
    source.Play();
    Tick(30);
    source.SetPitch(2.0f);
    // Half a second at normal speed plus 0.1 s at double speed gives 0.5 + 0.2 = 0.7.
    Tick(6);
    EXPECT_NEAR(source.time(), 0.7f, CLOSE);
    // A pitch of zero holds the place and leaves the voice in the list as paused, like a time
    // scale of zero.
    source.SetPitch(0.0f);
    Tick(60);
    EXPECT_NEAR(source.time(), 0.7f, CLOSE);
    EXPECT_TRUE(Voices().at(0).Paused);
}

TEST_F(AudioSources, EnablingPlaysOnAwakeAndDisablingStops) {
    GameObject& radioObject = GameObject::Create("Radio");
    // The object is inactive while the source is added, so the clip can be set before the first
    // enabling starts it.
    radioObject.SetActive(false);
    AudioSource& radio = radioObject.AddComponent<AudioSource>();
    radio.SetClip(longClip.get());
    EXPECT_FALSE(radio.isPlaying());
    radioObject.SetActive(true);
    EXPECT_TRUE(radio.isPlaying());
    Tick(30);
    radioObject.SetActive(false);
    EXPECT_FALSE(radio.isPlaying());
    // Enabling again starts the clip from its beginning, not from the 0.5 s it had reached.
    radioObject.SetActive(true);
    EXPECT_FLOAT_EQ(radio.time(), 0.0f);

    radio.SetEnabled(false);
    EXPECT_FALSE(radio.isPlaying());
    // On a disabled source both calls play nothing and leave a warning that names the object.
    radio.Play();
    radio.PlayOneShot(shortClip.get());
    EXPECT_FALSE(radio.isPlaying());
    EXPECT_TRUE(log.HasWarning("AudioSource.Play on 'Radio'"));
    EXPECT_TRUE(log.HasWarning("AudioSource.PlayOneShot on 'Radio'"));

    // Without a clip there is nothing to play, and no clip in a one-shot is a mistake worth a word.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(log.HasWarning("AudioSource.PlayOneShot on 'Speaker' was given no clip"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AudioSources, VoicesCarryVolumeMixerGroupFallOffAndPan) {
    Transform& ears = GameObject::Create("Ears").transform();
    AudioMixer::Main().SetFloat("Sounds", -6.0206f); // half
    source.SetVolume(0.5f);
    source.SetOutputAudioMixerGroup("Sounds");
    source.SetSpatialBlend(1.0f);
    source.SetMinDistance(1.0f);
    source.SetMaxDistance(100.0f);
    // The fall-off is the minimum distance over the actual one: 1 / 4 = 0.25.
    source.transform().SetPosition({-4.0f, 0.0f, 0.0f}); // a quarter of the volume, all on the left
    source.SetClip(longClip.get());
    source.Play();
    source.PlayOneShot(shortClip.get(), 0.5f);

    const std::vector<AudioVoice> voices = Voices(&ears);
    ASSERT_EQ(voices.size(), 2u);
    // Source volume, group gain and fall-off multiply to 0.0625; the one-shot's own scale halves
    // that to 0.03125.
    EXPECT_NEAR(voices[0].Gain, 0.5f * 0.5f * 0.25f, 1e-5f);
    EXPECT_NEAR(voices[0].Pan, -1.0f, 1e-5f);
    EXPECT_NEAR(voices[1].Gain, 0.5f * 0.5f * 0.25f * 0.5f, 1e-5f);

    AudioMixer::Main().SetFloat("Sounds", AudioMixer::SILENT_DECIBELS);
    // A silenced voice is still listed, with a gain of exactly zero.
    EXPECT_EQ(Voices(&ears)[0].Gain, 0.0f);
    // The music group is not this source's.
    AudioMixer::Main().SetFloat("Sounds", 0.0f);
    AudioMixer::Main().SetFloat("Music", AudioMixer::SILENT_DECIBELS);
    EXPECT_NEAR(Voices(&ears)[0].Gain, 0.5f * 0.25f, 1e-5f);
}

TEST_F(AudioSources, AnUnknownMixerGroupIsReportedAndPlaysThroughMaster) {
    source.SetOutputAudioMixerGroup("Whispers");
    EXPECT_TRUE(log.HasError("AudioSource on 'Speaker': the mixer has no group 'Whispers'"));
    // Silencing Music shows that the fallback really is Master: the gain below stays at 1.
    AudioMixer::Main().SetFloat("Music", AudioMixer::SILENT_DECIBELS);
    source.SetClip(shortClip.get());
    source.Play();
    EXPECT_FLOAT_EQ(Voices().at(0).Gain, 1.0f);
}

// Lives outside the backend, which the audio system owns and destroys, and must outlive it because
// the backend writes through a reference.
struct Recorded {
    std::vector<std::vector<AudioVoice>> frames;
    int stops = 0;
};

/// Keeps every frame's voices where the test can read them after the system is gone.
class RecordingBackend final : public AudioBackend {
public:
    explicit RecordingBackend(Recorded& out) : _out(out) {}
    std::string name() const override { return "recording"; }
    void Submit(const std::vector<AudioVoice>& voices) override { _out.frames.push_back(voices); }
    void StopAll() override { ++_out.stops; }

private:
    Recorded& _out;
};

TEST_F(AudioSources, TheAudioSystemHandsTheBackendWhatSoundsEachFrameAsTheListenerHearsIt) {
    Recorded backend;
    {
        world.Install(std::make_unique<AudioSystem>(std::make_unique<RecordingBackend>(backend)));
        GameObject& camera = GameObject::Create("Camera");
        AudioListener& listener = camera.AddComponent<AudioListener>();
        source.SetSpatialBlend(1.0f);
        source.transform().SetPosition({0.5f, 0.0f, 0.0f});
        source.SetClip(longClip.get());
        source.Play();
        Tick(1);
        // One tick hands the backend exactly one list of voices.
        ASSERT_EQ(backend.frames.size(), 1u);
        ASSERT_EQ(backend.frames[0].size(), 1u);
        EXPECT_EQ(backend.frames[0][0].Clip, longClip.get());
        EXPECT_NEAR(backend.frames[0][0].Pan, 1.0f, 1e-5f);

        // The listener switched off: heard as 2-D.
        listener.SetEnabled(false);
        Tick(1);
        EXPECT_NEAR(backend.frames.back().at(0).Pan, 0.0f, 1e-5f);

        // A destroyed source is let go once it is gone, at the end of its frame.
        world.Destroy(source.gameObject());
        Tick(1);
        EXPECT_EQ(backend.frames.back().size(), 1u);
        Tick(1);
        EXPECT_TRUE(backend.frames.back().empty());
        // Uninstalling the system must stop the backend's sound; the single stop counted below
        // also shows that no earlier frame called for it.
        world.Uninstall<AudioSystem>();
    }
    EXPECT_EQ(backend.stops, 1);
}

TEST_F(AudioSources, InMonoASoundToOneSideReachesBothEarsAndStillFallsOffWithDistance) {
    Recorded backend;
    world.Install(std::make_unique<AudioSystem>(std::make_unique<RecordingBackend>(backend)));
    GameObject::Create("Camera").AddComponent<AudioListener>();
    source.SetSpatialBlend(1.0f);
    source.SetMinDistance(1.0f);
    source.SetMaxDistance(100.0f);
    source.transform().SetPosition({-4.0f, 0.0f, 0.0f});
    source.SetClip(longClip.get());
    source.Play();
    Tick(1);
    // A copy, since the next tick adds to the recorded frames and could move the element.
    const AudioVoice stereo = backend.frames.back().at(0);
    EXPECT_NEAR(stereo.Pan, -1.0f, 1e-5f);

    AudioMixer::Main().SetMono(true);
    Tick(1);
    EXPECT_EQ(backend.frames.back().at(0).Pan, 0.0f);
    // Mono takes away the pan but not the distance: the gain keeps its fall-off of a quarter.
    EXPECT_FLOAT_EQ(backend.frames.back().at(0).Gain, stereo.Gain);
    // The system has to go before the local record does, since the world outlives this test body
    // and the backend still refers to the record.
    world.Uninstall<AudioSystem>();
}

} // namespace
