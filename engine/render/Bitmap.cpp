/*
 * Holds pictures as tightly packed RGBA bytes and covers their whole life: creation, pixel access,
 * shrinking, flipping, and reading and writing picture files through stb. Load and SavePng carry
 * the same byte layout in both directions, so neither reorders rows or channels. HalfSize builds a
 * new picture and leaves its source alone, going through two lookup tables when the values are
 * display colours. FlipRows works in place. File errors come back as text in the caller's string,
 * not as exceptions of this code.
 */
#include "render/Bitmap.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

namespace Engine {

// Negative sides become 0, and a side of 0 leaves the picture empty. The byte count is worked out
// from the members, which are declared before _pixels and so already hold the clamped sizes;
// widening before multiplying keeps a large picture from overflowing int.
Bitmap::Bitmap(int width, int height, glm::u8vec4 fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4) {
    for (std::size_t i = 0; i < _pixels.size(); i += 4)
        std::memcpy(&_pixels[i], &fill[0], 4);
}

// The coordinates are not checked, so the caller must keep them inside the picture. In a picture
// 10 wide, (3, 2) is pixel 23 and starts at byte 92.
glm::u8vec4 Bitmap::At(int x, int y) const {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    return {_pixels[at], _pixels[at + 1], _pixels[at + 2], _pixels[at + 3]};
}

void Bitmap::Set(int x, int y, glm::u8vec4 color) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    std::memcpy(&_pixels[at], &color[0], 4);
}

namespace {

// Turns an sRGB byte into linear light from 0 to 1. The table is filled on the first call, so
// averaging a large picture costs a lookup per channel instead of a power.
float DisplayToLight(std::uint8_t value) {
    static const std::array<float, 256> TABLE = [] {
        std::array<float, 256> table{};
        for (std::size_t i = 0; i < table.size(); ++i) {
            const float v = static_cast<float>(i) / 255.0f;
            // The sRGB curve is a straight line near black and a power above it; byte 128 comes
            // out near 0.216, far less than half the light.
            table[i] = v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        }
        return table;
    }();
    return TABLE[value];
}

// The way back from DisplayToLight. Light is clamped to 0..1 and rounded to the nearest step; the
// table has one entry more than STEPS because light 1 maps to index STEPS itself.
std::uint8_t LightToDisplay(float light) {
    // Fine enough steps that the darkest display values each keep several.
    constexpr std::size_t STEPS = 16384;
    static const std::array<std::uint8_t, STEPS + 1> TABLE = [] {
        std::array<std::uint8_t, STEPS + 1> table{};
        for (std::size_t i = 0; i <= STEPS; ++i) {
            const float v = static_cast<float>(i) / static_cast<float>(STEPS);
            const float display = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
            table[i] = static_cast<std::uint8_t>(std::lround(display * 255.0f));
        }
        return table;
    }();
    return TABLE[static_cast<std::size_t>(std::lround(std::clamp(light, 0.0f, 1.0f) * static_cast<float>(STEPS)))];
}

} // namespace

// An odd side drops its last row or column: 5 pixels wide gives 2, made from columns 0 to 3. A
// side of 1 stays 1, and the clamped coordinates then read the same pixel twice, which leaves the
// average right.
Bitmap Bitmap::HalfSize(bool colour) const {
    Bitmap half(std::max(_width / 2, 1), std::max(_height / 2, 1));
    for (int y = 0; y < half._height; ++y)
        for (int x = 0; x < half._width; ++x) {
            // The two by two this pixel covers, kept inside a side of one pixel.
            const int x0 = std::min(2 * x, _width - 1), x1 = std::min(2 * x + 1, _width - 1);
            const int y0 = std::min(2 * y, _height - 1), y1 = std::min(2 * y + 1, _height - 1);
            const std::array<glm::u8vec4, 4> four = {At(x0, y0), At(x1, y0), At(x0, y1), At(x1, y1)};
            glm::u8vec4 average{};
            for (int channel = 0; channel < 4; ++channel) {
                // Holds light from 0 to 4 for colour channels, or byte values up to 1020 for the
                // others. Two black and two white pixels sum to 2.0 as light and give 188; as
                // plain numbers they sum to 510 and give 128.
                float sum = 0.0f;
                for (const glm::u8vec4& pixel : four)
                    sum += colour && channel < 3 ? DisplayToLight(pixel[channel]) : static_cast<float>(pixel[channel]);
                average[channel] = colour && channel < 3 ? LightToDisplay(sum / 4.0f)
                                                         : static_cast<std::uint8_t>(std::lround(sum / 4.0f));
            }
            half.Set(x, y, average);
        }
    return half;
}

// Swaps the outermost rows and moves inward. The middle row of an odd height stays where it is,
// and an empty picture never enters the loop.
void Bitmap::FlipRows() {
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(_pixels.begin() + static_cast<std::ptrdiff_t>(row * top),
                         _pixels.begin() + static_cast<std::ptrdiff_t>(row * (top + 1)),
                         _pixels.begin() + static_cast<std::ptrdiff_t>(row * bottom));
}

std::optional<Bitmap> Bitmap::Load(const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes stb convert every picture to RGBA, whatever the file holds, so
    // the buffer is exactly the size the copy below expects. The count in `channels` is still the
    // file's own.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = fmt::format("cannot read the picture {}: {}", file.string(), reason ? reason : "unknown error");
        return std::nullopt;
    }
    Bitmap bitmap(width, height);
    std::memcpy(bitmap._pixels.data(), data, bitmap._pixels.size());
    // The bitmap has its own copy by now; stb's buffer must go back through stb's own function.
    stbi_image_free(data);
    return bitmap;
}

namespace {
// Receives encoded bytes from stb. It cannot report a failure to stb, but the stream remembers
// one, and SavePng looks at it afterwards.
void AppendToStream(void* context, void* data, int size) {
    static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}
} // namespace

bool Bitmap::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (empty()) {
        error = fmt::format("cannot write {}: the picture is empty", file.string());
        return false;
    }
    // The file is created or emptied before encoding starts, so a write that fails later does not
    // bring back earlier contents.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = fmt::format("cannot write {}: the file cannot be created", file.string());
        return false;
    }
    const int written = stbi_write_png_to_func(&AppendToStream, &out, _width, _height, 4, _pixels.data(), _width * 4);
    // Closing flushes buffered bytes, so a late write error shows in the stream's state before the
    // test below. The result from stb alone tells only whether encoding worked.
    out.close();
    if (!written || !out) {
        error = fmt::format("cannot write {}: writing failed (disk full?)", file.string());
        return false;
    }
    return true;
}

} // namespace Engine
