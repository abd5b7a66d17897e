/*
 * Shows what the enemies sense as coloured lines and floating strategy names. Update only turns F3
 * presses into mode changes, while LateUpdate rebuilds the whole picture from the current enemies
 * and hands the lines to Engine::DebugLines through Submit. Labels are kept in a pool reused by
 * index, so a label belongs to a position in this frame's enumeration and not to a particular
 * enemy. Because LateUpdate does nothing in Mode::Off, SetMode has to remove whatever is still
 * showing.
 */
#include "BotAI/EnemyDebugOverlay.h"

#include "BotAI/BotHearing.h"
#include "BotAI/BotStrategy.h"
#include "BotAI/BotVision.h"
#include "BotAI/GizmosSpherePainter.h"
#include "BotAI/Tracking.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/Trace.h"
#include "input/InputSystem.h"
#include "navigation/NavigationWorld.h"
#include "render/Camera.h"
#include "render/DebugLines.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace BotAI {

namespace {
constexpr int LABEL_FONT_SIZE = 22;
// In pixels, because the label canvas has a constant scale of 1.
constexpr glm::vec2 LABEL_SIZE{320.0f, 32.0f};
// Above every panel of the game: the overlay is a view on the world, not part of it.
constexpr int CANVAS_ORDER = 1000;
} // namespace

EnemyDebugOverlay& EnemyDebugOverlay::Install(Engine::World& world, bool on) {
    Engine::GameObject& object = Engine::GameObject::Create("EnemyDebugOverlay");
    world.DontDestroyOnLoad(object);
    auto& overlay = object.AddComponent<EnemyDebugOverlay>();
    // Starting with Off writes no trace, because _mode is already Off and SetMode traces changes
    // only.
    overlay.SetMode(on ? Mode::Enemies : Mode::Off);
    return overlay;
}

void EnemyDebugOverlay::SetMode(Mode mode) {
    // Indexed by the enum's value, so the order must match the declaration of Mode.
    static constexpr const char* NAMES[] = {"off", "enemies", "enemies_and_navmesh"};
    if (mode != _mode)
        Engine::Trace::Write("debug_overlay", {{"mode", NAMES[static_cast<int>(mode)]}});
    _mode = mode;
    if (_mode == Mode::Off) {
        _lines.clear();
        HideLabelsFrom(0);
        Engine::DebugLines::Clear();
    }
}

void EnemyDebugOverlay::Update() {
    auto* input = Engine::World::Current().Find<Engine::InputSystem>();
    const bool held = input && input->keyboard().IsPressed(Engine::Key::F3);
    // Acts only on the frame where the key goes down; without _toggleHeld a held F3 would run
    // through the modes frame after frame.
    if (held && !_toggleHeld)
        SetMode(_mode == Mode::Off ? Mode::Enemies : _mode == Mode::Enemies ? Mode::EnemiesAndNavMesh : Mode::Off);
    _toggleHeld = held;
}

void EnemyDebugOverlay::LateUpdate() {
    if (_mode == Mode::Off)
        return;
    _lines.clear();
    // Counts enemies, not visible names: an enemy whose label is hidden still takes its slot. With
    // three labels in the pool and two enemies now, slots 0 and 1 are placed and slot 2 is hidden
    // below.
    std::size_t shown = 0;
    for (BotStrategy* enemy : Engine::World::Current().FindObjectsOfType<BotStrategy>()) {
        DrawEnemy(*enemy);
        PlaceLabel(shown++, *enemy);
    }
    HideLabelsFrom(shown);
    DrawNavigation();
    Submit();
}

void EnemyDebugOverlay::DrawEnemy(const BotStrategy& enemy) {
    if (const BotVision* vision = enemy.Vision())
        vision->DrawGizmo(_lines);
    if (const BotHearing* hearing = enemy.Hearing()) {
        hearing->DrawGizmo(_lines);
        GizmosSpherePainter::WireSphere(_lines, hearing->transform().position(), enemy.StepHearingRadius(), STEP_COLOR);
    }
    // Searched for among the children as well, since the strategy has no accessor for it; an enemy
    // lacking one of these components just goes without that shape.
    if (const Tracking* tracking = enemy.gameObject().GetComponentInChildren<Tracking>())
        tracking->DrawGizmo(_lines);
}

void EnemyDebugOverlay::DrawNavigation() {
    const auto* navigation = Engine::World::Current().Find<Engine::NavigationWorld>();
    if (!navigation)
        return;
    using Kind = Engine::NavDebugLine::Kind;
    // Agent paths are drawn in both active modes, the mesh's own lines only in EnemiesAndNavMesh.
    for (const Engine::NavDebugLine& line : navigation->DebugLines()) {
        if (line.kind == Kind::AgentPath)
            _lines.push_back({line.from, line.to, PATH_COLOR});
        else if (_mode == Mode::EnemiesAndNavMesh)
            _lines.push_back(
                {line.from, line.to, line.kind == Kind::MeshBoundary ? MESH_BOUNDARY_COLOR : MESH_EDGE_COLOR});
    }
}

void EnemyDebugOverlay::PlaceLabel(std::size_t index, const BotStrategy& enemy) {
    Engine::Text& label = Label(index);
    const Engine::Camera* camera = Engine::Camera::main();
    const glm::vec3 eye = enemy.Vision() ? enemy.Vision()->transform().position() : enemy.transform().position();
    const glm::vec2 screen = Engine::Canvas::screenSize();
    // Without a camera the point gets z = -1, so the depth test below hides the label and no
    // separate case is needed.
    const glm::vec3 point =
        camera ? camera->WorldToScreenPoint(eye + glm::vec3(0.0f, LABEL_HEIGHT, 0.0f), screen) : glm::vec3(-1.0f);
    const bool inView = point.z > 0.0f;
    // Set both ways each frame, since the slot may have been left hidden or showing by a different
    // enemy.
    label.gameObject().SetActive(inView);
    if (!inView)
        return;
    label.SetText(enemy.ActiveStrategyName());
    label.gameObject().GetComponent<Engine::RectTransform>()->SetAnchoredPosition(glm::vec2(point));
}

// Creates the canvas on first use and grows the pool until the index exists: asking for 2 with an
// empty pool makes three labels. The canvas is a child of the overlay's object, so the labels stay
// with it.
Engine::Text& EnemyDebugOverlay::Label(std::size_t index) {
    if (!_canvas) {
        Engine::GameObject& canvas = Engine::GameObject::Create("EnemyDebugLabels");
        canvas.SetParent(&gameObject(), false);
        canvas.AddComponent<Engine::RectTransform>();
        auto& settings = canvas.AddComponent<Engine::Canvas>();
        settings.SetSortingOrder(CANVAS_ORDER);
        // Canvas units are pixels, so a label goes where the camera puts the enemy's head on screen.
        settings.SetUiScaleMode(Engine::Canvas::ScaleMode::ConstantPixelSize);
        settings.SetConstantScaleFactor(1.0f);
        _canvas = Engine::Ref<Engine::GameObject>(&canvas);
    }
    while (_labels.size() <= index) {
        Engine::GameObject& object = Engine::GameObject::Create("EnemyStrategyLabel");
        object.SetParent(_canvas.get(), false);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        // Both anchors at the canvas's corner (0, 0) let PlaceLabel use screen pixels directly as
        // the anchored position; the pivot then puts the middle of the text's lower edge on that
        // point.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.5f, 0.0f});
        rect.SetSizeDelta(LABEL_SIZE);
        auto& text = object.AddComponent<Engine::Text>();
        text.SetFontSize(LABEL_FONT_SIZE);
        text.SetAlignment(Engine::TextAnchor::LowerCenter);
        text.SetColor({1.0f, 1.0f, 0.6f, 1.0f});
        // Never in the way of a click on the game's own panels.
        text.SetRaycastTarget(false);
        _labels.emplace_back(&text);
    }
    return *_labels[index];
}

// Hides without destroying, so the labels can be reused; 0 hides them all, and an index past the
// end does nothing.
void EnemyDebugOverlay::HideLabelsFrom(std::size_t index) {
    for (std::size_t i = index; i < _labels.size(); ++i)
        if (_labels[i])
            _labels[i]->gameObject().SetActive(false);
}

std::vector<std::string> EnemyDebugOverlay::Labels() const {
    std::vector<std::string> shown;
    for (const Engine::Ref<Engine::Text>& label : _labels)
        if (label && label->gameObject().activeSelf())
            shown.push_back(label->text());
    return shown;
}

void EnemyDebugOverlay::Submit() const {
    // Cleared first, so this frame's lines replace the previous ones instead of piling up on them.
    Engine::DebugLines::Clear();
    for (const GizmoLine& line : _lines)
        Engine::DebugLines::Add(line.from, line.to, line.color);
}

void EnemyDebugOverlay::OnDestroy() {
    // The submitted lines are held outside this object and would otherwise outlast it.
    Engine::DebugLines::Clear();
}

void EnemyDebugOverlay::Describe(Engine::TypeBuilder<EnemyDebugOverlay>& type) {
    type.Base<Engine::Behaviour>();
}

} // namespace BotAI
