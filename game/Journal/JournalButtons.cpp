/*
 * Fills a panel with clickable buttons and empties it again. Create builds a button from a
 * template, labels it and wires its click; DestroyAll clears whatever the panel holds, whether or
 * not Create made it.
 */
#include "Journal/JournalButtons.h"

#include "audio/AudioSource.h"
#include "core/Debug.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/Instantiate.h"
#include "localization/LocalizeStringEvent.h"
#include "ui/Button.h"

#include <vector>

void JournalButtons::DestroyAll(Engine::GameObject& panel) {
    // The children are collected first, so that deactivating and destroying them cannot disturb
    // the walk by index.
    std::vector<Engine::GameObject*> children;
    for (std::size_t i = 0; i < panel.transform().childCount(); ++i)
        children.push_back(&panel.transform().GetChild(i).gameObject());
    for (Engine::GameObject* child : children) {
        child->SetActive(false);
        Engine::World::Current().Destroy(*child);
    }
}

Engine::Button* JournalButtons::Create(const Engine::Template& buttonTemplate, Engine::GameObject& panel,
                                       const std::string& table, const std::string& nameKey,
                                       std::function<void()> onClick, Engine::Ref<Engine::AudioSource> clickSource,
                                       Engine::AudioClip* clickClip) {
    Engine::GameObject* made = Engine::Instantiate(buttonTemplate, &panel.transform());
    Engine::Button* button = made ? made->GetComponentInChildren<Engine::Button>(true) : nullptr;
    // Covers both a template that built nothing and one without a button; in the second case the
    // object made is destroyed so that it does not stay on the panel.
    if (!button) {
        Engine::Debug::LogError("The journal page '" + panel.Path() + "' has a button template that makes no button.");
        if (made)
            Engine::World::Current().Destroy(*made);
        return nullptr;
    }
    if (auto* label = made->GetComponentInChildren<Engine::LocalizeStringEvent>(true))
        label->SetReference(table, nameKey);
    // The handler outlives this call, so it owns its copy of the action, which must not be empty.
    // The source is tested at click time, but the clip is a plain pointer and must outlive the
    // button.
    button->onClick().AddListener([onClick = std::move(onClick), clickSource, clickClip] {
        onClick();
        if (clickSource && clickClip)
            clickSource->PlayOneShot(clickClip);
    });
    return button;
}
