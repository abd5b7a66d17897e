#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

/// A loaded scene: owns its root objects. The world owns the scenes, plus one persistent scene holding the
/// objects marked to survive scene loads.
class Scene {
public:
    explicit Scene(std::string name, bool persistent = false) : _name(std::move(name)), _persistent(persistent) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    bool isPersistent() const { return _persistent; }
    /// True once the world runs the scene; objects attached to a loaded scene are alive.
    bool isLoaded() const { return _loaded; }
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return _roots; }

    /// Takes ownership of a root object; when the scene is loaded, the tree comes alive (Awake, OnEnable).
    GameObject& AddRootObject(std::unique_ptr<GameObject> root);

private:
    friend class World;
    friend class GameObject;

    std::string _name;
    bool _persistent;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace Engine
