/*
 * Opens one page at a time and polls for its end. Open creates the page and hides the panel;
 * Update sees that the page is gone or inactive and lets Return restore the panel. The _opened
 * flag makes that happen once per opening.
 */
#include "Settings/PageOpener.h"

#include "core/World.h"
#include "data/Instantiate.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "ui/EventSystem.h"

namespace Settings {

void PageOpener::Open() {
    if (IsOpen())
        return;
    if (_reportedMissing)
        return; // said once already; the button simply does nothing
    Engine::Template* page = Engine::Resources::Load(_pageResource);
    if (!page) {
        // Resources has logged which page is missing; the button then does nothing, without repeating that.
        _reportedMissing = true;
        return;
    }
    _page = Engine::Instantiate(*page, &transform());
    if (!_page)
        return;
    // Set only after the page exists, so a failed creation leaves the panel visible.
    _opened = true;
    if (_behind)
        _behind->SetActive(false);
}

void PageOpener::Update() {
    if (_opened && !IsOpen())
        Return();
}

void PageOpener::Return() {
    _opened = false;
    // A page that was merely switched off still exists and is destroyed here, so the next Open
    // starts afresh.
    if (_page)
        Engine::World::Current().Destroy(*_page);
    if (_behind)
        _behind->SetActive(true);
    if (Engine::EventSystem* events = Engine::EventSystem::current(); events && _returnTo)
        events->SetSelectedGameObject(&_returnTo->gameObject());
}

void PageOpener::Describe(Engine::TypeBuilder<PageOpener>& type) {
    type.Base<Engine::Behaviour>()
        .Field("_pageResource", &PageOpener::_pageResource)
        .Field("_behind", &PageOpener::_behind)
        .Field("_returnTo", &PageOpener::_returnTo)
        .Method("Open", &PageOpener::Open);
}

} // namespace Settings
