#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/Selectable.h"

#include <string>

namespace Settings {

/// Opens a page of the settings from its resource (for example "OptionsPage" or "ControlsPage") over the panel
/// behind it: the page is made as the last child of this object, `_behind` is hidden while it is up, and once the
/// page is gone (destroyed or switched off) `_behind` shows again with `_returnTo` selected, so a keyboard or
/// gamepad player lands where they left. Sits on an object that stays active while the page is up.
class PageOpener : public Engine::MonoBehaviour {
public:
    bool IsOpen() const { return _page && _page->activeSelf(); }

    /// Bound to the button that leads to the page. A missing resource is one logged error; the panel stays.
    void Open();

    void Update() override;

    static void Describe(Engine::TypeBuilder<PageOpener>& type);

private:
    void Return();

    std::string _pageResource;
    Engine::Ref<Engine::GameObject> _behind;
    Engine::Ref<Engine::Selectable> _returnTo;
    Engine::Ref<Engine::GameObject> _page;
    bool _opened = false;
    bool _reportedMissing = false;
};

} // namespace Settings
