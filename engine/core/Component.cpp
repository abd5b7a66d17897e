/*
 * Answers what a component reports about itself and its owner; Path and the activity checks accept
 * a component that has no GameObject yet, while transform() needs one.
 */
#include "core/Component.h"

#include "core/GameObject.h"
#include "core/TypeNames.h"

namespace Engine {

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::isActiveAndEnabled() const {
    return _enabledCalled && _gameObject && _gameObject->activeInHierarchy();
}

bool Component::ShouldBeEnabled() const { return _gameObject && _gameObject->activeInHierarchy(); }

std::string Component::Path() const { return _gameObject ? _gameObject->Path() : std::string("<detached>"); }

std::string Component::TypeName() const { return TypeNames::Of(*this); }

} // namespace Engine
