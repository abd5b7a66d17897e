#pragma once

#include "Infrastructure/Services/ICoroutineRunner.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {
class NavMeshAgent;
}

namespace Audio {
class Music;
}

namespace Infrastructure::Factory {
class IGameFactory;
}

namespace Infrastructure::Services {
class ComplexityService;
}

namespace Player {
class FootstepSoundPlayer;
}

namespace BotAI {

class BotAnimator;
class BotAudio;
class BotHearing;
class BotVision;
class IBotStrategy;

/// The enemy's brain: keeps one strategy active and switches when a strategy reports its end, when the enemy sees
/// the player and when it hears the player. Set up afresh at every load of its level, with the difficulty's
/// speeds, view and hearing. It runs its strategies' routines, so the catch can stop them all at once; switching
/// strategies never stops a routine, and a routine still running calls its own handler when its condition holds.
class BotStrategy : public Engine::MonoBehaviour,
                    public Infrastructure::Services::ISavedProgress,
                    public Infrastructure::Services::ICoroutineRunner {
public:
    static constexpr int PATROL = 0;
    static constexpr int LOOK_AROUND = 1;
    static constexpr int CHASE = 2;
    static constexpr int ATTACK = 3;
    /// Steps are heard within this share of the hearing radius, scaled by their volume.
    static constexpr float STEP_HEARING_SHARE = 0.6f;

    std::vector<Engine::Ref<Engine::GameObject>> PatrolPoints;

    const std::shared_ptr<IBotStrategy>& ActiveStrategy() const { return _activeStrategy; }
    /// Stores the strategy and, when there is one, executes it at once: the only way a strategy becomes active.
    void SetActiveStrategy(std::shared_ptr<IBotStrategy> strategy);
    /// The standing strategy in a slot (PATROL ... ATTACK); empty before the first load.
    const std::shared_ptr<IBotStrategy>& Strategy(int slot) const { return _strategies[slot]; }

    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;
    /// Builds everything: the player, the music, the difficulty, a fresh set of strategies, the patrol from point 0.
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    /// A noise the player made, heard within the full hearing radius; interrupts even a chase.
    void RegisterSound();
    /// One of the player's footsteps, heard within 60 % of the radius at full step volume.
    void RegisterStepSound();

    Engine::Coroutine StartCoroutine(Engine::Routine routine) override;

    void Update() override;
    void OnDestroy() override;

    /// The trace's name of the active strategy ("patrol", "look_around", "chase", "attack", "hearing"); empty
    /// before the first load.
    const char* ActiveStrategyName() const;
    /// How far the player's steps are heard now: the hearing radius × 0.6 × the step volume.
    float StepHearingRadius() const;
    BotVision* Vision() const { return _botVision.get(); }
    BotHearing* Hearing() const { return _botHearing.get(); }
    Engine::NavMeshAgent* Agent() const { return _navMesh.get(); }

    float WalkingSpeed() const { return _walkingSpeed; }
    float RunningSpeed() const { return _runningSpeed; }
    float CoolDownTime() const { return _coolDownTime; }

    static void Describe(Engine::TypeBuilder<BotStrategy>& type);

private:
    bool FindCollaborators();
    void ReadComplexity();
    void BuildStrategies();
    void StartHearing(const char* kind, float distance, float radius);
    void CatchPlayer();
    bool CheckBotIsAngry() const;
    void ResetPosition();
    void ListenToSteps();
    void StopListeningToSteps();
    const char* StrategyName(const IBotStrategy* strategy) const;

    float _walkingSpeed = 0.0f;
    float _runningSpeed = 0.0f;
    float _lookAroundTime = 0.0f;
    float _coolDownTime = 0.0f;
    float _followingStoppingDistance = 0.0f;
    float _playerFollowingStoppingDistance = 0.0f;
    Engine::Ref<BotVision> _botVision;
    Engine::Ref<BotHearing> _botHearing;
    Engine::Ref<Engine::NavMeshAgent> _navMesh;
    Engine::Ref<BotAnimator> _botAnimator;
    Engine::Ref<BotAudio> _botAudio;
    Engine::SceneEvent<> _onPlayerDie;
    Engine::SceneEvent<> _onPlayerRestart;
    Engine::Ref<Engine::GameObject> _player;
    std::array<std::shared_ptr<IBotStrategy>, 4> _strategies;
    std::shared_ptr<IBotStrategy> _activeStrategy;
    Infrastructure::Factory::IGameFactory* _gameFactory = nullptr;
    Engine::Ref<Audio::Music> _music;
    Infrastructure::Services::ComplexityService* _complexityService = nullptr;
    Engine::Ref<Player::FootstepSoundPlayer> _footstepSoundPlayer;
    Engine::ListenerToken _stepToken = 0;
};

} // namespace BotAI
