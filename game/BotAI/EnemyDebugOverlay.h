#pragma once

#include "BotAI/GizmoLine.h"
#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Text;
class World;
} // namespace Engine

namespace BotAI {

class BotStrategy;

/// What the enemies sense, drawn over the game for whoever tunes a level: for each enemy its view frustum, its
/// hearing sphere with, inside it, the sphere in which the player's steps are heard now, its tracking sphere, its
/// path, and the name of its active strategy above its head. F3 switches it on, again adds the navigation mesh, a
/// third time off. It lives through scene loads and works the same headless, where nothing is drawn.
class EnemyDebugOverlay : public Engine::MonoBehaviour {
public:
    enum class Mode { Off, Enemies, EnemiesAndNavMesh };

    static constexpr glm::vec4 STEP_COLOR{1.0f, 0.45f, 0.1f, 1.0f};
    static constexpr glm::vec4 PATH_COLOR{0.2f, 1.0f, 0.3f, 1.0f};
    static constexpr glm::vec4 MESH_EDGE_COLOR{0.2f, 0.5f, 1.0f, 0.5f};
    static constexpr glm::vec4 MESH_BOUNDARY_COLOR{0.3f, 0.6f, 1.0f, 1.0f};
    /// Metres above the eye where the strategy's name is shown.
    static constexpr float LABEL_HEIGHT = 0.45f;

    /// Puts the overlay on an object of its own that outlives scene loads; `on` starts it showing the enemies.
    static EnemyDebugOverlay& Install(Engine::World& world, bool on);

    Mode mode() const { return _mode; }
    /// A change is traced as `debug_overlay` (`mode`: "off", "enemies", "enemies_and_navmesh").
    void SetMode(Mode mode);

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// The lines drawn this frame.
    const GizmoLines& lines() const { return _lines; }
    /// The strategy names shown this frame, one per enemy seen by the camera, in the order of the enemies.
    std::vector<std::string> Labels() const;

    static void Describe(Engine::TypeBuilder<EnemyDebugOverlay>& type);

private:
    void DrawEnemy(const BotStrategy& enemy);
    void DrawNavigation();
    void PlaceLabel(std::size_t index, const BotStrategy& enemy);
    Engine::Text& Label(std::size_t index);
    void HideLabelsFrom(std::size_t index);
    void Submit() const;

    Mode _mode = Mode::Off;
    bool _toggleHeld = false;
    GizmoLines _lines;
    Engine::Ref<Engine::GameObject> _canvas;
    std::vector<Engine::Ref<Engine::Text>> _labels;
};

} // namespace BotAI
