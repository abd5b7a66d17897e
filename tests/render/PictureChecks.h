#pragma once

#include "render/Bitmap.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdlib>
#include <functional>

/// Reading a drawn picture in render tests: the display values colours are shown as, and pixel counts.
class PictureChecks {
public:
    /// The display value (0..255) a linear channel value is shown as: the sRGB curve the renderer applies once.
    static int Display(float linear) {
        const float encoded = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
        return static_cast<int>(std::lround(encoded * 255.0f));
    }
    static glm::ivec3 Display(const glm::vec4& linear) {
        return {Display(linear.r), Display(linear.g), Display(linear.b)};
    }

    static bool Near(glm::u8vec4 pixel, const glm::ivec3& expected, int tolerance = 2) {
        return std::abs(pixel.r - expected.r) <= tolerance && std::abs(pixel.g - expected.g) <= tolerance &&
               std::abs(pixel.b - expected.b) <= tolerance;
    }

    /// Pixels of the picture (x from the left, y from the top) for which `test` holds, within the box
    /// [x0, x1) × [y0, y1) or, by default, everywhere.
    static int Count(const Engine::Bitmap& picture, const std::function<bool(glm::u8vec4)>& test, int x0 = 0,
                     int y0 = 0, int x1 = -1, int y1 = -1) {
        x1 = x1 < 0 ? picture.width() : x1;
        y1 = y1 < 0 ? picture.height() : y1;
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += test(picture.At(x, y)) ? 1 : 0;
        return count;
    }
};
