/*
 * Makes the animation classes known to data files by name and teaches the asset database to read
 * animator controllers. RegisterAnimationTypes has to run before data that names these types is
 * read.
 */
#include "animation/AnimationTypes.h"

#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "animation/MultiAimConstraint.h"
#include "animation/RigBuilder.h"
#include "data/AssetDatabase.h"
#include "data/JsonDocument.h"
#include "data/TypeRegistry.h"

#include <typeindex>

namespace Engine {

namespace {

// Returns null when the file cannot be loaded, with `error` passed on to the step that failed.
std::unique_ptr<Asset> LoadController(const std::filesystem::path& file, const std::string& assetPath,
                                      std::string& error) {
    std::shared_ptr<const JsonDocument> document = JsonDocument::Load(file, assetPath, error);
    if (!document)
        return nullptr;
    return AnimatorController::Read(*document, error);
}

} // namespace

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Register<AnimatorController>("AnimatorController");
    registry.Register<Animator>("Animator").Base<Behaviour>();
    registry.Register<MultiAimConstraint>("MultiAimConstraint").Base<Behaviour>();
    registry.Register<RigBuilder>("RigBuilder").Base<Behaviour>();
    // The loader is keyed by the C++ type, so a request for an AnimatorController leads to
    // LoadController.
    AssetDatabase::RegisterLoader(std::type_index(typeid(AnimatorController)), &LoadController);
}

} // namespace Engine
