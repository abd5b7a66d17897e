#pragma once

#include "core/Behaviour.h"
#include "physics/ColliderShape.h"

#include <glm/glm.hpp>

#include <memory>

namespace Engine {

class ColliderBody;
class PhysicsWorld;
template <typename T> class TypeBuilder;

/// A collision shape on a game object, in the physics world while it is enabled and its object is active.
/// The shape follows the object's world position, rotation and scale; the object's layer is the collider's layer.
/// A trigger blocks nothing and reports OnTriggerEnter/OnTriggerExit to the components of both objects when a
/// collider that moves (a character controller, a kinematic collider, one whose module moves it) enters or leaves.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// Offset of the shape from the object's origin, in the object's own space (metres before scale).
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    /// Moved by code rather than standing still: trigger volumes notice it.
    bool kinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    /// For modules that move their object every frame (navigation agents): counts the collider as moving.
    void SetMovesItself(bool movesItself);
    /// Whether trigger volumes notice this collider entering and leaving them.
    bool movesItself() const { return _kinematic || _movesItself || alwaysMoves(); }

    /// The shape, in the collider's own space.
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Collider>& type);

protected:
    Collider();
    /// Call whenever what shape() returns has changed.
    void ShapeChanged();
    virtual bool alwaysMoves() const { return false; }

private:
    friend class PhysicsWorld;
    void MovementChanged();

    std::unique_ptr<ColliderBody> _body; // kept while disabled, so re-enabling does not rebuild the shape
    PhysicsWorld* _physics = nullptr;    // set while the collider is in a physics world
    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    bool _kinematic = false;
    bool _movesItself = false;
};

} // namespace Engine
