/*
 * Reads the whole trace again on each call and keeps the lines whose event matches; a line that is
 * not complete JSON throws.
 */
#include "scenario/TracedEvents.h"

#include <nlohmann/json.hpp>

std::vector<nlohmann::json> TracedEvents(const GameProcess& game, const std::string& event) {
    std::vector<nlohmann::json> lines;
    for (const std::string& line : GameProcess::SplitLines(GameProcess::ReadText(game.folder() / "trace.jsonl"))) {
        nlohmann::json entry = nlohmann::json::parse(line);
        if (entry["event"] == event)
            lines.push_back(std::move(entry));
    }
    return lines;
}
