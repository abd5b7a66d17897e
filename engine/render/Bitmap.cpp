/*
 * Keeps a picture as one tightly packed byte array, four bytes a pixel, and moves it to and from
 * picture files through stb. Load and SavePng report failure through their result and the `error`
 * text.
 */
#include "render/Bitmap.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace Engine {

// Negative sizes become 0, which gives an empty picture. Sizes are widened before multiplying so
// that the byte count is not computed in int.
Bitmap::Bitmap(int width, int height, glm::u8vec4 fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4) {
    for (std::size_t i = 0; i < _pixels.size(); i += 4)
        std::memcpy(&_pixels[i], &fill[0], 4);
}

// The caller must keep x and y inside the picture; nothing is checked. At width 10, pixel (3, 2)
// starts at byte (2 * 10 + 3) * 4 = 92.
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

// Swaps rows from both ends inwards. With five rows, 0 and 4 then 1 and 3 change places, and the
// middle one stays.
void Bitmap::FlipRows() {
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(_pixels.begin() + static_cast<std::ptrdiff_t>(row * top),
                         _pixels.begin() + static_cast<std::ptrdiff_t>(row * (top + 1)),
                         _pixels.begin() + static_cast<std::ptrdiff_t>(row * bottom));
}

std::optional<Bitmap> Bitmap::Load(const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds; `channels` only receives the
    // file's own count.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = fmt::format("cannot read the picture {}: {}", file.string(), reason ? reason : "unknown error");
        return std::nullopt;
    }
    Bitmap bitmap(width, height);
    std::memcpy(bitmap._pixels.data(), data, bitmap._pixels.size());
    stbi_image_free(data);
    return bitmap;
}

namespace {
void AppendToStream(void* context, void* data, int size) {
    static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}
} // namespace

bool Bitmap::SavePng(const std::filesystem::path& file, std::string& error) const {
    // Checked before opening, because opening would truncate an existing file.
    if (empty()) {
        error = fmt::format("cannot write {}: the picture is empty", file.string());
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = fmt::format("cannot write {}: the file cannot be created", file.string());
        return false;
    }
    const int written = stbi_write_png_to_func(&AppendToStream, &out, _width, _height, 4, _pixels.data(), _width * 4);
    // Closing flushes the last buffered bytes, so a write that fails only then still shows in the
    // stream's state below.
    out.close();
    if (!written || !out) {
        error = fmt::format("cannot write {}: writing failed (disk full?)", file.string());
        return false;
    }
    return true;
}

} // namespace Engine
