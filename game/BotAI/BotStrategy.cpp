/*
 * Runs the enemy as a state machine with one active strategy at a time. LoadProgress checks the
 * collaborators, builds the four fixed strategies and starts the patrol. From then on sight
 * (Update), the player's steps and noises (RegisterSound) bring in new strategies, and the
 * callbacks given to the strategies hand over to the next one. Changes go through
 * SetActiveStrategy, which executes the new strategy at once. A patrol leads to looking around and
 * back, a chase to the attack or back to the patrol, and a heard sound to looking around.
 */
#include "BotAI/BotStrategy.h"

#include "Audio/Music.h"
#include "BotAI/AttackStrategy.h"
#include "BotAI/BotAnimator.h"
#include "BotAI/BotAudio.h"
#include "BotAI/BotHearing.h"
#include "BotAI/BotVision.h"
#include "BotAI/FollowingPlayerStrategy.h"
#include "BotAI/FollowingStrategy.h"
#include "BotAI/HearingStrategy.h"
#include "BotAI/LookAroundStrategy.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ComplexityService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/FootstepSoundPlayer.h"
#include "Player/PlayerDie.h"
#include "audio/AudioSource.h"
#include "core/Debug.h"
#include "core/Transform.h"
#include "data/Trace.h"
#include "navigation/NavMeshAgent.h"

namespace BotAI {

using Infrastructure::Services::ServiceLocator;

// Null only clears the active strategy. The trace is written before Execute, so a change of
// strategy made inside Execute is traced after this one.
void BotStrategy::SetActiveStrategy(std::shared_ptr<IBotStrategy> strategy) {
    _activeStrategy = std::move(strategy);
    if (!_activeStrategy)
        return;
    Engine::Trace::Write("enemy_strategy", {{"enemy", gameObject().name()},
                                            {"strategy", StrategyName(_activeStrategy.get())},
                                            {"position", Engine::Trace::Value(transform().position())}});
    // Held here as well: a handler run inside Execute may replace the active strategy.
    const std::shared_ptr<IBotStrategy> executing = _activeStrategy;
    executing->Execute();
}

void BotStrategy::SaveProgress(Infrastructure::Data::PlayerProgress&) {}

// The order matters: FindCollaborators proves the pointers that the later steps use unchecked, and
// ReadComplexity sets the speeds and the cooldown that BuildStrategies hands to the constructors.
// Each run builds the strategies anew, so they follow the difficulty chosen by then. If a required
// collaborator is missing, nothing after the check happens.
void BotStrategy::LoadProgress(Infrastructure::Data::PlayerProgress&) {
    if (!FindCollaborators())
        return;
    ResetPosition();
    _botAnimator->PlayIdle();
    ReadComplexity();
    BuildStrategies();
    SetActiveStrategy(_strategies[PATROL]);
    AttackStrategy::_isPlayerAlive = true;
    if (_onPlayerRestart.HasListeners())
        _onPlayerRestart.Invoke();
    ListenToSteps();
}

bool BotStrategy::FindCollaborators() {
    _gameFactory = ServiceLocator::Container().Require<Infrastructure::Factory::IGameFactory>("BotStrategy");
    _complexityService =
        ServiceLocator::Container().Require<Infrastructure::Services::ComplexityService>("BotStrategy");
    if (!_gameFactory || !_complexityService)
        return false;
    const std::string where = "BotStrategy on '" + Path() + "'";
    if (!_botVision || !_botHearing || !_navMesh || !_botAnimator || !_botAudio) {
        Engine::Debug::LogError(where + " misses one of _botVision, _botHearing, _navMesh, _botAnimator, _botAudio; "
                                        "the enemy stays idle.");
        return false;
    }
    // Point 0 is required because ResetPosition puts the enemy there; the other points are not
    // checked here.
    if (PatrolPoints.empty() || !PatrolPoints[0]) {
        Engine::Debug::LogError(where + " has no patrol point 0; the enemy stays idle.");
        return false;
    }
    // ReadComplexity dereferences this pointer without a check of its own.
    if (!_complexityService->CurrentComplexityLevel) {
        Engine::Debug::LogError(where + ": no difficulty is chosen; the enemy stays idle.");
        return false;
    }
    Engine::GameObject* playerRoot = _gameFactory->Player().get();
    auto* playerDie = playerRoot ? playerRoot->GetComponentInChildren<Player::PlayerDie>() : nullptr;
    if (!playerDie) {
        Engine::Debug::LogError(where + ": the player object with PlayerDie is missing; the enemy stays idle.");
        return false;
    }
    // The object that carries PlayerDie, which may be a child of the player's root. CatchPlayer
    // looks for the component on exactly this object.
    _player = &playerDie->gameObject();
    Engine::GameObject* musicObject = _gameFactory->Music().get();
    // The music and the footstep player are optional: without them the enemy still runs, so their
    // users test for null.
    _music = musicObject ? musicObject->GetComponentInChildren<Audio::Music>() : nullptr;
    _footstepSoundPlayer = playerRoot->GetComponentInChildren<Player::FootstepSoundPlayer>();
    return true;
}

void BotStrategy::ReadComplexity() {
    const StaticData::ComplexityData& complexity = *_complexityService->CurrentComplexityLevel;
    _walkingSpeed = complexity.WalkingSpeed;
    _runningSpeed = complexity.RunningSpeed;
    // These overwrite whatever the vision and hearing components held before.
    _botVision->Fov = complexity.LookingAngle;
    _botVision->MaxRange = complexity.LookingDistance;
    _botHearing->SphereRadius = complexity.HearingRadius;
    _coolDownTime = complexity.CooldownTime;
}

void BotStrategy::BuildStrategies() {
    auto patrol = std::make_shared<FollowingStrategy>(
        _walkingSpeed, _followingStoppingDistance, _navMesh, _botAnimator, PatrolPoints,
        [this] {
            // The callbacks look into `_strategies` when they run, not when they are made, so they
            // can name slots that are filled only at the end of this method.
            SetActiveStrategy(_strategies[LOOK_AROUND]);
            _botAudio->PlayPatrolClip();
        },
        this);
    auto lookAround = std::make_shared<LookAroundStrategy>(
        _botAnimator, _lookAroundTime, [this] { SetActiveStrategy(_strategies[PATROL]); }, this);
    auto chase = std::make_shared<FollowingPlayerStrategy>(
        _runningSpeed, _playerFollowingStoppingDistance, _navMesh, _botAnimator, _player,
        [this] { SetActiveStrategy(_strategies[ATTACK]); },
        [this] {
            SetActiveStrategy(_strategies[PATROL]);
            if (_music)
                _music->PlayCalm();
        },
        this, _coolDownTime, _botVision);
    auto attack = std::make_shared<AttackStrategy>(_botAnimator, [this] { CatchPlayer(); });
    // The order must match the slot constants PATROL, LOOK_AROUND, CHASE and ATTACK, and the names
    // listed in StrategyName.
    _strategies = {patrol, lookAround, chase, attack};
}

void BotStrategy::Update() {
    // An enemy already chasing or attacking is left alone. Otherwise each frame with the player in
    // sight would start the chase again and play the dangerous track from its beginning.
    if (!_player || !_botVision || !_botVision->HitPlayer(*_player, _navMesh.get()) || CheckBotIsAngry())
        return;
    Engine::Trace::Write("enemy_saw_player", {{"enemy", gameObject().name()}});
    SetActiveStrategy(_strategies[CHASE]);
    if (_music)
        _music->PlayDangerous();
    if (_botAudio)
        _botAudio->PlayAngryClip();
}

void BotStrategy::RegisterStepSound() {
    // Steps are ignored during a chase or an attack, so the player's own running does not turn a
    // chase into a mere search.
    if (CheckBotIsAngry() || !_player || !_botHearing || !_footstepSoundPlayer)
        return;
    const float distance = _botHearing->CalculateDistance(*_player);
    const float radius = StepHearingRadius();
    if (distance <= radius)
        StartHearing("step", distance, radius);
}

// The hearing radius cut down by a fixed share and by the volume of the footstep source: at volume
// 0.5 a step carries half as far as at volume 1. Without a source the radius is 0.
float BotStrategy::StepHearingRadius() const {
    const Engine::AudioSource* source = _footstepSoundPlayer ? _footstepSoundPlayer->FootstepSource() : nullptr;
    if (!source || !_botHearing)
        return 0.0f;
    return source->volume() * (_botHearing->SphereRadius * STEP_HEARING_SHARE);
}

void BotStrategy::RegisterSound() {
    if (!_player || !_botHearing)
        return;
    const float distance = _botHearing->CalculateDistance(*_player);
    if (distance <= _botHearing->SphereRadius)
        StartHearing("noise", distance, _botHearing->SphereRadius);
}

void BotStrategy::StartHearing(const char* kind, float distance, float radius) {
    Engine::Trace::Write("enemy_heard",
                         {{"enemy", gameObject().name()}, {"kind", kind}, {"distance", distance}, {"radius", radius}});
    // Made afresh for each sound and kept in no slot, so a second sound replaces the first search
    // with a new one. When it ends, the enemy looks around and then returns to the patrol.
    SetActiveStrategy(std::make_shared<HearingStrategy>(
        _walkingSpeed, _followingStoppingDistance, _navMesh, _botAnimator, _player,
        [this] { SetActiveStrategy(_strategies[LOOK_AROUND]); }, this));
}

// Called back by the attack strategy. The coroutines on this component are ended first, then the
// player's own death event is raised, then the enemy's, and the scream comes last.
void BotStrategy::CatchPlayer() {
    StopAllCoroutines();
    Engine::Trace::Write("player_caught", {{"enemy", gameObject().name()}});
    if (_player) {
        if (auto* playerDie = _player->GetComponent<Player::PlayerDie>();
            playerDie && playerDie->OnPlayerDie.HasListeners())
            playerDie->OnPlayerDie.Invoke();
    }
    if (_onPlayerDie.HasListeners())
        _onPlayerDie.Invoke();
    if (_botAudio)
        _botAudio->PlayerCatchClip();
}

bool BotStrategy::CheckBotIsAngry() const {
    // The null test matters before the strategies are built: an empty active strategy would equal
    // the empty slots and count as angry.
    return _activeStrategy && (_activeStrategy == _strategies[CHASE] || _activeStrategy == _strategies[ATTACK]);
}

void BotStrategy::ResetPosition() {
    // The agent is off while the position is set directly, and takes over again from the new
    // place.
    _navMesh->SetEnabled(false);
    transform().SetPosition(PatrolPoints[0]->transform().position());
    _navMesh->SetEnabled(true);
}

void BotStrategy::ListenToSteps() {
    // LoadProgress can run more than once; without this, a second listener on the same footstep
    // player would handle each step twice.
    StopListeningToSteps();
    if (_footstepSoundPlayer)
        _stepToken = _footstepSoundPlayer->OnStepPlayed.Add([this] { RegisterStepSound(); });
}

void BotStrategy::StopListeningToSteps() {
    // Token 0 stands for not listening, so calling this twice is harmless.
    if (_footstepSoundPlayer && _stepToken != 0)
        _footstepSoundPlayer->OnStepPlayed.Remove(_stepToken);
    _stepToken = 0;
}

// Lets the strategies, which are given this object, run their routines on it; that is why
// StopAllCoroutines in CatchPlayer ends them too.
Engine::Coroutine BotStrategy::StartCoroutine(Engine::Routine routine) {
    return Engine::MonoBehaviour::StartCoroutine(std::move(routine));
}

void BotStrategy::OnDestroy() {
    // Looked up again: at quit the registry is emptied before the world, and the factory may be gone.
    if (auto* factory = ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>())
        factory->RemoveProgressSaver(this);
    StopListeningToSteps();
}

const char* BotStrategy::ActiveStrategyName() const {
    return _activeStrategy ? StrategyName(_activeStrategy.get()) : "";
}

const char* BotStrategy::StrategyName(const IBotStrategy* strategy) const {
    static constexpr const char* NAMES[] = {"patrol", "look_around", "chase", "attack"};
    // Compares by identity with the four slots. A hearing strategy is in none of them, so it falls
    // through to the last return.
    for (int slot = PATROL; slot <= ATTACK; ++slot)
        if (_strategies[slot].get() == strategy)
            return NAMES[slot];
    return "hearing";
}

void BotStrategy::Describe(Engine::TypeBuilder<BotStrategy>& type) {
    // `_coolDownTime` is registered as a field, yet ReadComplexity replaces its value with the
    // difficulty's.
    type.Base<Engine::Behaviour>()
        .Field("PatrolPoints", &BotStrategy::PatrolPoints)
        .Field("_lookAroundTime", &BotStrategy::_lookAroundTime)
        .Field("_coolDownTime", &BotStrategy::_coolDownTime)
        .Field("_followingStoppingDistance", &BotStrategy::_followingStoppingDistance)
        .Field("_playerFollowingStoppingDistance", &BotStrategy::_playerFollowingStoppingDistance)
        .Field("_botVision", &BotStrategy::_botVision)
        .Field("_botHearing", &BotStrategy::_botHearing)
        .Field("_navMesh", &BotStrategy::_navMesh)
        .Field("_botAnimator", &BotStrategy::_botAnimator)
        .Field("_botAudio", &BotStrategy::_botAudio)
        .Field("_onPlayerDie", &BotStrategy::_onPlayerDie)
        .Field("_onPlayerRestart", &BotStrategy::_onPlayerRestart)
        .Method("RegisterSound", &BotStrategy::RegisterSound);
}

} // namespace BotAI
