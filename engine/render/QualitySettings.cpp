/*
 * Static front for the current world's QualityLevels: each call looks the module up afresh and
 * forwards to it, so nothing is cached when worlds change. If there is none, the lookup logs an
 * error and questions get default answers, while changes are dropped.
 */
#include "render/QualitySettings.h"

#include "core/Debug.h"
#include "core/World.h"

#include <fmt/format.h>

namespace Engine {

namespace {

// `call` only names the method in the message. Callers must handle null.
QualityLevels* Levels(const char* call) {
    QualityLevels* levels = World::HasCurrent() ? World::Current().Find<QualityLevels>() : nullptr;
    if (!levels)
        Debug::LogError(fmt::format("QualitySettings::{}: no quality levels, as no world runs or it runs without "
                                    "them; install QualityLevels when the world is made.",
                                    call));
    return levels;
}

// Read-only: the answers without quality levels.
const std::vector<QualityLevel>& DefaultLevels() {
    // One default-built level. Being static, it outlives the calls that return references to it.
    static const std::vector<QualityLevel> defaults(1);
    return defaults;
}

} // namespace

int QualitySettings::GetQualityLevel() {
    QualityLevels* levels = Levels("GetQualityLevel");
    return levels ? levels->GetQualityLevel() : 0;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    if (QualityLevels* levels = Levels("SetQualityLevel"))
        levels->SetQualityLevel(index, applyExpensiveChanges);
}

const std::vector<QualityLevel>& QualitySettings::levels() {
    QualityLevels* levels = Levels("levels");
    return levels ? levels->levels() : DefaultLevels();
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> names;
    // Goes through levels(), so without the module it logs under that name and returns just
    // "Default".
    for (const QualityLevel& level : levels())
        names.push_back(level.name);
    return names;
}

const QualityLevel& QualitySettings::current() {
    QualityLevels* levels = Levels("current");
    return levels ? levels->current() : DefaultLevels().front();
}

int QualitySettings::antiAliasing() {
    QualityLevels* levels = Levels("antiAliasing");
    return levels ? levels->antiAliasing() : 0;
}

void QualitySettings::Reload() {
    if (QualityLevels* levels = Levels("Reload"))
        levels->Reload();
}

} // namespace Engine
