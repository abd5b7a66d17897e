#pragma once

#include "scenario/GameProcess.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

/// The lines of the run's "trace.jsonl" (in its data folder) that record `event`, in order.
std::vector<nlohmann::json> TracedEvents(const GameProcess& game, const std::string& event);
