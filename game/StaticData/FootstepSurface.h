#pragma once

#include "audio/AudioClip.h"
#include "data/Asset.h"
#include "data/TypeRegistry.h"
#include "render/Material.h"

#include <string>
#include <string_view>
#include <vector>

namespace StaticData {

/// How steps sound on one kind of floor: the floor materials that are made of it and the step clips heard on them.
class FootstepSurface : public Engine::Asset {
public:
    std::vector<Engine::Material*> Materials;
    /// Names of the materials of glTF models made of it (a room model's floor).
    std::vector<std::string> ModelMaterials;
    /// At least two, as for every footstep set: the clip heard last is never heard next.
    std::vector<Engine::AudioClip*> Clips;

    static void Describe(Engine::TypeBuilder<FootstepSurface>& type) {
        type.Field("Materials", &FootstepSurface::Materials)
            .Field("ModelMaterials", &FootstepSurface::ModelMaterials)
            .Field("Clips", &FootstepSurface::Clips);
    }
};

/// The floors the player's steps know; a floor of any other material keeps the steps the player has.
class FootstepSurfaceList : public Engine::Asset {
public:
    std::vector<FootstepSurface*> Surfaces;

    /// The first surface that lists the material, or null (also for null).
    const FootstepSurface* Find(const Engine::Material* material) const {
        if (!material)
            return nullptr;
        for (const FootstepSurface* surface : Surfaces)
            if (surface)
                for (const Engine::Material* listed : surface->Materials)
                    if (listed == material)
                        return surface;
        return nullptr;
    }
    /// The first surface that lists a model material of that name, or null.
    const FootstepSurface* FindModelMaterial(std::string_view name) const {
        for (const FootstepSurface* surface : Surfaces)
            if (surface)
                for (const std::string& listed : surface->ModelMaterials)
                    if (listed == name)
                        return surface;
        return nullptr;
    }

    static void Describe(Engine::TypeBuilder<FootstepSurfaceList>& type) {
        type.Field("Surfaces", &FootstepSurfaceList::Surfaces);
    }
};

} // namespace StaticData
