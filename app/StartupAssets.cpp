#include "StartupAssets.h"

#include "GlobalConstants/LevelNames.h"
#include "GlobalConstants/ResourcesConstants.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "data/AssetDatabase.h"
#include "data/Resources.h"
#include "data/SceneFiles.h"
#include "data/Template.h"
#include "input/InputActionAsset.h"
#include "render/Font.h"
#include "render/InterfacePass.h"

#include <SDL.h>
#include <fmt/format.h>

#include <functional>
#include <iostream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr const char* REPORT_PREFIX = "quietrooms";
constexpr const char* INPUT_ACTIONS = "input/PlayerInputActions.json";

/// Runs a load and keeps the first error it logs: the loaders log what is wrong, where, and in which file.
std::optional<std::string> FirstErrorOf(const std::function<bool()>& load) {
    std::optional<std::string> firstError;
    const std::uint64_t sink = Engine::Debug::AddSink([&firstError](Engine::LogLevel level, std::string_view message) {
        if (level == Engine::LogLevel::Error && !firstError)
            firstError = std::string(message);
    });
    const bool loaded = load();
    Engine::Debug::RemoveSink(sink);
    if (loaded)
        return std::nullopt;
    return firstError.value_or("cannot be read");
}

/// The loaders' messages start with the file's name, which the line already gives: "scenes/Menu.json:3:9: malformed
/// JSON" says "3:9: malformed JSON" after it.
std::string WithoutFileName(const std::string& reason, const std::string& file) {
    const std::string named = file + ":";
    const std::size_t at = reason.find(named);
    if (at == std::string::npos)
        return reason;
    const std::size_t rest = reason.find_first_not_of(' ', at + named.size());
    return rest == std::string::npos ? reason : reason.substr(rest);
}

} // namespace

std::optional<StartupAssets::Problem> StartupAssets::FindProblem(const std::string& startupScene) {
    const std::string sceneFolder = Engine::SceneFiles::FOLDER;
    const std::string resourceFolder = Engine::Resources::FOLDER;
    // The input actions and the font first: the player template refers to the actions, and its check would name the
    // template instead of the broken file.
    const std::pair<std::string, std::function<std::optional<std::string>()>> checks[] = {
        {INPUT_ACTIONS, [] { return InputActionsProblem(); }},
        {Engine::InterfacePass::FONT_PATH, [] { return FontProblem(); }},
        {sceneFolder + startupScene + ".json", [&] { return SceneProblem(startupScene); }},
        {sceneFolder + LevelNames::MENULEVEL + ".json", [] { return SceneProblem(LevelNames::MENULEVEL); }},
        {resourceFolder + ResourcesConstants::MENU + ".json", [] { return TemplateProblem(ResourcesConstants::MENU); }},
        {resourceFolder + ResourcesConstants::PLAYER_MOBILE + ".json",
         [] { return TemplateProblem(ResourcesConstants::PLAYER_MOBILE); }},
    };
    for (const auto& [file, check] : checks)
        if (std::optional<std::string> reason = check())
            return Problem{Engine::AssetDatabase::FullPath(file), WithoutFileName(*reason, file)};
    return std::nullopt;
}

bool StartupAssets::Check(const std::string& startupScene, bool inWindow) {
    const std::optional<Problem> problem = FindProblem(startupScene);
    if (!problem)
        return true;
    Report(fmt::format("{}: {}: {}", REPORT_PREFIX, problem->File.string(), problem->Reason), inWindow);
    return false;
}

std::optional<std::string> StartupAssets::SceneProblem(const std::string& sceneName) {
    // Built into a scene of its own that the world never loads: nothing of it wakes, and it goes with the check.
    return FirstErrorOf([&] {
        Engine::Scene scratch(sceneName);
        return Engine::SceneFiles::Build(scratch);
    });
}

std::optional<std::string> StartupAssets::TemplateProblem(const std::string& resourcePath) {
    return FirstErrorOf([&] {
        const Engine::Template* found = Engine::Resources::Load(resourcePath);
        return found && found->Build() != nullptr;
    });
}

std::optional<std::string> StartupAssets::InputActionsProblem() {
    std::string error;
    if (Engine::AssetDatabase::LoadAsset(INPUT_ACTIONS, typeid(Engine::InputActionAsset), nullptr, error))
        return std::nullopt;
    return error;
}

std::optional<std::string> StartupAssets::FontProblem() {
    std::string error;
    if (Engine::Font::Load(Engine::AssetDatabase::FullPath(Engine::InterfacePass::FONT_PATH), error))
        return std::nullopt;
    return error;
}

void StartupAssets::Report(const std::string& line, bool inWindow) {
    std::cerr << line << std::endl;
    if (inWindow)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quiet Rooms cannot start", line.c_str(), nullptr);
}
