/*
 * Decodes and encodes UTF-8 around one primitive: Front reads a single character or a single run
 * of damage, and Decode and FindIllFormed walk a text by the length it reports. That length is at
 * least one, so both walks end on any input. Append goes the other way and writes nothing that
 * Front would reject.
 */
#include "core/Utf8.h"

namespace Engine {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

bool IsSurrogate(char32_t codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

// Length of the sequence a lead byte starts, and the bits it carries; 0 for a byte no sequence starts with.
std::size_t SequenceLength(unsigned char lead, char32_t& bits) {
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
    // Continuation bytes (0x80 to 0xBF) and 0xF8 to 0xFF end here. Leads such as 0xC0 or 0xF5 pass
    // the tests above and are refused later by the range check.
    return 0;
}

// The shortest form is the only valid one: a code point that fits fewer bytes was written overlong.
bool IsValidCodePoint(char32_t codePoint, std::size_t length) {
    // Indexed by sequence length. The bytes C0 80 decode to 0 with length 2, which is below 0x80
    // and so overlong.
    static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    return codePoint >= SMALLEST[length] && codePoint <= Utf8::LAST_CODE_POINT && !IsSurrogate(codePoint);
}

} // namespace

Utf8::Character Utf8::Front(std::string_view text) {
    char32_t codePoint = 0;
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text.front()), codePoint);
    if (length == 0)
        return {REPLACEMENT_CHARACTER, 1, false};
    std::size_t taken = 1;
    // Stops before a byte that is no continuation, so that byte begins the next character: E2 82
    // 41 gives one replacement of length 2, then 'A'.
    while (taken < length && taken < text.size() && IsContinuation(static_cast<unsigned char>(text[taken]))) {
        // Each continuation adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[taken]) & 0x3Fu);
        ++taken;
    }
    if (taken == length && IsValidCodePoint(codePoint, length))
        return {codePoint, length, true};
    return {REPLACEMENT_CHARACTER, taken, false};
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string decoded;
    // A code point takes at least one byte, so the byte count is an upper bound.
    decoded.reserve(text.size());
    while (!text.empty()) {
        const Character character = Front(text);
        decoded.push_back(character.CodePoint);
        text.remove_prefix(character.Length);
    }
    return decoded;
}

std::size_t Utf8::FindIllFormed(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        // ASCII needs no decoding, and most text the game keeps is ASCII.
        if (static_cast<unsigned char>(text[at]) < 0x80u) {
            ++at;
            continue;
        }
        const Character character = Front(text.substr(at));
        if (!character.Valid)
            return at;
        at += character.Length;
    }
    return std::string_view::npos;
}

void Utf8::Append(std::string& out, char32_t codePoint) {
    if (codePoint > LAST_CODE_POINT || IsSurrogate(codePoint))
        codePoint = REPLACEMENT_CHARACTER;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // 0xE9 splits into 3 and 0x29, written as C3 A9.
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace Engine
