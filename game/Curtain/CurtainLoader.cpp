#include "Curtain/CurtainLoader.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "data/Trace.h"

namespace {
constexpr float FADE_DELAY = 0.5f;
constexpr float FADE_STEP = 0.01f;
} // namespace

void CurtainLoader::Awake() {
    _curtain = gameObject().GetComponent<Engine::CanvasGroup>();
    if (!_curtain)
        Engine::Debug::LogError("CurtainLoader on '" + Path() + "' needs a CanvasGroup on its object.");
    Engine::World::Current().DontDestroyOnLoad(gameObject());
}

void CurtainLoader::Show() {
    gameObject().SetActive(true);
    if (_curtain) {
        _curtain->SetAlpha(1.0f);
        _curtain->SetBlocksRaycasts(true);
    }
}

void CurtainLoader::Hide() {
    // The fade runs over a scene that already plays: its interface (the pause button and panel among it) takes
    // the pointer from the first frame of the fade on.
    if (_curtain)
        _curtain->SetBlocksRaycasts(false);
    StartCoroutine(HideCoroutine());
}

Engine::Routine CurtainLoader::HideCoroutine() {
    // Real time, so that a pause in the first seconds of a level does not hold the curtain over its panel.
    co_await Engine::WaitForSecondsRealtime{FADE_DELAY};
    while (_curtain && _curtain->alpha() > 0.0f) {
        _curtain->SetAlpha(_curtain->alpha() - FADE_STEP);
        co_await Engine::WaitForSecondsRealtime{HideSpeed};
    }
    gameObject().SetActive(false);
    Engine::Trace::Write("curtain_hidden", {{"scene", Engine::World::Current().activeScene().name()}});
}

void CurtainLoader::Describe(Engine::TypeBuilder<CurtainLoader>& type) {
    type.Field("HideSpeed", &CurtainLoader::HideSpeed)
        .Method("Show", &CurtainLoader::Show)
        .Method("Hide", &CurtainLoader::Hide);
}
