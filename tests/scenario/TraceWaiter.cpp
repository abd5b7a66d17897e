#include "scenario/TraceWaiter.h"

#include "scenario/GameProcess.h"

#include <chrono>
#include <thread>

bool TraceWaiter::WaitFor(const Test& test) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(GameProcess::SAFETY_LIMIT_SECONDS);
    while (std::chrono::steady_clock::now() < deadline) {
        // Ended or not, the lines it wrote are all there to read once more.
        const bool ended = _game.HasEnded();
        for (const nlohmann::json& line : Lines())
            if (test(line))
                return true;
        if (ended)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<nlohmann::json> TraceWaiter::Lines() const {
    std::vector<nlohmann::json> lines;
    // The last line may still be half written: only whole lines count.
    for (const std::string& text : GameProcess::SplitLines(GameProcess::ReadText(_traceFile))) {
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_discarded())
            lines.push_back(std::move(line));
    }
    return lines;
}

TraceWaiter::Test TraceWaiter::Event(nlohmann::json fields) {
    return [fields = std::move(fields)](const nlohmann::json& line) {
        for (const auto& [key, value] : fields.items())
            if (!line.contains(key) || line[key] != value)
                return false;
        return true;
    };
}
