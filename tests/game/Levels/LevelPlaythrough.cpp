/*
 * Plays a level through queued key and pointer input, as a base for level tests. SetUp starts the
 * game, passes the menu and takes raw pointers to the player, its controller and its camera, which
 * the steering helpers read from then on. TurnToward works out one frame's mouse movement from the
 * current view; LookAt and WalkTo queue it, tick and ask again until they succeed or FRAME_LIMIT
 * runs out. Results are read back from the game's trace lines and scene objects.
 */
#include "LevelPlaythrough.h"

#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/Transform.h"
#include "input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

constexpr float PI = 3.14159265f;
// The look binding scales pointer pixels by 0.05 into degrees.
constexpr float PIXELS_PER_DEGREE = 20.0f;
// The keys that the walking, using and dialling helpers press. TearDown releases each of them, so
// a helper that holds another key needs it added here.
constexpr Engine::Key HELD_KEYS[] = {Engine::Key::W, Engine::Key::F, Engine::Key::UpArrow, Engine::Key::DownArrow,
                                     Engine::Key::RightArrow};

float Degrees(float radians) {
    return radians * 180.0f / PI;
}

/// Wraps to -180..180.
float Wrapped(float degrees) {
    // The difference of two atan2 headings lies within -360..360, so one turn is enough: from 170
    // to -170 gives -340, which becomes 20, the short way round.
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

} // namespace

void LevelPlaythrough::SetUp() {
    RealGame::SetUp();
    // A fatal assertion leaves only the function it stands in, so the hook is wrapped to make
    // SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(StoreBeforeStart());
    StartGame();
    WaitForScene("Menu");
    ASSERT_NO_FATAL_FAILURE(ChooseInMenu());
    if (ContinuesStoredGame()) {
        ASSERT_TRUE(Click("ContinueButton"));
        WaitForScene(StoredProgress()["GameProgress"]["CurrentScene"].get<std::string>());
    } else {
        ASSERT_TRUE(Click("NewGameButton"));
        WaitForScene("Room_1");
    }
    TakePlayer();
}

void LevelPlaythrough::TearDown() {
    // A set-up that failed before the game started leaves no input to release.
    if (world)
        for (Engine::Key key : HELD_KEYS)
            Input().QueueKey(key, false);
    RealGame::TearDown();
}

void LevelPlaythrough::TakePlayer() {
    using Infrastructure::Services::ServiceLocator;
    Engine::Ref<Engine::GameObject> player =
        ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>()->Player();
    ASSERT_TRUE(player);
    // The members own nothing: once the player is replaced they point at the old one until
    // TakePlayer runs again.
    _player = player.get();
    _controller = _player->GetComponent<Player::FirstPersonController>();
    ASSERT_TRUE(_controller);
    Engine::Transform* root = _player->transform().Find("PlayerCameraRoot");
    ASSERT_TRUE(root);
    _camera = root->Find("MainCamera");
    ASSERT_TRUE(_camera);
}

glm::vec3 LevelPlaythrough::Feet() const {
    return _player->transform().position();
}

glm::vec2 LevelPlaythrough::TurnToward(const glm::vec3& target, float tolerance) const {
    const glm::vec3 forward = _camera->forward();
    const glm::vec3 wanted = glm::normalize(target - _camera->position());
    const float yawError = Wrapped(Degrees(std::atan2(wanted.x, wanted.z)) - Degrees(std::atan2(forward.x, forward.z)));
    // Rounding can push a component of a unit vector just past 1, where asin would give NaN.
    const float pitchError =
        Degrees(std::asin(std::clamp(wanted.y, -1.0f, 1.0f))) - Degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    if (std::abs(yawError) <= tolerance && std::abs(pitchError) <= tolerance)
        return {0.0f, 0.0f};
    // At most 15 degrees a frame, as a brisk flick of the mouse.
    const float scale = 0.5f * PIXELS_PER_DEGREE / std::max(_controller->RotationSpeed, 0.1f);
    // With a RotationSpeed of 1, an error of 40 degrees asks for 400 pixels and is cut to 300, or
    // 15 degrees. The 25 left give 250 pixels, and from there the error halves each frame.
    return glm::clamp(glm::vec2(yawError, pitchError) * scale, glm::vec2(-300.0f), glm::vec2(300.0f));
}

bool LevelPlaythrough::LookAt(const glm::vec3& target, float tolerance) {
    for (int frame = 0; frame < FRAME_LIMIT; ++frame) {
        const glm::vec2 delta = TurnToward(target, tolerance);
        if (delta == glm::vec2(0.0f))
            return true;
        Input().QueuePointerDelta(delta);
        Ticks(1);
    }
    return false;
}

bool LevelPlaythrough::WalkTo(float x, float z, float radius) {
    const auto distance = [&] { return glm::length(glm::vec2(Feet().x - x, Feet().z - z)); };
    bool arrived = distance() <= radius;
    if (!arrived) {
        // The result is not needed: the loop below corrects the heading in every frame.
        LookAt({x, Feet().y + 1.7f, z}, 2.0f);
        Input().QueueKey(Engine::Key::W, true);
        for (int frame = 0; frame < FRAME_LIMIT && !arrived; ++frame) {
            Input().QueuePointerDelta(TurnToward({x, _camera->position().y, z}, 0.5f));
            Ticks(1);
            arrived = distance() <= radius;
        }
        Input().QueueKey(Engine::Key::W, false);
    }
    // The answer is settled before these frames, so the player may come to rest slightly outside
    // `radius`.
    Ticks(20);
    return arrived;
}

void LevelPlaythrough::Tap(Engine::Key key, int frames) {
    Input().QueueKey(key, true);
    Ticks(frames);
    Input().QueueKey(key, false);
    Ticks(frames);
}

bool LevelPlaythrough::UseAt(const glm::vec3& target, const std::string& objectName) {
    if (!LookAt(target, 0.5f))
        return false;
    Ticks(2);
    if (!Aimed(objectName))
        return false;
    // True means the key was pressed with the object aimed, not that the object responded.
    Tap(Engine::Key::F);
    return true;
}

void LevelPlaythrough::DialCode(const std::string& code) {
    // "305" becomes three ups, right, right, five ups, right: the choice moves on after every
    // digit, the last included.
    for (char digit : code) {
        for (int step = 0; step < digit - '0'; ++step)
            Tap(Engine::Key::UpArrow, 2);
        Tap(Engine::Key::RightArrow, 2);
    }
    // The lock reads its wheels after a step only: wheels already resting on a code of zeros are turned away and
    // back, as a player does when the lock stays shut.
    if (!code.empty() && code.find_first_not_of('0') == std::string::npos) {
        Tap(Engine::Key::UpArrow, 2);
        Tap(Engine::Key::DownArrow, 2);
    }
}

bool LevelPlaythrough::Aimed(const std::string& objectName) const {
    const std::vector<nlohmann::json> lines = TraceLines();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if ((*line)["event"] == "aim_lost")
            return false;
        if ((*line)["event"] == "aimed")
            return (*line)["object"] == objectName;
    }
    return false;
}

int LevelPlaythrough::Count(const std::string& event, const std::string& field, const std::string& value) const {
    int count = 0;
    // The field is read only on lines of the wanted event, so each of those lines has to carry it.
    for (const nlohmann::json& line : TraceLines())
        count += line["event"] == event && (field.empty() || line[field] == value);
    return count;
}

Engine::GameObject* LevelPlaythrough::Search(Engine::GameObject& node, const std::string& name) {
    if (node.name() == name)
        return &node;
    for (const auto& child : node.children())
        if (Engine::GameObject* found = Search(*child, name))
            return found;
    return nullptr;
}

Engine::GameObject& LevelPlaythrough::Find(const std::string& name) {
    for (const auto& root : world->activeScene().rootObjects())
        if (Engine::GameObject* found = Search(*root, name))
            return *found;
    throw std::runtime_error(world->activeScene().name() + " has no object named " + name);
}
