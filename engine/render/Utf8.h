#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Text as stored (UTF-8) turned into code points for drawing.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

    /// Malformed, overlong or truncated sequences and surrogates each become one REPLACEMENT_CHARACTER, so a
    /// broken string still draws everything around the damage.
    static std::u32string Decode(std::string_view text);
};

} // namespace Engine
