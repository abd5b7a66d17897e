/*
 * Parses comma-separated entries such as "A(x=1,y=2),B" into names with text parameters, then
 * converts single parameters on request. ParseList finds where each entry ends and hands the text
 * between parentheses to ParseParameters. Values stay text until Number or Boolean reads them, so
 * a wrongly typed value is reported then and not during parsing. Failures return false with a
 * message.
 */
#include "input/ParameterizedName.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Engine {

namespace {

// Returns a view into the caller's text, so nothing is copied. The casts matter because isspace is
// undefined for negative char values.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool IsName(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Blank text between the parentheses means no parameters, so "A()" is accepted. Otherwise each
// item needs a name, an equals sign and a value that is not blank.
bool ParseParameters(std::string_view text, ParameterizedName& entry, std::string& error) {
    if (Trimmed(text).empty())
        return true;
    std::size_t start = 0;
    // The comparison includes the end so that a trailing comma is caught: for "x=1," start becomes
    // 4, equal to the size, and the empty last item is rejected. For "x=1" start also becomes 4,
    // past the size of 3, and the loop ends.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        const std::string_view item = Trimmed(text.substr(start, comma - start));
        const std::size_t equals = item.find('=');
        const std::string_view key = Trimmed(item.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? "" : Trimmed(item.substr(equals + 1));
        if (equals == std::string_view::npos || !IsName(key) || value.empty()) {
            error = fmt::format("'{}' in '{}' is not a parameter like \"name=value\"", item, entry.name);
            return false;
        }
        // Repeated keys are all stored; Find returns the first.
        entry.parameters.emplace_back(std::string(key), std::string(value));
        start = comma + 1;
    }
    return true;
}

} // namespace

// On failure, entries read before the bad one remain in the output, so callers must check the
// result before using the list.
bool ParameterizedName::ParseList(std::string_view text, std::vector<ParameterizedName>& out, std::string& error) {
    out.clear();
    std::size_t position = 0;
    while (true) {
        while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
            ++position;
        // Reaching the end here means either blank text, a valid empty list, or nothing after a
        // comma, as in "A,".
        if (position == text.size()) {
            if (out.empty())
                return true;
            error = fmt::format("'{}' ends with a comma", text);
            return false;
        }
        const std::size_t open = text.find('(', position);
        const std::size_t comma = text.find(',', position);
        ParameterizedName entry;
        // A parenthesis belongs to this entry only if it comes before the next comma. In
        // "A,B(x=1)" the comma is at 1 and the parenthesis at 3, so A is read as a plain name.
        if (open != std::string_view::npos && (comma == std::string_view::npos || open < comma)) {
            const std::size_t close = text.find(')', open);
            if (close == std::string_view::npos) {
                error = fmt::format("'(' without ')' in '{}'", text);
                return false;
            }
            entry.name = std::string(Trimmed(text.substr(position, open - position)));
            // Parameters are skipped when the name is bad, so the name check below reports that
            // first.
            if (IsName(entry.name) && !ParseParameters(text.substr(open + 1, close - open - 1), entry, error))
                return false;
            position = close + 1;
            while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
                ++position;
            if (position < text.size() && text[position] != ',') {
                error = fmt::format("expected ',' after '{}(...)' in '{}'", entry.name, text);
                return false;
            }
        } else {
            const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
            entry.name = std::string(Trimmed(text.substr(position, end - position)));
            // Both branches leave the position on a comma or at the end, which the step at the
            // bottom of the loop relies on.
            position = end;
        }
        if (!IsName(entry.name)) {
            error = fmt::format("'{}' is not a name in '{}'", entry.name, text);
            return false;
        }
        out.push_back(std::move(entry));
        if (position >= text.size())
            return true;
        ++position; // the comma
    }
}

const std::string* ParameterizedName::Find(std::string_view parameter) const {
    for (const auto& [key, value] : parameters)
        if (key == parameter)
            return &value;
    return nullptr;
}

bool ParameterizedName::Number(std::string_view parameter, float& out, std::string& error) const {
    const std::string* text = Find(parameter);
    if (!text)
        return true;
    float value = 0.0f;
    const auto [end, failure] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be consumed, so "0.5x" fails although 0.5 was read. The finite check is
    // needed because from_chars also accepts "inf" and "nan".
    if (failure != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) {
        error = fmt::format("{}({}=...) needs a number, found '{}'", name, parameter, *text);
        return false;
    }
    out = value;
    return true;
}

bool ParameterizedName::Boolean(std::string_view parameter, bool& out, std::string& error) const {
    const std::string* text = Find(parameter);
    if (!text)
        return true;
    if (*text != "true" && *text != "false") {
        error = fmt::format("{}({}=...) needs true or false, found '{}'", name, parameter, *text);
        return false;
    }
    out = *text == "true";
    return true;
}

// Number and Boolean treat an absent parameter as success, so a misspelled name would go unnoticed
// without this check.
bool ParameterizedName::OnlyParameters(std::initializer_list<std::string_view> known, std::string& error) const {
    for (const auto& [key, value] : parameters)
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            error = fmt::format("{} has no parameter '{}'", name, key);
            return false;
        }
    return true;
}

} // namespace Engine
