#include "AudioTestFolder.h"
#include "support/TestWorld.h"

#include "audio/AudioClip.h"
#include "audio/AudioListener.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "audio/SdlMixerBackend.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using namespace Engine;

namespace {

constexpr double DEVICE_FREQUENCY = 44100.0;

struct Peaks {
    int left = 0;
    int right = 0;
    /// From the first sample that is not silent to the last.
    double audibleSeconds = 0.0;
};

/// Plays through SDL2_mixer's "disk" driver, which writes the mix (stereo, 16-bit) to a file as fast as it can be
/// made, and reads back how loud each ear was.
class DiskAudio : public ::testing::Test {
protected:
    LogCapture log;
    AudioTestFolder folder;
    std::filesystem::path output = folder.path() / "mix.raw";

    void SetUp() override {
        ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    void TearDown() override {
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIODELAY");
        AudioMixer::Main().ClearFloat("Sounds");
    }

    std::unique_ptr<AudioClip> GameClip(const std::string& path) {
        std::string error;
        auto clip = AudioClip::Load(std::filesystem::path(QR_ASSETS_DIR) / path, path, error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }

    /// Opens the disk device, lets `setUp` make and start its sources in a fresh world, hands them over in one frame
    /// and waits until the device has played them out.
    Peaks Record(const std::function<void(World&)>& setUp) {
        TestWorld world;
        {
            auto made = std::make_unique<SdlMixerBackend>(SdlMixerBackend::Settings{"disk"});
            SdlMixerBackend& device = *made;
            EXPECT_TRUE(device.isOpen());
            EXPECT_EQ(device.name(), "disk");
            world.Install(std::make_unique<AudioSystem>(std::move(made)));
            setUp(world);
            world.Tick(1.0 / 60.0);
            // No check that something is sounding yet: the device mixes as fast as it can, and on a busy machine a
            // short sound can be played out before this thread runs again. The recording shows what was played.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (device.soundingChannels() > 0 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Uninstall<AudioSystem>();
        }
        // Closing the device has written out the rest of the mix; before the sounds it is silence.
        std::ifstream in(output, std::ios::binary);
        Peaks peaks;
        std::int16_t frame[2];
        long index = 0;
        long first = -1;
        long last = -1;
        for (; in.read(reinterpret_cast<char*>(frame), sizeof frame); ++index) {
            peaks.left = std::max(peaks.left, std::abs(static_cast<int>(frame[0])));
            peaks.right = std::max(peaks.right, std::abs(static_cast<int>(frame[1])));
            if (frame[0] != 0 || frame[1] != 0) {
                first = first < 0 ? index : first;
                last = index;
            }
        }
        peaks.audibleSeconds = first < 0 ? 0.0 : static_cast<double>(last - first + 1) / DEVICE_FREQUENCY;
        return peaks;
    }
};

TEST_F(DiskAudio, APlayedClipIsHeardInBothEars) {
    auto clip = GameClip("audio/door_open.wav");
    const Peaks peaks = Record([&](World&) {
        AudioSource& door = GameObject::Create("Door").AddComponent<AudioSource>();
        door.PlayOneShot(clip.get());
    });
    EXPECT_GT(peaks.left, 4000);
    EXPECT_GT(peaks.right, 4000);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DiskAudio, OggMusicDecodesAndPlays) {
    auto track = GameClip("audio/music_dangerous.ogg");
    const Peaks peaks = Record([&](World&) {
        AudioSource& music = GameObject::Create("Music").AddComponent<AudioSource>();
        music.SetOutputAudioMixerGroup("Music");
        music.SetClip(track.get());
        music.Play();
    });
    EXPECT_GT(peaks.left, 2000);
    EXPECT_GT(peaks.right, 2000);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DiskAudio, ASoundToTheRightIsHeardOnlyInTheRightEar) {
    auto clip = GameClip("audio/door_close.wav");
    const Peaks peaks = Record([&](World&) {
        GameObject::Create("Camera").AddComponent<AudioListener>();
        GameObject& door = GameObject::Create("Door");
        door.transform().SetPosition({3.0f, 0.0f, 0.0f});
        AudioSource& source = door.AddComponent<AudioSource>();
        source.SetSpatialBlend(1.0f);
        source.SetMinDistance(5.0f);
        source.PlayOneShot(clip.get());
    });
    EXPECT_GT(peaks.right, 4000);
    EXPECT_LT(peaks.left, 50);
}

TEST_F(DiskAudio, PitchAndTimeSetHowFastAndFromWhereAClipIsPlayed) {
    auto clip = GameClip("audio/door_open.wav");
    auto played = [&](float pitch, float from = 0.0f) {
        return Record([&](World&) {
                   AudioSource& door = GameObject::Create("Door").AddComponent<AudioSource>();
                   door.SetPitch(pitch);
                   door.SetClip(clip.get());
                   door.SetTime(from);
                   door.Play();
               })
            .audibleSeconds;
    };
    const double asRecorded = played(1.0f);
    // The creak dies away a little before the file ends.
    EXPECT_NEAR(asRecorded, clip->length(), 0.2);
    EXPECT_NEAR(played(2.0f), asRecorded / 2.0, 0.02);
    EXPECT_NEAR(played(0.5f), asRecorded * 2.0, 0.04);
    // Started half a second in; it is handed over a frame later, by when it has moved on that frame.
    const double rest = asRecorded - 0.5 - 1.0 / 60.0;
    EXPECT_NEAR(played(1.0f, 0.5f), rest, 0.01);
    EXPECT_NEAR(played(2.0f, 0.5f), (asRecorded - 0.5) / 2.0 - 1.0 / 60.0, 0.01);
}

TEST_F(DiskAudio, ASilencedMixerGroupIsSilent) {
    auto clip = GameClip("audio/door_open.wav");
    AudioMixer::Main().SetFloat("Sounds", AudioMixer::SILENT_DECIBELS);
    const Peaks peaks = Record([&](World&) {
        AudioSource& door = GameObject::Create("Door").AddComponent<AudioSource>();
        door.SetOutputAudioMixerGroup("Sounds");
        door.PlayOneShot(clip.get());
    });
    EXPECT_EQ(peaks.left, 0);
    EXPECT_EQ(peaks.right, 0);
}

} // namespace

TEST_F(DiskAudio, WithoutAWorkingDeviceTheMixerRunsOnTheDummyDriver) {
    SdlMixerBackend backend(SdlMixerBackend::Settings{"no-such-driver"});
    EXPECT_TRUE(backend.isOpen());
    EXPECT_EQ(backend.name(), "dummy");
    EXPECT_TRUE(log.HasWarning("No audio device"));
    EXPECT_EQ(log.ErrorCount(), 0);
}
