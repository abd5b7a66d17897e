/*
 * Finds the channels, sample rate and length of a WAVE or Ogg Vorbis file by walking its chunks or
 * pages, without decoding sound. Read loads the whole file into memory, picks the format by its
 * leading tags and hands the bytes to ReadWave or ReadOggVorbis. Those two give only the reason
 * for a failure; Read puts the file name in front of it.
 */
#include "audio/AudioFileInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

namespace Engine {

namespace {

constexpr std::size_t WAVE_HEADER_SIZE = 12;
constexpr std::size_t RIFF_CHUNK_HEADER_SIZE = 8;
constexpr std::size_t WAVE_FORMAT_SIZE = 16;
constexpr std::size_t OGG_PAGE_HEADER_SIZE = 27;
constexpr std::size_t VORBIS_ID_HEADER_SIZE = 30;
constexpr std::uint8_t VORBIS_ID_PACKET = 1;
// An Ogg page whose granule position is -1 ends no packet, so it tells nothing about the length.
constexpr std::uint64_t NO_GRANULE = std::numeric_limits<std::uint64_t>::max();

// Goes from the highest byte down: the bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller
// must make sure that all `size` bytes lie inside the string, as nothing is checked here.
std::uint64_t ReadLittleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

bool HasTag(const std::string& bytes, std::size_t at, const char* tag) {
    return bytes.compare(at, 4, tag, 4) == 0;
}

} // namespace

bool AudioFileInfo::Read(const std::filesystem::path& file, AudioFileInfo& info, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot open '{}'", file.string());
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Clears what the caller's object held before, so that old values cannot pass the checks on
    // channels and frequency below.
    info = AudioFileInfo();
    bool read = false;
    if (bytes.size() >= WAVE_HEADER_SIZE && HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE"))
        read = ReadWave(bytes, info, error);
    else if (bytes.size() >= OGG_PAGE_HEADER_SIZE && HasTag(bytes, 0, "OggS"))
        read = ReadOggVorbis(bytes, info, error);
    else
        error = "not a WAVE or Ogg Vorbis file";
    if (!read)
        error = fmt::format("'{}': {}", file.string(), error);
    return read;
}

// Walks the chunks until the first data chunk; the format chunk must come before it. Other chunks
// are skipped by their size: one at 36 with 5 bytes has its body at 44, so the next starts at 44 +
// 5 + 1 = 50.
bool AudioFileInfo::ReadWave(const std::string& bytes, AudioFileInfo& info, std::string& error) {
    int blockAlign = 0;
    std::size_t at = WAVE_HEADER_SIZE;
    while (at + RIFF_CHUNK_HEADER_SIZE <= bytes.size()) {
        const std::size_t size = ReadLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + RIFF_CHUNK_HEADER_SIZE;
        if (HasTag(bytes, at, "fmt ")) {
            if (size < WAVE_FORMAT_SIZE || body + WAVE_FORMAT_SIZE > bytes.size()) {
                error = "the WAVE format chunk is too short";
                return false;
            }
            info.Channels = static_cast<int>(ReadLittleEndian(bytes, body + 2, 2));
            info.Frequency = static_cast<int>(ReadLittleEndian(bytes, body + 4, 4));
            blockAlign = static_cast<int>(ReadLittleEndian(bytes, body + 12, 2));
        } else if (HasTag(bytes, at, "data")) {
            // Catches a missing format chunk as well as one with zeros in it, and keeps the
            // division below from dividing by zero.
            if (blockAlign <= 0 || info.Channels <= 0 || info.Frequency <= 0) {
                error = "the WAVE data comes before a valid format chunk";
                return false;
            }
            // A truncated file (or a streamed one with an unknown size) holds only what is there.
            const std::size_t present = std::min(size, bytes.size() - body);
            // The block size covers one sample of every channel, so this counts frames: 176400
            // bytes of 16-bit stereo at 4 bytes a frame are 44100 frames.
            info.Samples = static_cast<std::int64_t>(present / static_cast<std::size_t>(blockAlign));
            return true;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
    }
    error = "no WAVE data chunk";
    return false;
}

// Hops from page to page, takes channels and rate from the first Vorbis stream found, and keeps
// the last usable granule position of that stream. Pages of other streams in the same file are
// told apart by their serial number.
bool AudioFileInfo::ReadOggVorbis(const std::string& bytes, AudioFileInfo& info, std::string& error) {
    std::uint64_t lastGranule = NO_GRANULE;
    std::uint64_t vorbisSerial = 0;
    bool foundVorbis = false;
    std::size_t at = 0;
    while (at + OGG_PAGE_HEADER_SIZE <= bytes.size() && HasTag(bytes, at, "OggS")) {
        const std::uint64_t granule = ReadLittleEndian(bytes, at + 6, 8);
        const std::uint64_t serial = ReadLittleEndian(bytes, at + 14, 4);
        const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        const std::size_t body = at + OGG_PAGE_HEADER_SIZE + segments;
        if (body > bytes.size())
            break;
        // The table after the page header holds one length byte per segment, and their sum is the
        // size of the page body: 255, 255 and 10 make 520.
        std::size_t bodySize = 0;
        for (std::size_t i = 0; i < segments; ++i)
            bodySize += static_cast<unsigned char>(bytes[at + OGG_PAGE_HEADER_SIZE + i]);
        if (!foundVorbis && body + VORBIS_ID_HEADER_SIZE <= bytes.size() &&
            static_cast<unsigned char>(bytes[body]) == VORBIS_ID_PACKET && bytes.compare(body + 1, 6, "vorbis") == 0) {
            foundVorbis = true;
            vorbisSerial = serial;
            info.Channels = static_cast<unsigned char>(bytes[body + 11]);
            info.Frequency = static_cast<int>(ReadLittleEndian(bytes, body + 12, 4));
        } else if (foundVorbis && serial == vorbisSerial && granule != NO_GRANULE) {
            lastGranule = granule;
        }
        at = body + bodySize;
    }
    if (!foundVorbis || info.Channels <= 0 || info.Frequency <= 0) {
        error = "no Vorbis stream in the Ogg file";
        return false;
    }
    // Still at its starting value, so no later page of the stream gave a position.
    if (lastGranule == NO_GRANULE) {
        error = "the Ogg Vorbis stream has no audio pages";
        return false;
    }
    // For Vorbis the granule position counts the sample frames up to the end of the page, so the
    // last one is the length: 88200 at 44100 Hz is two seconds.
    info.Samples = static_cast<std::int64_t>(lastGranule);
    return true;
}

} // namespace Engine
