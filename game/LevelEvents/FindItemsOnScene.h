#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

#include <vector>

/// Checks that a set of level objects is switched on (each by its own switch; its parents do not count).
class FindItemsOnScene : public Engine::MonoBehaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> ItemsToSearch;
    Engine::SceneEvent<> OnFinded;
    Engine::SceneEvent<> OnLoaded;

    /// Raises OnFinded when every listed object is on.
    void FindItems();
    /// Raises OnLoaded when every listed object is on.
    void LoadItems();

    static void Describe(Engine::TypeBuilder<FindItemsOnScene>& type);

private:
    bool AllActive() const;
};
