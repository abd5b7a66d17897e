#pragma once

#include "core/EngineModule.h"

#include <cstddef>
#include <vector>

namespace Engine {

class VisibilityGroup;

/// The visibility groups of one world, installed as its Visibility module: each live group is evaluated once per
/// frame, after LateUpdate, in the order the groups were made. Groups register themselves as they are made (in the
/// running world) and leave as they are disposed; groups that outlive the module are left unevaluated.
class VisibilityModule final : public EngineModule {
public:
    VisibilityModule() = default;
    ~VisibilityModule() override;
    VisibilityModule(const VisibilityModule&) = delete;
    VisibilityModule& operator=(const VisibilityModule&) = delete;

    static constexpr ModuleSlot SLOT = ModuleSlot::Visibility;

    /// Evaluates every group; a group made or disposed by a listener during the step is taken in or left out.
    void Step() override;
    std::size_t groupCount() const;

private:
    friend class VisibilityGroup;
    void Add(VisibilityGroup& group);
    void Remove(VisibilityGroup& group);

    std::vector<VisibilityGroup*> _groups; // null where a group left during a step
    bool _stepping = false;
};

} // namespace Engine
