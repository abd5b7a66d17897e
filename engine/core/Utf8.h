#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// The one reading of UTF-8 text: what counts as a well-formed character (no overlong forms, no surrogates, nothing
/// past U+10FFFF), how damage is counted, and the encoding of a code point. Every text the engine draws, stores or
/// reads from a file goes through it.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';
    static constexpr char32_t LAST_CODE_POINT = U'\U0010FFFF';

    /// One character at the front of a text.
    struct Character {
        /// REPLACEMENT_CHARACTER when the bytes are not a well-formed character.
        char32_t CodePoint = REPLACEMENT_CHARACTER;
        /// Bytes taken: the whole character, or the damaged bytes that stand for one replacement (at least one).
        std::size_t Length = 0;
        bool Valid = false;
    };

    /// The character that starts `text`, which must not be empty. A damaged sequence takes its lead byte and the
    /// continuation bytes that follow it, up to the length the lead byte announces.
    static Character Front(std::string_view text);

    /// Every character as a code point; each damaged sequence becomes one REPLACEMENT_CHARACTER, so a broken string
    /// still shows everything around the damage.
    static std::u32string Decode(std::string_view text);

    /// The byte offset of the first sequence that is not a well-formed character; npos when the whole text is UTF-8.
    static std::size_t FindIllFormed(std::string_view text);
    static bool IsValid(std::string_view text) { return FindIllFormed(text) == std::string_view::npos; }

    /// Appends the encoding of a code point; anything that is not a Unicode scalar value appends
    /// REPLACEMENT_CHARACTER instead.
    static void Append(std::string& out, char32_t codePoint);
};

} // namespace Engine
