/*
 * Wraps one OpenGL texture per object, from creation through changes to deletion. A bitmap goes
 * through SmallerVersions, which works on the CPU alone and so can run on TextureCache's worker
 * threads, then through FromBitmap, which allocates the texture, sends the full picture with
 * Upload and adds the smaller ones as further mipmap levels. Rows arrive top first and are flipped
 * on the way to the card. Apart from the destructor, the methods that touch OpenGL leave this
 * texture bound on the active unit.
 */
#include "render/Texture.h"

#include "render/Bitmap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

int BytesPerPixel(Texture::Format format) {
    return format == Texture::Format::Red8 ? 1 : 4;
}

} // namespace

Texture::Texture(int width, int height, Format format)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _format(format) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) *
                                          static_cast<std::size_t>(BytesPerPixel(format)));
    // OpenGL assumes by default that rows start at multiples of 4 bytes; a Red8 row 5 pixels wide
    // would then be read as 8 bytes, past the end of the buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == Format::Red8)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _width, _height, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, format == Format::Rgba8 ? GL_RGBA8 : GL_SRGB8_ALPHA8, _width, _height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    // OpenGL's default minifying filter expects mipmaps, and with level 0 alone a texture larger
    // than one pixel would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::unique_ptr<Texture> Texture::FromBitmap(const Bitmap& bitmap, Format format) {
    return FromBitmap(bitmap, SmallerVersions(bitmap, format), format);
}

std::vector<Bitmap> Texture::SmallerVersions(const Bitmap& bitmap, Format format) {
    // Made here rather than by the graphics library: a software one first builds a program for it per picture
    // format, a tenth of a second on the first frame of a level.
    std::vector<Bitmap> smaller;
    if (bitmap.empty())
        return smaller;
    // Red8 counts as colour because FromBitmap stores such a picture as Srgba8.
    const bool colour = format != Format::Rgba8;
    const Bitmap* level = &bitmap;
    while (level->width() > 1 || level->height() > 1) {
        Bitmap half = level->HalfSize(colour);
        smaller.push_back(std::move(half));
        // Taken anew after each push_back, which may move the bitmaps already in the vector.
        level = &smaller.back();
    }
    return smaller;
}

std::unique_ptr<Texture> Texture::FromBitmap(const Bitmap& bitmap, const std::vector<Bitmap>& smaller, Format format) {
    auto texture =
        std::make_unique<Texture>(bitmap.width(), bitmap.height(), format == Format::Red8 ? Format::Srgba8 : format);
    // An empty bitmap leaves the constructor's single zero pixel, with the plain linear filter.
    if (bitmap.empty())
        return texture;
    texture->Upload(0, 0, bitmap.width(), bitmap.height(), bitmap.pixels().data());
    const GLenum inside = texture->_format == Format::Srgba8 ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    for (std::size_t index = 0; index < smaller.size(); ++index) {
        // Copied because the caller's list is const; the flip matches the one Upload gives level
        // 0.
        Bitmap upright = smaller[index];
        upright.FlipRows();
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(index + 1), static_cast<GLint>(inside), upright.width(),
                     upright.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, upright.pixels().data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    return texture;
}

Texture::~Texture() {
    glDeleteTextures(1, &_texture);
}

// Writes level 0 only, so smaller versions keep their old content. The block must lie inside the
// texture, or OpenGL rejects the whole call.
void Texture::Upload(int x, int y, int width, int height, const std::uint8_t* rows) {
    if (width <= 0 || height <= 0)
        return;
    // Pictures come top row first; the graphics library wants the bottom row first.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(BytesPerPixel(_format));
    std::vector<std::uint8_t> flipped(rowBytes * static_cast<std::size_t>(height));
    // With height 3, source row 0 lands in row 2 and row 2 in row 0.
    for (int row = 0; row < height; ++row)
        std::copy_n(rows + rowBytes * static_cast<std::size_t>(row), rowBytes,
                    flipped.begin() +
                        static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(height - 1 - row)));
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, _format == Format::Red8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                    flipped.data());
}

void Texture::SetRepeat(bool repeat) {
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Both filters read mipmaps, so the texture needs its full chain of levels down to one pixel.
void Texture::SetBlendedMipmaps(bool blended) {
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, blended ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
}

// The unit stays active, so a later Upload or SetRepeat on another texture replaces this one
// there.
void Texture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _texture);
}

} // namespace Engine
