/*
 * Reads each stored option and pushes it into the live objects that it affects. Apply runs the
 * whole set: once from Start, again in the first LateUpdate after a scene load, and whenever
 * ApplyEverywhere is called. Between those runs LateUpdate only restyles the subtitle rows. Apart
 * from the subtitle view found in Start, targets are looked up afresh on each run, so only the
 * window requests and the original ambient lights are remembered from one run to the next.
 */
#include "Settings/OptionsApplier.h"

#include "Infrastructure/Services/DialogueService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/CameraNoise.h"
#include "Player/HUD_Element.h"
#include "Settings/Options.h"
#include "Settings/SubtitlesController.h"
#include "Subtitles/Subtitles_View.h"
#include "UI/InventoryViewer.h"
#include "audio/AudioMixer.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "render/RenderSettings.h"
#include "render/Renderer.h"
#include "render/VirtualCamera.h"
#include "render/Window.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <algorithm>

namespace Settings {

namespace {

// The result indexes the three-entry size tables, so it has to stay within 0..2: a stored 7
// becomes 2 and a stored -1 becomes 0.
int SubtitleSize() {
    return std::clamp(Options::GetInt(Options::SUBTITLE_SIZE, 1), 0, 2);
}

} // namespace

// Does nothing without a current world, so it may be called before one exists. Apply itself makes
// no such check.
void OptionsApplier::ApplyEverywhere() {
    if (!Engine::World::HasCurrent())
        return;
    for (OptionsApplier* applier : Engine::World::Current().FindObjectsOfType<OptionsApplier>())
        applier->Apply();
}

void OptionsApplier::Apply() {
    ApplyWindow();
    ApplyAudio();
    ApplyCamera();
    ApplyInterface();
    ApplyBrightness();
    // The service offers a switch, so it is called only when its state differs from the option; a
    // missing service is skipped.
    auto* dialogue =
        Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Services::DialogueService>();
    if (const bool shown = Options::GetBool(Options::SUBTITLES, true); dialogue && dialogue->SubsVisibility() != shown)
        dialogue->SwitchSubsVisibility(shown);
    for (SubtitlesController* subtitles : Engine::World::Current().FindObjectsOfType<SubtitlesController>(true))
        subtitles->ShowSwitch();
    StyleSubtitleRows();
}

void OptionsApplier::Start() {
    _subtitles = gameObject().GetComponentInChildren<Subtitles_View>(true);
    // The handler only raises a flag, and LateUpdate does the work. It captures this, which is why
    // the token is kept for OnDestroy.
    _sceneLoadedToken =
        Engine::World::Current().sceneLoaded.Add([this](const std::string&) { _applyAfterLoad = true; });
    // Comes after the lookup of _subtitles, because StyleSubtitleRows returns early while that is
    // empty.
    Apply();
}

void OptionsApplier::LateUpdate() {
    // A level brings its own markers and light; they take the options once the level state has set them up.
    if (_applyAfterLoad) {
        _applyAfterLoad = false;
        Apply();
    }
    // Runs every frame, so a row added since the last option change also gets the chosen size and
    // background.
    StyleSubtitleRows();
}

// Removes the handler before the captured pointer goes stale. A token of 0 means Start never
// subscribed.
void OptionsApplier::OnDestroy() {
    if (_sceneLoadedToken && Engine::World::HasCurrent())
        Engine::World::Current().sceneLoaded.Remove(_sceneLoadedToken);
}

void OptionsApplier::ApplyWindow() {
    auto* renderer = Engine::World::Current().Find<Engine::Renderer>();
    if (!renderer)
        return; // headless: no window to change
    // Until the player chooses, the window stays as the game was started (--fullscreen, --vsync).
    Engine::Window& window = renderer->window();
    if (Options::Has(Options::WINDOW_MODE)) {
        const bool borderless = Options::GetString(Options::WINDOW_MODE, Options::WINDOWED) == Options::BORDERLESS;
        const auto mode = borderless ? Engine::WindowMode::BorderlessFullscreen : Engine::WindowMode::Windowed;
        // Both tests matter. If borderless was asked for and the window stayed windowed,
        // window.mode() still differs on the next run, but _askedMode already equals the option
        // and stops a second request. An empty _askedMode differs from every mode, so the first
        // run gets through.
        if (_askedMode != mode && window.mode() != mode)
            window.SetMode(mode);
        _askedMode = mode;
    }
    if (Options::Has(Options::VERTICAL_SYNC)) {
        const auto vsync =
            Options::GetBool(Options::VERTICAL_SYNC, true) ? Engine::VsyncMode::On : Engine::VsyncMode::Off;
        // Follows the same ask-once rule as the window mode.
        if (_askedVsync != vsync && window.vsync() != vsync)
            window.SetVsync(vsync);
        _askedVsync = vsync;
    }
}

void OptionsApplier::ApplyAudio() {
    Engine::AudioMixer& mixer = Engine::AudioMixer::Main();
    // Volumes are stored in decibels and go to the mixer unconverted, with 0 as full level and -80
    // as the floor.
    mixer.SetFloat(Engine::AudioMixer::MASTER_GROUP, Options::GetFloat(Options::MASTER_VOLUME, 0.0f, -80.0f, 0.0f));
    mixer.SetFloat("Voices", Options::GetFloat(Options::VOICE_VOLUME, 0.0f, -80.0f, 0.0f));
    mixer.SetMono(Options::GetBool(Options::MONO_AUDIO, false));
}

void OptionsApplier::ApplyCamera() {
    const float fieldOfView =
        Options::GetFloat(Options::FIELD_OF_VIEW, DEFAULT_FIELD_OF_VIEW, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
    const bool shake = Options::GetBool(Options::CAMERA_SHAKE, true);
    const bool headBob = Options::GetBool(Options::HEAD_BOB, true);
    for (Player::CameraNoise* noise : Engine::World::Current().FindObjectsOfType<Player::CameraNoise>(true)) {
        noise->ShakeOn = shake;
        noise->HeadBobOn = headBob;
        if (noise->VirtualCamera)
            noise->VirtualCamera->SetFieldOfView(fieldOfView);
    }
}

void OptionsApplier::ApplyInterface() {
    const bool hidden = Options::GetBool(Options::HIDE_INTERFACE, false);
    Engine::World& world = Engine::World::Current();
    for (HUD_Element* marker : world.FindObjectsOfType<HUD_Element>(true))
        marker->SetHiddenByPlayer(hidden);
    for (UI::InventoryViewer* bar : world.FindObjectsOfType<UI::InventoryViewer>(true)) {
        auto* group = bar->gameObject().GetComponent<Engine::CanvasGroup>();
        // A bar without a group is already visible, so one is added only when hiding. It then
        // stays, and showing the bar again sets its alpha back to 1.
        if (!group) {
            if (!hidden)
                continue;
            group = &bar->gameObject().AddComponent<Engine::CanvasGroup>();
        }
        // Hidden, not switched off: the bar keeps following the inventory and its keys still work.
        group->SetAlpha(hidden ? 0.0f : 1.0f);
        // An invisible bar must not catch pointer input meant for what lies beneath it.
        group->SetBlocksRaycasts(!hidden);
    }
}

void OptionsApplier::ApplyBrightness() {
    const float brightness = Options::GetFloat(Options::BRIGHTNESS, 1.0f, MIN_BRIGHTNESS, MAX_BRIGHTNESS);
    // Drops entries whose settings object is gone, so the list does not grow with each level.
    std::erase_if(_madeAmbient, [](const auto& entry) { return !entry.first; });
    for (Engine::RenderSettings* settings : Engine::World::Current().FindObjectsOfType<Engine::RenderSettings>(true)) {
        auto made = std::find_if(_madeAmbient.begin(), _madeAmbient.end(),
                                 [settings](const auto& entry) { return entry.first.get() == settings; });
        // The light must be recorded before the first SetAmbientLight below, since later runs
        // scale this value. With a base of 0.2, brightness 1.5 gives 0.3 and a later 0.5 gives
        // 0.1, not 0.15.
        if (made == _madeAmbient.end())
            made = _madeAmbient.insert(_madeAmbient.end(), {Engine::Ref(settings), settings->ambientLight()});
        glm::vec4 light = made->second;
        light = glm::vec4(glm::vec3(light) * brightness, light.a);
        settings->SetAmbientLight(light);
    }
}

// Sets spacing, height, band opacity and font from one size index, so they stay in step: size 2
// gives rows 86 high, 93 apart, with 62-point text. A row lacking one of the components keeps the
// rest of its styling.
void OptionsApplier::StyleSubtitleRows() {
    if (!_subtitles)
        return;
    const int size = SubtitleSize();
    const float background = Options::GetFloat(Options::SUBTITLE_BACKGROUND, DEFAULT_SUBTITLE_BACKGROUND, 0.0f, 1.0f);
    // Rows rise by their own height plus a small gap, so larger rows never overlap.
    _subtitles->distanceBetweenRows = SUBTITLE_ROW_HEIGHTS[size] + 7;
    Engine::Transform& view = _subtitles->transform();
    for (std::size_t i = 0; i < view.childCount(); ++i) {
        Engine::GameObject& row = view.GetChild(i).gameObject();
        if (auto* rect = row.GetComponent<Engine::RectTransform>())
            rect->SetSizeDelta({rect->sizeDelta().x, static_cast<float>(SUBTITLE_ROW_HEIGHTS[size])});
        if (auto* band = row.GetComponent<Engine::Image>()) {
            glm::vec4 color = band->color();
            color.a = background;
            band->SetColor(color);
        }
        if (auto* text = row.GetComponentInChildren<Engine::Text>())
            text->SetFontSize(SUBTITLE_FONT_SIZES[size]);
    }
}

void OptionsApplier::Describe(Engine::TypeBuilder<OptionsApplier>& type) {
    type.Base<Engine::Behaviour>();
}

} // namespace Settings
