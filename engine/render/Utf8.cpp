/*
 * Decodes UTF-8 in one forward pass: the lead byte gives the length and the first bits,
 * continuation bytes add six bits each, and the finished value is checked before it is kept.
 */
#include "render/Utf8.h"

namespace Engine {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// Length of the sequence a lead byte starts, and the bits it carries; 0 for a byte no sequence starts with.
int SequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80u) {
        bits = lead;
        return 1;
    }
    if ((lead & 0xE0u) == 0xC0u) {
        bits = lead & 0x1Fu;
        return 2;
    }
    if ((lead & 0xF0u) == 0xE0u) {
        bits = lead & 0x0Fu;
        return 3;
    }
    if ((lead & 0xF8u) == 0xF0u) {
        bits = lead & 0x07u;
        return 4;
    }
    return 0;
}

bool IsValidCodePoint(char32_t codePoint, int length) {
    // Indexed by length: the smallest value that needs that many bytes. C0 80 (length 2, value 0)
    // is below 0x80 and so refused as overlong.
    static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < SMALLEST[length] || codePoint > 0x10FFFF)
        return false;
    return codePoint < 0xD800 || codePoint > 0xDFFF;
}

} // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = 0;
        const int length = SequenceLength(static_cast<unsigned char>(text[at]), codePoint);
        if (length == 0) {
            decoded.push_back(REPLACEMENT_CHARACTER);
            ++at;
            continue;
        }
        int taken = 1;
        while (taken < length && at + taken < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[at + taken]))) {
            // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + taken]) & 0x3Fu);
            ++taken;
        }
        decoded.push_back(taken == length && IsValidCodePoint(codePoint, length) ? codePoint : REPLACEMENT_CHARACTER);
        // Skips just the bytes taken: in E2 41 the 41 is still decoded as 'A'.
        at += static_cast<std::size_t>(taken);
    }
    return decoded;
}

} // namespace Engine
