/*
 * Describes the component's fields to the type registry, so that data can set them by name.
 */
#include "data/ModelMeshFilter.h"

#include "data/ModelAsset.h"
#include "data/TypeRegistry.h"

namespace Engine {

void ModelMeshFilter::Describe(TypeBuilder<ModelMeshFilter>& type) {
    type.Field("model", &ModelMeshFilter::model)
        .Field("mesh", &ModelMeshFilter::mesh)
        .Field("skin", &ModelMeshFilter::skin);
}

} // namespace Engine
