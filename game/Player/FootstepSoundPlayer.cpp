/*
 * Turns distance walked into footstep sounds chosen by the floor. ProgressStepCycle adds up
 * distance until a step is due; PlayFootStepAudio then asks ClipsUnderfoot for a list, which casts
 * a ray down and matches the floor's materials against the surface table. The list comes back by
 * reference, either the player's own or a surface's copy, because playing a clip reorders it in
 * place. Listeners hear of a step only after its clip has been started.
 */
#include "Player/FootstepSoundPlayer.h"

#include "StaticData/FootstepSurface.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "data/ModelAsset.h"
#include "data/ModelMeshFilter.h"
#include "data/Trace.h"
#include "physics/RaycastHit.h"
#include "render/MeshRenderer.h"

#include <string>

namespace Player {

void FootstepSoundPlayer::Start() {
    _stepCycle = 0.0f;
}

void FootstepSoundPlayer::ProgressStepCycle(float speed) {
    // At 5 m/s a frame of 0.02 s adds 0.1 m.
    _stepCycle += Engine::Time::deltaTime() * speed;
    if (_stepCycle < _stepInterval)
        return;
    // The overshoot is dropped: the next step is a whole interval away.
    _stepCycle = 0.0f;
    PlayFootStepAudio();
}

void FootstepSoundPlayer::SetFootstepSounds(const std::vector<Engine::AudioClip*>& clips) {
    _footstepSounds = clips;
    // A new set may be too short as well, so it gets its own error report.
    _tooFewClipsReported = false;
}

const StaticData::FootstepSurface* FootstepSoundPlayer::SurfaceUnderfoot() const {
    if (!_surfaces)
        return nullptr;
    const glm::vec3 feet = transform().position();
    Engine::RaycastHit hit;
    // Starting above the feet lets the ray still meet a floor they have sunk into slightly; its
    // length of 0.5 + 0.6 = 1.1 m ends 0.6 m below them.
    if (!Engine::Physics::Raycast(feet + glm::vec3(0.0f, FLOOR_RAY_START, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), hit,
                                  FLOOR_RAY_START + FLOOR_RAY_BELOW, _groundLayers,
                                  Engine::QueryTriggerInteraction::Ignore))
        return nullptr;
    const Engine::GameObject* floor = hit.gameObject();
    return floor ? SurfaceOf(*floor) : nullptr;
}

const StaticData::FootstepSurface* FootstepSoundPlayer::SurfaceOf(const Engine::GameObject& floor) const {
    // The floor's look sits on the collider's object or below it (a model's meshes under its collider); the first
    // material the table knows names the floor, so the walls of a room model sharing its collider do not count.
    std::vector<Engine::MeshRenderer*> renderers;
    floor.GetComponentsInChildren(renderers);
    // Renderer materials go first: a match here wins over any model material below.
    for (const Engine::MeshRenderer* renderer : renderers)
        if (const StaticData::FootstepSurface* surface = _surfaces->Find(renderer->sharedMaterial()))
            return surface;
    std::vector<Engine::ModelMeshFilter*> meshes;
    floor.GetComponentsInChildren(meshes);
    for (const Engine::ModelMeshFilter* mesh : meshes) {
        const Engine::ModelAsset* model = mesh->model;
        // A mesh index outside the model's list is skipped, so the other meshes can still name the
        // floor.
        if (!model || mesh->mesh < 0 || mesh->mesh >= static_cast<int>(model->meshes.size()))
            continue;
        for (const Engine::ModelMesh::Primitive& primitive :
             model->meshes[static_cast<std::size_t>(mesh->mesh)].primitives)
            if (primitive.material >= 0 && primitive.material < static_cast<int>(model->materials.size()))
                if (const StaticData::FootstepSurface* surface = _surfaces->FindModelMaterial(
                        model->materials[static_cast<std::size_t>(primitive.material)].name))
                    return surface;
    }
    return nullptr;
}

std::vector<Engine::AudioClip*>& FootstepSoundPlayer::ClipsUnderfoot() {
    const StaticData::FootstepSurface* surface = SurfaceUnderfoot();
    if (!surface)
        return _footstepSounds;
    // The clips are copied on the first step on a surface; later steps find that copy in the order
    // they left it, and the table's own list stays untouched.
    auto [at, added] = _surfaceClips.try_emplace(surface, surface->Clips);
    if (at->second.size() >= 2)
        return at->second;
    // `added` is true only when the copy was just made, so the error is logged once per surface,
    // not at every step.
    if (added)
        Engine::Debug::LogError("Footstep surface '" + surface->assetPath() + "' needs at least two clips, has " +
                                std::to_string(at->second.size()) + "; the player's own steps are heard on it.");
    return _footstepSounds;
}

void FootstepSoundPlayer::PlayFootStepAudio() {
    std::vector<Engine::AudioClip*>& clips = ClipsUnderfoot();
    const int count = static_cast<int>(clips.size());
    // Slot 0 is never chosen, so a single clip could never be played.
    if (count < 2) {
        // Only the player's own set can be this short, since ClipsUnderfoot returns a surface's
        // list only with two clips or more.
        if (_tooFewClipsReported)
            return;
        _tooFewClipsReported = true;
        Engine::Debug::LogError("FootstepSoundPlayer on '" + Path() + "' needs at least two footstep clips, has " +
                                std::to_string(count) + "; steps are silent.");
        return;
    }
    const int n = Engine::Random::Range(1, count);
    Engine::AudioClip* clip = clips[n];
    _footstepAudioSource->SetClip(clip);
    _footstepAudioSource->PlayOneShot(clip);
    // The clip just played trades places with slot 0: [A, B, C] with n = 2 becomes [C, B, A],
    // leaving B and A for the next draw.
    clips[n] = clips[0];
    clips[0] = clip;
    Engine::Trace::Write("footstep", {{"clip", clip->name()}});
    if (OnStepPlayed.HasListeners())
        OnStepPlayed.Invoke();
}

void FootstepSoundPlayer::Describe(Engine::TypeBuilder<FootstepSoundPlayer>& type) {
    type.Field("_footstepAudioSource", &FootstepSoundPlayer::_footstepAudioSource)
        .Field("_footstepSounds", &FootstepSoundPlayer::_footstepSounds)
        .Field("_stepInterval", &FootstepSoundPlayer::_stepInterval)
        .Field("_surfaces", &FootstepSoundPlayer::_surfaces)
        .Field("_groundLayers", &FootstepSoundPlayer::_groundLayers);
}

} // namespace Player
