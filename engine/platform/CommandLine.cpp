/*
 * Turns the program's arguments into LaunchOptions, driven by one table that pairs each option's
 * name and help with the function that checks and stores its value. Parse hands the arguments one
 * by one to ReadOption, which finds the table row, works out the value and calls that function. An
 * empty text from it means success; otherwise the text is worked into the error message, and a set
 * error ends the parse. Usage prints the same table, so a new row is both accepted and listed in
 * the help.
 */
#include "platform/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>

namespace Engine {

namespace {

// Each parser returns an empty text when the value is good, else what was expected.
using Apply = std::function<std::string(LaunchOptions& options, std::string_view value)>;

// One row of the option table. The views point at string literals in Options(), so they stay valid
// for the whole run.
struct OptionInfo {
    std::string_view name;
    /// Empty for a switch without a value.
    std::string_view valueName;
    std::string_view help;
    bool needsWindow;
    Apply apply;
};

// Succeeds only when the whole text is one number that fits T: from_chars stops at the first
// character it can't use, so comparing its end pointer refuses "800px", and an overflow sets
// result.ec. Leading spaces and a "+" are refused too.
template <typename T> bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Makes the parser for an unsigned option; a bad text leaves the field as it was. from_chars takes
// no minus sign for an unsigned type, so "-5" is refused rather than wrapped.
Apply Count(std::optional<std::uint64_t> LaunchOptions::*member) {
    return [member](LaunchOptions& options, std::string_view value) -> std::string {
        std::uint64_t number = 0;
        if (!ParseNumber(value, number))
            return "a whole number of 0 or more";
        options.*member = number;
        return {};
    };
}

// Zero and negative numbers parse as an int, hence the separate range check.
Apply Size(std::optional<int> LaunchOptions::*member) {
    return [member](LaunchOptions& options, std::string_view value) -> std::string {
        int number = 0;
        if (!ParseNumber(value, number) || number <= 0)
            return "a number of pixels above 0";
        options.*member = number;
        return {};
    };
}

Apply Path(std::filesystem::path LaunchOptions::*member) {
    return [member](LaunchOptions& options, std::string_view value) -> std::string {
        options.*member = std::filesystem::path(value);
        return {};
    };
}

// Ignores the value: ReadOption has already refused one for an option whose valueName is empty.
Apply Switch(bool LaunchOptions::*member) {
    return [member](LaunchOptions& options, std::string_view) -> std::string {
        options.*member = true;
        return {};
    };
}

std::string ApplyFixedDt(LaunchOptions& options, std::string_view value) {
    double seconds = 0.0;
    // from_chars reads "inf" and "nan" as doubles, so isfinite has to turn them away; a NaN would
    // also slip past the <= 0 test.
    if (!ParseNumber(value, seconds) || !std::isfinite(seconds) || seconds <= 0.0)
        return "a number of seconds above 0";
    options.FixedDt = seconds;
    return {};
}

std::string ApplyVsync(LaunchOptions& options, std::string_view value) {
    if (value != "on" && value != "off" && value != "adaptive")
        return "on, off or adaptive";
    options.Vsync = std::string(value);
    return {};
}

// Built on the first call and never changed afterwards, so the pointers FindOption returns stay
// valid. Row order is the order of the help text.
const std::vector<OptionInfo>& Options() {
    static const std::vector<OptionInfo> options = {
        {"--headless", "", "run without a window or audio device", false, Switch(&LaunchOptions::Headless)},
        {"--fixed-dt", "S", "seconds per frame when headless (default 1/60)", false, ApplyFixedDt},
        {"--frames", "N", "stop after N frames", false, Count(&LaunchOptions::Frames)},
        {"--seed", "N", "seed every random draw", false, Count(&LaunchOptions::Seed)},
        {"--data-dir", "DIR", "folder for preferences, logs and traces", false, Path(&LaunchOptions::DataDir)},
        {"--assets", "DIR", "the asset root", false, Path(&LaunchOptions::AssetsDir)},
        {"--input", "FILE", "play an automation script (JSON lines)", false, Path(&LaunchOptions::InputFile)},
        {"--trace", "FILE", "write what the game does as JSON lines (relative: in the data folder)", false,
         Path(&LaunchOptions::TraceFile)},
        {"--screenshot", "FILE", "save a picture of a frame", true, Path(&LaunchOptions::ScreenshotFile)},
        {"--screenshot-frame", "N", "the frame --screenshot saves", true, Count(&LaunchOptions::ScreenshotFrame)},
        {"--trace-wall-clock", "", "add wall_ms (real milliseconds since start) to the trace's load lines", false,
         Switch(&LaunchOptions::TraceWallClock)},
        {"--stats", "", "print frame-time statistics at exit", false, Switch(&LaunchOptions::Stats)},
        {"--debug-overlay", "", "start with the enemies' debug overlay on (F3 toggles it)", false,
         Switch(&LaunchOptions::DebugOverlay)},
        {"--width", "PX", "window width", true, Size(&LaunchOptions::Width)},
        {"--height", "PX", "window height", true, Size(&LaunchOptions::Height)},
        {"--fullscreen", "", "fill the screen", true, Switch(&LaunchOptions::Fullscreen)},
        {"--vsync", "MODE", "on, off or adaptive", true, ApplyVsync},
        {"--help", "", "show this help and exit", false, Switch(&LaunchOptions::Help)},
        {"--version", "", "show the version and exit", false, Switch(&LaunchOptions::Version)},
    };
    return options;
}

const OptionInfo* FindOption(std::string_view name) {
    for (const OptionInfo& option : Options())
        if (option.name == name)
            return &option;
    return nullptr;
}

} // namespace

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    // Stops at the first mistake, so the error names that one. ReadOption may advance i over a
    // value it used.
    for (std::size_t i = 0; i < arguments.size() && line.ok(); ++i)
        line.ReadOption(arguments, i);
    return line;
}

void CommandLine::ReadOption(const std::vector<std::string>& arguments, std::size_t& index) {
    const std::string_view argument = arguments[index];
    const std::size_t equals = argument.find('=');
    // Only the first "=" splits, so "--input=a=b" gives the value "a=b".
    const bool inlineValue = argument.starts_with("--") && equals != std::string_view::npos;
    const std::string_view name = inlineValue ? argument.substr(0, equals) : argument;
    const OptionInfo* option = FindOption(name);
    if (!option)
        return Fail(argument.starts_with("-") ? fmt::format("unknown option '{}'", name)
                                              : fmt::format("unexpected argument '{}'", argument));

    std::string_view value;
    if (option->valueName.empty()) {
        if (inlineValue)
            return Fail(fmt::format("option '{}' takes no value", name));
    } else {
        // A following option is never taken as a value: "--trace --headless" lacks the file.
        if (inlineValue)
            value = argument.substr(equals + 1);
        else if (index + 1 < arguments.size() && !std::string_view(arguments[index + 1]).starts_with("--"))
            value = arguments[++index];
        // Covers a missing value, a next argument starting with "--", and an empty one such as
        // "--width=". A single dash does pass as a value: "--frames -5" gets as far as the number
        // parser, which refuses it.
        if (value.empty())
            return Fail(fmt::format("option '{}' needs a value ({})", name, option->valueName));
    }
    if (std::string expected = option->apply(_options, value); !expected.empty())
        return Fail(fmt::format("option '{}': '{}' is not {}", name, value, expected));
    // Joined with a space even when given with "=": "--width=800" is listed as "--width 800".
    if (option->needsWindow)
        _windowOptions.push_back(value.empty() ? std::string(name) : fmt::format("{} {}", name, value));
}

// The added hint keeps _error from being empty, which is what makes ok() false.
void CommandLine::Fail(std::string message) {
    _error = fmt::format("{} (see --help)", message);
}

std::string CommandLine::Usage(std::string_view programName) {
    std::string text = fmt::format("Usage: {} [options]\n\nOptions:\n", programName);
    for (const OptionInfo& option : Options()) {
        const std::string left =
            option.valueName.empty() ? std::string(option.name) : fmt::format("{} {}", option.name, option.valueName);
        text += fmt::format("  {:<24}{}\n", left, option.help);
    }
    return text;
}

} // namespace Engine
