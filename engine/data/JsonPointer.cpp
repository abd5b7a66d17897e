/*
 * Extends the caller's string in place, so a tree walk can grow one buffer step by step and cut it
 * back.
 */
#include "data/JsonPointer.h"

#include <charconv>

namespace Engine {

void JsonPointer::AppendKey(std::string& pointer, std::string_view key) {
    pointer += '/';
    for (const char c : key) {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
}

void JsonPointer::AppendIndex(std::string& pointer, std::size_t index) {
    // Even a 64-bit index has at most 20 digits, so the conversion cannot run out of room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, index);
    pointer += '/';
    pointer.append(digits, result.ptr);
}

std::string JsonPointer::OfKey(std::string_view key) {
    std::string pointer;
    AppendKey(pointer, key);
    return pointer;
}

} // namespace Engine
