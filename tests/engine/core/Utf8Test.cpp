/*
 * Checks the UTF-8 functions on sound and damaged text. Decoding never refuses: it puts U+FFFD in
 * place of each damaged sequence, while FindIllFormed and IsValid report the same damage to
 * callers that must reject it. Encoding is checked by reading its result back through the decoder.
 */
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// The answer of FindIllFormed for text without damage.
constexpr std::size_t WHOLE = std::string_view::npos;

// Each text with what drawing shows of it and where a store would refuse it.
TEST(Utf8Test, DecodesCharactersAndMarksEachDamagedSequenceOnce) {
    struct Case {
        const char* what;
        std::string text;
        std::u32string decoded;
        // Counted in bytes, not characters: in the last row two Cyrillic letters of two bytes each
        // come first, so the damage is at 4.
        std::size_t firstIllFormed;
    };
    // A lead byte and the continuation bytes that follow it count as one damaged sequence, so a
    // three-byte surrogate gives one U+FFFD, while FF FE gives two. One literal is split before
    // its b because a hex escape would otherwise take that letter as another digit.
    const Case cases[] = {
        {"ASCII", "New game", U"New game", WHOLE},
        {"empty", "", U"", WHOLE},
        {"Cyrillic, two bytes each", "Новая игра", U"Новая игра", WHOLE},
        {"three bytes", "\xE2\x82\xAC 5", U"\u20AC 5", WHOLE},
        {"four bytes", "key \xF0\x9F\x94\x91", U"key \U0001F511", WHOLE},
        {"the edges of each length", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         U"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF", WHOLE},
        {"cut short at the end", "a\xD0", U"a\uFFFD", 1},
        {"three bytes cut short", "\xE2\x82", U"\uFFFD", 0},
        {"lead byte without its follower",
         "\xD0"
         "b",
         U"\uFFFDb", 0},
        {"stray continuation byte", "\x80x", U"\uFFFDx", 0},
        {"overlong '/'", "\xC0\xAF", U"\uFFFD", 0},
        {"overlong three bytes", "ok\xE0\x80\x80", U"ok\uFFFD", 2},
        {"a surrogate half", "\xED\xA0\x80", U"\uFFFD", 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD", 0},
        {"a byte no character starts with", "\xFF\xFE", U"\uFFFD\uFFFD", 0},
        {"damage between good text", "Да\x80нет", U"Да\uFFFDнет", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::Decode(c.text), c.decoded);
        EXPECT_EQ(Utf8::FindIllFormed(c.text), c.firstIllFormed);
        EXPECT_EQ(Utf8::IsValid(c.text), c.firstIllFormed == WHOLE);
    }
}

TEST(Utf8Test, EncodingReadsBackAndRefusesWhatIsNoCharacter) {
    // The values sit on both sides of each change in length: 7F and 80, 7FF and 800, FFFF and
    // 10000.
    for (const char32_t codePoint : {U'\u0000', U'A', U'\u007F', U'\u0080', U'\u0416', U'\u07FF', U'\u0800', U'\u20AC',
                                     U'\uFFFF', U'\U00010000', U'\U0001F511', U'\U0010FFFF'}) {
        // Cast to a number because C++20 does not allow a char32_t to be written to a narrow
        // stream.
        SCOPED_TRACE(static_cast<unsigned>(codePoint));
        std::string encoded;
        Utf8::Append(encoded, codePoint);
        EXPECT_TRUE(Utf8::IsValid(encoded));
        EXPECT_EQ(Utf8::Decode(encoded), std::u32string(1, codePoint));
    }
    // The first and last surrogate, and the first value past the Unicode range. Each is encoded as
    // U+FFFD, whose bytes are EF BF BD.
    for (const char32_t notACharacter : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string encoded;
        Utf8::Append(encoded, notACharacter);
        EXPECT_EQ(encoded, "\xEF\xBF\xBD");
    }
}

} // namespace
} // namespace Engine
