/*
 * Sends each message first to a spdlog logger, which writes to stderr and to a file once one is
 * open, then to the registered sinks in the order they were added. Both halves live in one
 * process-wide state made on first use, each under its own mutex. The logger's lock is released
 * before the sinks run, so a sink that logs does not block on it.
 */
#include "core/Debug.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct SinkEntry {
    std::uint64_t token;
    Debug::Sink sink;
};

using SinkList = std::vector<SinkEntry>;

struct LogState {
    // Guards the spdlog logger and its sink list.
    std::mutex loggerMutex;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::sinks::sink> file;
    std::shared_ptr<spdlog::logger> logger;

    // Held while sinks run, so that RemoveSink returns only once no thread is inside the removed sink.
    // Recursive: a sink may itself log.
    std::recursive_mutex sinkMutex;
    // The list is not edited in place: AddSink and RemoveSink copy it, change the copy and swap
    // the pointer, so a snapshot held by Write stays intact.
    std::shared_ptr<const SinkList> sinks = std::make_shared<SinkList>();
    std::uint64_t nextToken = 1;

    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("[%H:%M:%S.%e] [%l] %v");
        console->set_level(spdlog::level::info);
        logger = std::make_shared<spdlog::logger>("game", console);
        // The logger lets everything through and each spdlog sink applies its own level, which is
        // how SetConsoleLevel can quiet the console alone.
        logger->set_level(spdlog::level::trace);
        // The log is read after crashes: every line goes out at once.
        logger->flush_on(spdlog::level::trace);
    }
};

// Never destroyed: components and threads may still log while static objects are torn down at exit.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    // Reached only by a value outside the enumerators, which then counts as an error.
    return spdlog::level::err;
}

void Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    {
        std::lock_guard lock(state.loggerMutex);
        state.logger->log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
    }
    std::lock_guard lock(state.sinkMutex);
    // A snapshot: a sink may add or remove sinks while it runs.
    std::shared_ptr<const SinkList> sinks = state.sinks;
    // A sink removed by an earlier one during this pass still gets this message; one added
    // meanwhile starts with the next.
    for (const SinkEntry& entry : *sinks)
        entry.sink(level, message);
}

} // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}

void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}

void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::OpenLogFile(const std::filesystem::path& path) {
    const std::filesystem::path logsDir = path.parent_path();
    std::error_code error;
    std::filesystem::create_directories(logsDir, error);
    if (error) {
        LogError("Cannot create the log folder " + logsDir.string() + ": " + error.message());
        return;
    }
    std::shared_ptr<spdlog::sinks::sink> file;
    try {
        // With false the file is not truncated, so new lines follow those already there.
        file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
    } catch (const spdlog::spdlog_ex& failure) {
        LogError("Cannot open the log file " + path.string() + ": " + failure.what());
        return;
    }
    file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    file->set_level(spdlog::level::trace);

    // The old file is closed only now that the new one is open, so a failure above leaves it in
    // use. This must also come before the lock below, because CloseLogFile takes the same
    // non-recursive mutex.
    CloseLogFile();
    LogState& state = State();
    std::lock_guard lock(state.loggerMutex);
    state.file = std::move(file);
    state.logger->sinks().push_back(state.file);
}

void Debug::CloseLogFile() {
    LogState& state = State();
    std::lock_guard lock(state.loggerMutex);
    if (!state.file)
        return;
    std::vector<spdlog::sink_ptr>& sinks = state.logger->sinks();
    std::erase(sinks, state.file);
    state.file->flush();
    state.file.reset();
}

void Debug::SetConsoleLevel(LogLevel minimum) {
    LogState& state = State();
    std::lock_guard lock(state.loggerMutex);
    state.console->set_level(ToSpdlog(minimum));
}

std::uint64_t Debug::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.sinkMutex);
    auto sinks = std::make_shared<SinkList>(*state.sinks);
    const std::uint64_t token = state.nextToken++;
    sinks->push_back({token, std::move(sink)});
    state.sinks = std::move(sinks);
    return token;
}

// An unknown token removes nothing. Called from inside a sink, this does not wait for that sink to
// finish; the snapshot being walked keeps its function alive until the pass ends.
void Debug::RemoveSink(std::uint64_t token) {
    LogState& state = State();
    std::lock_guard lock(state.sinkMutex);
    auto sinks = std::make_shared<SinkList>(*state.sinks);
    std::erase_if(*sinks, [token](const SinkEntry& entry) { return entry.token == token; });
    state.sinks = std::move(sinks);
}

} // namespace Engine
