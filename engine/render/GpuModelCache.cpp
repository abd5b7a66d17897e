#include "render/GpuModelCache.h"

#include "data/ModelAsset.h"

namespace Engine {

const GpuModel& GpuModelCache::Get(const ModelAsset& model) {
    auto found = _models.find(model.GetInstanceID());
    if (found != _models.end())
        return *found->second.uploaded;
    // A new model is a good moment to free what models gone since then held.
    ForgetDestroyed();
    Entry entry{Ref<const ModelAsset>(&model), std::make_unique<GpuModel>(model)};
    return *_models.emplace(model.GetInstanceID(), std::move(entry)).first->second.uploaded;
}

void GpuModelCache::ForgetDestroyed() {
    std::erase_if(_models, [](const auto& entry) { return !entry.second.model; });
}

} // namespace Engine
