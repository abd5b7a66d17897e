/*
 * Evaluates the registered groups in order, once per Step. The list holds plain pointers to groups
 * owned elsewhere, so it relies on each group removing itself.
 */
#include "render/VisibilityModule.h"

#include "render/VisibilityGroup.h"

#include <algorithm>

namespace Engine {

VisibilityModule::~VisibilityModule() {
    // Clears the way back, so that a group disposed later does not call Remove on a destroyed
    // module.
    for (VisibilityGroup* group : _groups)
        if (group)
            group->_module = nullptr;
}

void VisibilityModule::Step() {
    _stepping = true;
    // Indexed: a listener may make a group, which joins at the end and is evaluated this frame too.
    for (std::size_t i = 0; i < _groups.size(); ++i)
        if (VisibilityGroup* group = _groups[i])
            group->Evaluate();
    _stepping = false;
    std::erase(_groups, nullptr);
}

std::size_t VisibilityModule::groupCount() const {
    return static_cast<std::size_t>(std::count_if(_groups.begin(), _groups.end(), [](auto* group) { return group; }));
}

void VisibilityModule::Add(VisibilityGroup& group) {
    _groups.push_back(&group);
}

void VisibilityModule::Remove(VisibilityGroup& group) {
    auto found = std::find(_groups.begin(), _groups.end(), &group);
    if (found == _groups.end())
        return;
    // Erasing during a step would shift the later groups down and make the loop skip one.
    if (_stepping)
        *found = nullptr;
    else
        _groups.erase(found);
}

} // namespace Engine
