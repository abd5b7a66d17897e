#pragma once

#include "core/Ref.h"
#include "render/GpuModel.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine {

class ModelAsset;

/// The models drawn so far, uploaded once each and kept while the cache lives; a model the asset database has since
/// destroyed is let go. Needs the window's context current; destroy it before the window.
class GpuModelCache {
public:
    /// The uploaded model, made on first use.
    const GpuModel& Get(const ModelAsset& model);
    std::size_t size() const { return _models.size(); }

private:
    struct Entry {
        Ref<const ModelAsset> model;
        std::unique_ptr<GpuModel> uploaded;
    };

    void ForgetDestroyed();

    /// By the model's instance id, which is never reused.
    std::unordered_map<std::uint64_t, Entry> _models;
};

} // namespace Engine
