#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// The game's log: console, plus a file under the data folder once OpenLogFile was called.
/// Safe to call before anything is set up (console only).
class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    /// Starts writing the log to `file` (its folder is created; the application names it); earlier messages stay
    /// console-only.
    static void OpenLogFile(const std::filesystem::path& file);
    /// Stops writing the log file (shutdown, tests); the console and sinks go on.
    static void CloseLogFile();
    /// Quiet console (tests): only errors reach the console; sinks and the file still get everything.
    static void SetConsoleLevel(LogLevel minimum);

    /// Extra receivers of every message (tests capture errors this way). Returns a token for RemoveSink.
    static std::uint64_t AddSink(Sink sink);
    static void RemoveSink(std::uint64_t token);
};

} // namespace Engine
