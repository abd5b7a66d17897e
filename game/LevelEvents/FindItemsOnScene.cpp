/*
 * Answers the same question for two callers: both public methods ask AllActive and differ only in
 * the event they raise, and neither raises anything when an object is off.
 */
#include "LevelEvents/FindItemsOnScene.h"

void FindItemsOnScene::FindItems() {
    if (AllActive())
        OnFinded.Invoke();
}

void FindItemsOnScene::LoadItems() {
    if (AllActive())
        OnLoaded.Invoke();
}

// Stops at the first missing or inactive object. An empty list counts as all active, so the event
// is raised.
bool FindItemsOnScene::AllActive() const {
    // A listed object that has been destroyed is not there to be found.
    for (const Engine::Ref<Engine::GameObject>& item : ItemsToSearch)
        if (!item || !item->activeSelf())
            return false;
    return true;
}

void FindItemsOnScene::Describe(Engine::TypeBuilder<FindItemsOnScene>& type) {
    type.Base<Engine::Behaviour>()
        .Field("ItemsToSearch", &FindItemsOnScene::ItemsToSearch)
        .Field("OnFinded", &FindItemsOnScene::OnFinded)
        .Field("OnLoaded", &FindItemsOnScene::OnLoaded)
        .Method("FindItems", &FindItemsOnScene::FindItems)
        .Method("LoadItems", &FindItemsOnScene::LoadItems);
}
