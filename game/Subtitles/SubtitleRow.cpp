#include "Subtitles/SubtitleRow.h"

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "ui/RectTransform.h"

namespace {

// A row rises in the last fifth of each step and rests for the rest of it.
constexpr float RISE_SHARE = 0.2f;
constexpr float REST_SHARE = 0.8f;

} // namespace

void SubtitleRow::HideRow(int distance, float pause) {
    StartCoroutine(MoveRow(distance, pause));
}

Engine::Routine SubtitleRow::MoveRow(int distance, float pause) {
    _moveSpeed = pause > 0.0f ? static_cast<float>(distance) / (pause * RISE_SHARE) : 0.0f;
    co_await Engine::WaitForSeconds{pause * REST_SHARE};
    co_await Rise(static_cast<float>(distance));
    co_await Engine::WaitForSeconds{pause * REST_SHARE};
    co_await Rise(static_cast<float>(distance));
    Engine::World::Current().Destroy(gameObject());
}

Engine::Routine SubtitleRow::Rise(float distance) {
    auto* rect = gameObject().GetComponent<Engine::RectTransform>();
    if (!rect || _moveSpeed <= 0.0f)
        co_return;
    float height = rect->anchoredPosition().y;
    const float target = height + distance;
    // The last step may pass the target: rows keep their pace rather than snap.
    while (height < target) {
        height += _moveSpeed * Engine::Time::deltaTime();
        rect->SetAnchoredPosition({0.0f, height});
        co_await Engine::EndOfFrame{};
    }
}
