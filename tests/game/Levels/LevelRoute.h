#pragma once

#include "LevelPlaythrough.h"

#include "Logic/Interactive/Door.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "input/InputSystem.h"
#include "ui/Text.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

/// A level walked by the places its objects name: doorways under their lintels, things on walls, the stranger's
/// patrol points; and waits for what the game traced, never for a length of time.
class LevelRoute : public LevelPlaythrough {
protected:
    /// A minute of game time: the longest the stranger's patrol or a conversation takes to reach a point.
    static constexpr int WAIT_LIMIT = 60 * 60;

    /// Ticks until a trace line written after the previous wait has all of `fields`; false after `limit` frames.
    bool TickUntil(const nlohmann::json& fields, int limit = WAIT_LIMIT) {
        for (int frame = 0; frame <= limit; ++frame) {
            if (NewLineWith(fields))
                return true;
            Ticks(1);
        }
        return false;
    }
    /// Ticks until every one of `events` has been traced after the previous wait, in any order.
    bool TickUntilAll(const std::vector<nlohmann::json>& events, int limit = WAIT_LIMIT) {
        const std::size_t from = _cursor;
        std::size_t last = from;
        const bool all = TickUntil(
            [&] {
                ReadNewLines();
                for (const nlohmann::json& fields : events) {
                    std::size_t i = from;
                    while (i < _lines.size() && !Has(_lines[i], fields))
                        ++i;
                    if (i == _lines.size())
                        return false;
                    last = std::max(last, i + 1);
                }
                return true;
            },
            limit);
        if (all)
            _cursor = last;
        return all;
    }
    /// Ticks until `done` holds; false after `limit` frames.
    bool TickUntil(const std::function<bool()>& done, int limit = WAIT_LIMIT) {
        for (int frame = 0; frame <= limit; ++frame) {
            if (done())
                return true;
            Ticks(1);
        }
        return false;
    }

    glm::vec3 At(const std::string& name) { return Find(name).transform().position(); }
    /// The middle of a doorway on the floor, under its lintel (the wall piece of that name).
    glm::vec3 Doorway(const std::string& lintelName) {
        const glm::vec3 lintel = At(lintelName);
        return {lintel.x, 0.0f, lintel.z};
    }
    /// Where to stand to use something on a wall: `distance` in front of its face.
    glm::vec3 InFrontOf(const std::string& name, float distance) {
        const Engine::Transform& thing = Find(name).transform();
        return thing.position() - thing.forward() * distance;
    }
    bool WalkTo(const glm::vec3& at) { return LevelPlaythrough::WalkTo(at.x, at.z); }

    /// Walks up to a doorway, opens its door if it is shut, and walks through. Seen from above, `side` 1 crosses to
    /// the left of the way from the hinge to the doorway's middle (+Z for a hinge west of it), -1 to the right.
    void OpenAndPass(const std::string& doorName, const std::string& lintelName, float side) {
        const glm::vec3 doorway = Doorway(lintelName);
        // The hinge stays where it is as the door swings; the open leaf stands on its side of the doorway.
        const glm::vec3 hinge = At(doorName);
        const glm::vec3 along = glm::normalize(glm::vec3(doorway.x - hinge.x, 0.0f, doorway.z - hinge.z));
        const glm::vec3 across = glm::vec3(-along.z, 0.0f, along.x) * side;
        const glm::vec3 pass = doorway + along * 0.15f;
        ASSERT_TRUE(WalkTo(pass - across * 1.5f)) << "before " << doorName << "; at " << Where();
        if (!Get<Logic::Interactive::Door>(doorName).IsOpen()) {
            ASSERT_TRUE(UseAt(doorway + glm::vec3(0.0f, 1.2f, 0.0f), doorName));
            ASSERT_TRUE(TickUntil({{"event", "door_swing_ended"}, {"door", doorName}, {"open", true}}));
        }
        ASSERT_TRUE(WalkTo(pass)) << "into the doorway of " << doorName << "; at " << Where();
        ASSERT_TRUE(WalkTo(pass + across * 1.5f)) << "through " << doorName << "; at " << Where();
    }

    /// Holds W and steers for `target` each frame until `done`; the player may be gone by then (a level change).
    bool HoldWalkingTowards(const std::function<glm::vec3()>& target, const std::function<bool()>& done) {
        Input().QueueKey(Engine::Key::W, true);
        const bool reached = TickUntil([&] {
            if (done())
                return true;
            Input().QueuePointerDelta(TurnToward(target(), 0.5f));
            return false;
        });
        Input().QueueKey(Engine::Key::W, false);
        return reached;
    }

    /// Waits until the stranger walks its patrol near `pointName`, far from the player's way.
    bool StrangerNear(const std::string& pointName) {
        return TickUntil([&] {
            const glm::vec3 offset = At("Stranger") - At(pointName);
            return glm::length(glm::vec2(offset.x, offset.z)) < 1.5f;
        });
    }

    /// The digits the level's code page shows.
    std::string Digits() {
        std::string digits;
        for (int i = 0; i < 4; ++i)
            digits += Find("CodeDigit" + std::to_string(i)).GetComponent<Engine::Text>()->text();
        return digits;
    }

    /// What the stranger did, for a failure's message.
    std::string EnemyEvents() const {
        std::string events;
        for (const nlohmann::json& line : TraceLines())
            if (line["event"].get<std::string>().starts_with("enemy"))
                events += line.dump() + "\n";
        return events;
    }
    std::string Where() const {
        return std::to_string(Feet().x) + ", " + std::to_string(Feet().z) + " in " + world->activeScene().name();
    }

    /// Whether a trace line after the previous wait has all of `fields`; the next wait starts after it.
    bool NewLineWith(const nlohmann::json& fields) {
        ReadNewLines();
        for (; _cursor < _lines.size(); ++_cursor)
            if (Has(_lines[_cursor], fields)) {
                ++_cursor;
                return true;
            }
        return false;
    }

private:
    static bool Has(const nlohmann::json& event, const nlohmann::json& fields) {
        for (const auto& [key, value] : fields.items())
            if (!event.contains(key) || event[key] != value)
                return false;
        return true;
    }
    /// Reads the lines the game has finished writing since the last read.
    void ReadNewLines() {
        std::ifstream trace(folder / "trace.jsonl");
        trace.seekg(_readTo);
        for (std::string line; std::getline(trace, line) && !trace.eof();) {
            _readTo = trace.tellg();
            _lines.push_back(nlohmann::json::parse(line));
        }
    }

    std::streamoff _readTo = 0;
    std::vector<nlohmann::json> _lines;
    std::size_t _cursor = 0;
};
