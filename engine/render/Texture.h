#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Bitmap;

/// A picture on the graphics card. Texture coordinate (0, 0) is the picture's lower-left corner, as everywhere in
/// drawing. Needs the window's context current; destroy it before the window.
class Texture {
public:
    enum class Format {
        /// Colour pictures: stored as display values, read back as linear light.
        Srgba8,
        /// One channel of coverage (glyphs).
        Red8,
        /// Pictures that hold numbers rather than colours (normal maps, roughness): read back as stored.
        Rgba8,
    };

    /// An empty picture (zero-filled), sampled smoothly; coordinates beyond 0..1 take the edge's colour.
    Texture(int width, int height, Format format);
    /// A picture of four channels (Srgba8 or Rgba8; Red8 is taken as Srgba8), with its smaller versions for
    /// surfaces far away or drawn small.
    static std::unique_ptr<Texture> FromBitmap(const Bitmap& bitmap, Format format = Format::Srgba8);
    /// As FromBitmap, with the smaller versions made beforehand (SmallerVersions).
    static std::unique_ptr<Texture> FromBitmap(const Bitmap& bitmap, const std::vector<Bitmap>& smaller, Format format);
    /// The picture's smaller versions as FromBitmap makes them, each half the one before, down to one pixel. Needs no
    /// graphics library, so pictures can be prepared on other threads.
    static std::vector<Bitmap> SmallerVersions(const Bitmap& bitmap, Format format);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Replaces a block: x from the left, y from the bottom, `rows` from the top down (the way pictures come),
    /// width × height pixels of the texture's format.
    void Upload(int x, int y, int width, int height, const std::uint8_t* rows);
    void Bind(int unit) const;
    /// Coordinates beyond 0..1 wrap around (the picture tiles) instead of taking the edge's colour.
    void SetRepeat(bool repeat);
    /// Whether a picture with smaller versions blends the two nearest ones (smoother, twice the reads) or takes the
    /// nearer one; pictures from FromBitmap blend.
    void SetBlendedMipmaps(bool blended);

    int width() const { return _width; }
    int height() const { return _height; }
    Format format() const { return _format; }

private:
    int _width = 0;
    int _height = 0;
    Format _format = Format::Srgba8;
    unsigned int _texture = 0;
};

} // namespace Engine
