/*
 * Builds small WAV files in memory and keeps them in a temporary directory that lives as long as
 * the object. Clip runs the whole path: WaveBytes makes the bytes, Write puts them on disk and
 * AudioClip::Load reads them back. WaveBytes is static and touches no disk, so a test can alter
 * the bytes before passing them to Write.
 */
#include "AudioTestFolder.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <unistd.h>

namespace {

// Lowest byte first, whatever the byte order of the host: 22050 (0x5622) with size 2 gives 0x22,
// 0x56.
void PutLittleEndian(std::string& bytes, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutSample(std::string& bytes, const AudioTestFolder::Wave& format, double value) {
    // The tag decides before Bits does, and four bytes are written. A float format therefore needs
    // Bits = 32, or the block size in the header disagrees with the data.
    if (format.FormatTag == 3) {
        const float sample = static_cast<float>(value);
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof sample);
        std::memcpy(&bits, &sample, sizeof bits);
        PutLittleEndian(bytes, bits, 4);
    } else if (format.Bits == 8) {
        // 8-bit WAV samples are unsigned around 128: the tone's peak of 0.25 gives 128 + 32 = 160.
        bytes.push_back(static_cast<char>(static_cast<std::uint8_t>(128 + std::lround(value * 127))));
    } else {
        PutLittleEndian(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767))), 2);
    }
}

} // namespace

AudioTestFolder::AudioTestFolder() {
    // The process id separates test processes running side by side, the counter separates folders
    // within one process.
    static int made = 0;
    _path = std::filesystem::temp_directory_path() /
            ("quietrooms-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::create_directories(_path);
}

AudioTestFolder::~AudioTestFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::filesystem::remove_all(_path, ignored);
}

std::string AudioTestFolder::WaveBytes(const Wave& format, std::int64_t frames) {
    const int sampleBytes = format.Bits / 8;
    const int blockAlign = sampleBytes * format.Channels;
    std::string data;
    for (std::int64_t frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < format.Channels; ++channel)
            PutSample(data, format,
                      0.25 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(frame) / format.Frequency));

    std::string body = "WAVE";
    body += "fmt ";
    PutLittleEndian(body, 16, 4);
    PutLittleEndian(body, static_cast<std::uint64_t>(format.FormatTag), 2);
    PutLittleEndian(body, static_cast<std::uint64_t>(format.Channels), 2);
    PutLittleEndian(body, static_cast<std::uint64_t>(format.Frequency), 4);
    PutLittleEndian(body, static_cast<std::uint64_t>(format.Frequency * blockAlign), 4);
    PutLittleEndian(body, static_cast<std::uint64_t>(blockAlign), 2);
    PutLittleEndian(body, static_cast<std::uint64_t>(format.Bits), 2);
    if (format.ExtraChunkFirst) {
        body += "LIST";
        // The size leaves out the pad byte: a reader has to skip 6 bytes, not 5, to reach the data
        // chunk.
        PutLittleEndian(body, 5, 4);
        body += "INFOx";
        body.push_back('\0'); // pad byte of the odd-sized chunk
    }
    body += "data";
    // Only the claimed size grows. With 16-bit mono, 100 missing frames add 200 to it, while the
    // RIFF size below still counts the bytes really there.
    PutLittleEndian(body, data.size() + static_cast<std::uint64_t>(format.MissingFrames * blockAlign), 4);
    body += data;

    std::string bytes = "RIFF";
    PutLittleEndian(bytes, body.size(), 4);
    return bytes + body;
}

std::filesystem::path AudioTestFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = _path / name;
    // The name may contain subfolders, which have to exist before the stream can open the file.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::unique_ptr<Engine::AudioClip> AudioTestFolder::Clip(const std::string& name, double seconds) const {
    const Wave format;
    const auto frames = static_cast<std::int64_t>(std::llround(seconds * format.Frequency));
    const std::filesystem::path file = Write(name + ".wav", WaveBytes(format, frames));
    std::string error;
    auto clip = Engine::AudioClip::Load(file, "audio/" + name + ".wav", error);
    // A throw fails the calling test with the loader's own message, so callers need no null check.
    if (!clip)
        throw std::runtime_error(error);
    return clip;
}
