#pragma once

#include <cctype>
#include <optional>
#include <span>
#include <string_view>

namespace Engine {

template <typename E> struct NamedValue {
    E value;
    std::string_view name;
};

/// The names of one enumeration where input meets text (the input asset's control paths, automation scripts, the
/// trace). Each enumeration has exactly one table; code past the edges passes the values, never the names.
template <typename E> class NameTable {
public:
    constexpr explicit NameTable(std::span<const NamedValue<E>> entries) : _entries(entries) {}

    /// The value's name; empty for a value the table does not hold.
    constexpr std::string_view NameOf(E value) const {
        for (const NamedValue<E>& entry : _entries)
            if (entry.value == value)
                return entry.name;
        return {};
    }
    constexpr bool Contains(E value) const { return !NameOf(value).empty(); }

    /// The value named exactly so (control paths are exact).
    constexpr std::optional<E> Find(std::string_view name) const {
        for (const NamedValue<E>& entry : _entries)
            if (entry.name == name)
                return entry.value;
        return std::nullopt;
    }

    /// The value whose name matches without regard to case ("W", "Space", "LEFTSHIFT"), for hand-written scripts.
    std::optional<E> FindIgnoringCase(std::string_view name) const {
        for (const NamedValue<E>& entry : _entries)
            if (SameIgnoringCase(entry.name, name))
                return entry.value;
        return std::nullopt;
    }

    constexpr std::span<const NamedValue<E>> entries() const { return _entries; }

private:
    static bool SameIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }

    std::span<const NamedValue<E>> _entries;
};

} // namespace Engine
