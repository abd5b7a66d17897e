/*
 * Tests a binding's ';'-separated groups, by exact spelling, against one group or a mask, through
 * a shared walker that stops at the first group its visitor accepts.
 */
#include "input/InputBinding.h"

namespace Engine {

namespace {

template <typename Visit> bool AnyGroup(std::string_view groups, Visit&& visit) {
    std::size_t start = 0;
    // For "A;" the last pass starts at size and skips an empty piece; start then exceeds size and
    // ends the loop.
    while (start <= groups.size()) {
        std::size_t end = groups.find(';', start);
        if (end == std::string_view::npos)
            end = groups.size();
        const std::string_view group = groups.substr(start, end - start);
        if (!group.empty() && visit(group))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

InputBinding InputBinding::MaskByGroup(std::string group) {
    InputBinding mask;
    mask.groups = std::move(group);
    return mask;
}

bool InputBinding::HasGroup(std::string_view group) const {
    return AnyGroup(groups, [group](std::string_view own) { return own == group; });
}

bool InputBinding::PassesMask(const InputBinding& mask) const {
    // Accepting everything tells whether there is a group at all; "" and ";" both count as none.
    if (!AnyGroup(groups, [](std::string_view) { return true; }))
        return true;
    return AnyGroup(mask.groups, [this](std::string_view wanted) { return HasGroup(wanted); });
}

} // namespace Engine
