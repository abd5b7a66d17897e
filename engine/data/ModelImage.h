#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// A picture a model's materials use, kept encoded (PNG, JPEG) as the file holds it: the renderer decodes it when
/// it uploads the texture, so loading a model stays cheap.
struct ModelImage {
    std::string name;
    /// The file beside the model it came from, empty for an image inside the model file.
    std::string uri;
    /// "image/png", "image/jpeg", or empty when the file does not say.
    std::string mimeType;
    std::vector<std::uint8_t> encoded;
};

} // namespace Engine
