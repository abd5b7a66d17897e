#pragma once

#include "platform/LaunchOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The program's command line: `--name value` or `--name=value` options, no positional arguments. A repeated
/// option keeps its last value.
class CommandLine {
public:
    /// Reads the arguments that follow the program name.
    static CommandLine Parse(const std::vector<std::string>& arguments);
    static CommandLine Parse(int argc, const char* const* argv);

    bool ok() const { return _error.empty(); }
    /// One line naming the mistake ("unknown option '--fast'"); empty when ok.
    const std::string& error() const { return _error; }
    const LaunchOptions& options() const { return _options; }
    /// The options given that need a window or a renderer, as they were written ("--width 800"); a headless run
    /// reports them as ignored.
    const std::vector<std::string>& windowOptions() const { return _windowOptions; }

    static std::string Usage(std::string_view programName);

    /// Exit code for a command line that cannot be run.
    static constexpr int EXIT_USAGE = 2;

private:
    /// Reads the option at `index`, moving past its value.
    void ReadOption(const std::vector<std::string>& arguments, std::size_t& index);
    void Fail(std::string message);

    LaunchOptions _options;
    std::string _error;
    std::vector<std::string> _windowOptions;
};

} // namespace Engine
