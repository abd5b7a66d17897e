/*
 * Checks how sound files become clips, and what happens when they cannot. Two ways in are used:
 * the fixture's Load() calls AudioClip::Load directly, where a bad file gives null and an error
 * text, while the asset database answers the same failure with a silent clip and a warning. The
 * game's own files serve as real input, and AudioTestFolder writes the small or damaged ones.
 */
#include "AudioTestFolder.h"

#include "audio/AudioClip.h"
#include "audio/AudioTypes.h"
#include "data/AssetDatabase.h"
#include "data/TypeRegistry.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace Engine;

namespace {

class AudioClips : public ::testing::Test {
protected:
    TestWorld world;
    LogCapture log;
    AudioTestFolder folder;

    void SetUp() override { RegisterAudioTypes(TypeRegistry::Instance()); }
    void TearDown() override { AssetDatabase::Clear(); }

    // The file lies in the temporary folder, while the clip is told a path under audio/ made from
    // the file's name, the part the error checks look for.
    std::unique_ptr<AudioClip> Load(const std::filesystem::path& file, std::string& error) {
        return AudioClip::Load(file, "audio/" + file.filename().string(), error);
    }
};

// What a file among the game's assets is expected to hold; replacing such a file means updating
// its row.
struct CommittedClip {
    const char* path;
    const char* name;
    double seconds;
    int frequency;
};

TEST_F(AudioClips, TheGamesClipsLoadByPathWithTheirLengths) {
    AssetDatabase::SetRoot(QR_ASSETS_DIR);
    const CommittedClip clips[] = {
        {"audio/footstep_1.wav", "footstep_1", 0.32, 22050},
        {"audio/door_open.wav", "door_open", 1.5, 22050},
        {"audio/ui_click.wav", "ui_click", 0.06, 22050},
        {"audio/music_menu.ogg", "music_menu", 12.0, 16000},
        {"audio/music_calm.ogg", "music_calm", 10.0, 16000},
        {"audio/music_dangerous.ogg", "music_dangerous", 9.6, 16000},
    };
    for (const CommittedClip& expected : clips) {
        SCOPED_TRACE(expected.path);
        AudioClip* clip = AssetDatabase::Load<AudioClip>(expected.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), expected.name);
        EXPECT_NEAR(clip->length(), expected.seconds, 1e-3);
        EXPECT_EQ(clip->frequency(), expected.frequency);
        EXPECT_EQ(clip->channels(), 1);
        // One clip however often it is asked for.
        EXPECT_EQ(AssetDatabase::Load<AudioClip>(expected.path), clip);
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

// `frames` counts moments in time, not values per channel, so dividing it by the sample rate gives
// `seconds`: 26460 / 22050 = 1.2.
struct WaveCase {
    const char* label;
    AudioTestFolder::Wave format;
    std::int64_t frames;
    double seconds;
};

TEST_F(AudioClips, WaveLengthsComeFromTheHeadersWhateverTheLayout) {
    // A format starts with sample rate, channels, bits and the WAVE format code, 1 for integer
    // samples and 3 for float. RIFF chunks start at even offsets, so an odd-sized one is followed
    // by a padding byte that the reader has to step over.
    const WaveCase cases[] = {
        {"mono 16-bit", {22050, 1, 16, 1, false, 0}, 26460, 1.2},
        {"stereo 8-bit", {11025, 2, 8, 1, false, 0}, 5513, 0.5},
        {"float samples", {48000, 1, 32, 3, false, 0}, 12000, 0.25},
        {"odd-sized chunk before the data", {22050, 1, 16, 1, true, 0}, 11025, 0.5},
        {"data cut short of its declared size", {22050, 1, 16, 1, false, 22050}, 4410, 0.2},
    };
    for (const WaveCase& test : cases) {
        SCOPED_TRACE(test.label);
        std::string error;
        auto clip = Load(folder.Write("case.wav", AudioTestFolder::WaveBytes(test.format, test.frames)), error);
        ASSERT_NE(clip, nullptr) << error;
        // In the cut-off case this is the number of frames really there, not what the header
        // declares.
        EXPECT_EQ(clip->samples(), test.frames);
        // The slack is needed for the stereo case: 5513 / 11025 is 0.500045.
        EXPECT_NEAR(clip->length(), test.seconds, 1e-4);
        EXPECT_EQ(clip->channels(), test.format.Channels);
    }
}

// An Ogg header holds no total length; the position stored in the last page gives it. Half the
// bytes need not be half the time, so the limits are wide: enough to tell the result from an empty
// clip and from the full ten seconds.
TEST_F(AudioClips, ACutOffOggFileIsAsLongAsItsLastWholePage) {
    std::ifstream in(std::filesystem::path(QR_ASSETS_DIR) / "audio/music_calm.ogg", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto clip = Load(folder.Write("half.ogg", whole.substr(0, whole.size() / 2)), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_GT(clip->length(), 1.0f);
    EXPECT_LT(clip->length(), 9.0f);
}

TEST_F(AudioClips, FilesThatAreNoSoundAreErrorsNamingTheFile) {
    AudioTestFolder::Wave noData;
    // With no frames the bytes end in the data chunk's 8-byte header, so cutting that off leaves a
    // proper WAVE file without any data chunk.
    std::string formatOnly = AudioTestFolder::WaveBytes(noData, 0);
    formatOnly.resize(formatOnly.size() - 8); // drop the data chunk's header
    // The last entry is a well-formed start of an Ogg stream whose content is Opus: its one
    // segment is 19 bytes (\x13), "OpusHead" and eleven zeros. The explicit lengths are needed
    // because a zero byte would otherwise end the string.
    const std::pair<const char*, std::string> files[] = {
        {"notes.wav", "these are words, not sound"},
        {"empty.ogg", ""},
        {"nodata.wav", formatOnly},
        {"opus.ogg", std::string("OggS\0\2", 6) + std::string(20, '\0') + std::string("\1\x13", 2) + "OpusHead" +
                         std::string(11, '\0')},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(Load(folder.Write(name, bytes), error), nullptr);
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

// A sound is optional: one that cannot be read is silence, said once, and whatever names it still loads.
TEST_F(AudioClips, AClipThatCannotBeReadIsOneWarningAndSilence) {
    AssetDatabase::SetRoot(folder.path());
    folder.Write("broken.wav", "these are words, not sound");
    // One path has no file behind it and the other has a file that is not sound; both must end the
    // same way.
    for (const char* path : {"audio/no_such_sound.wav", "broken.wav"}) {
        SCOPED_TRACE(path);
        AudioClip* clip = AssetDatabase::Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->length(), 0.0f);
        // The silent clip is kept like a good one, so asking again does not try the file anew or
        // warn a second time.
        EXPECT_EQ(AssetDatabase::Load<AudioClip>(path), clip);
        int warnings = 0;
        // Counts the warnings that name this path, so the other path's warning does not disturb
        // the result.
        for (const LogCapture::Entry& entry : log.Messages())
            warnings += entry.level == LogLevel::Warning && entry.text.find(path) != std::string::npos;
        EXPECT_EQ(warnings, 1);
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

} // namespace
