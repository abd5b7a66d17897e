/*
 * Copies a template in two steps: a build that yields a root still owned here, then a hand-over of
 * that ownership to the parent's object or the active scene. A position and rotation must be set
 * between the two. When the build fails, the error is logged and null returned before anything is
 * attached.
 */
#include "data/Instantiate.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/ObjectReader.h"
#include "data/Template.h"

#include <fmt/format.h>

namespace Engine {

namespace {

GameObject& Place(std::unique_ptr<GameObject> root, Transform* parent) {
    if (parent)
        return ObjectReader::Adopt(parent->gameObject(), std::move(root));
    return World::Current().activeScene().AddRootObject(std::move(root));
}

std::unique_ptr<GameObject> BuildOrLog(const Template& original) {
    std::unique_ptr<GameObject> root = original.Build();
    if (!root)
        Debug::LogError(
            fmt::format("Instantiate: the template {} could not be built; nothing was created", original.assetPath()));
    return root;
}

} // namespace

GameObject* Instantiate(const Template& original, Transform* parent) {
    std::unique_ptr<GameObject> root = BuildOrLog(original);
    return root ? &Place(std::move(root), parent) : nullptr;
}

GameObject* Instantiate(const Template& original, glm::vec3 position, glm::quat rotation, Transform* parent) {
    std::unique_ptr<GameObject> root = BuildOrLog(original);
    if (!root)
        return nullptr;
    // Placed before it comes alive, so that Awake already sees where it stands.
    Transform& transform = root->transform();
    if (parent) {
        // A child stores values relative to its parent, so the world ones are converted first.
        // With the parent turned 90 degrees about Y and 120 wanted, the local turn is 30.
        transform.SetLocalPosition(parent->InverseTransformPoint(position));
        transform.SetLocalRotation(glm::inverse(parent->rotation()) * rotation);
    } else {
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
    }
    return &Place(std::move(root), parent);
}

} // namespace Engine
