/*
 * Turns an event name and its typed fields into one JSON line and delivers it to the open file and
 * to listeners. Write and WriteTimed share one path: FormatLine builds the text, each field value
 * appending itself by kind, and WriteLine delivers it. The file handle and the wall clock start
 * are process-wide and independent of each other, so closing or reopening the file leaves the
 * clock as it was.
 */
#include "data/Trace.h"

#include "core/Debug.h"
#include "core/Time.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <system_error>

namespace Engine {

namespace {

// Process-wide, like the log: one trace file per run, whatever world writes to it.
std::FILE* g_traceFile = nullptr;
// Set when the run asked for the wall clock in its load lines.
std::optional<std::chrono::steady_clock::time_point> g_wallClockStart;

// Kept a template so that a float is never widened: 0.1f prints as 0.1, while the same value as a
// double would print as 0.10000000149011612. The shortest form of a double needs at most 24
// characters, so the buffer cannot overflow and the result code is not checked.
template <typename F> void AppendFloat(std::string& out, F value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <typename I> void AppendInteger(std::string& out, I value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendVector(std::string& out, const glm::vec3& value) {
    out += '[';
    AppendFloat(out, value.x);
    out += ',';
    AppendFloat(out, value.y);
    out += ',';
    AppendFloat(out, value.z);
    out += ']';
}

// The text is not parsed or validated, so the caller must pass well-formed JSON for the line to
// stay readable.
void AppendRawJson(std::string& out, std::string_view text) {
    if (text.empty()) {
        out += "null";
        return;
    }
    // A line break can only be whitespace between JSON tokens (inside strings it is escaped), so turning it into
    // a space keeps the text's meaning and the trace one record a line.
    for (char c : text)
        out += (c == '\n' || c == '\r') ? ' ' : c;
}

} // namespace

void Trace::Value::AppendTo(std::string& out) const {
    switch (_kind) {
    case Kind::Null:
        out += "null";
        break;
    case Kind::Bool:
        out += _bool ? "true" : "false";
        break;
    case Kind::Signed:
        AppendInteger(out, _signed);
        break;
    case Kind::Unsigned:
        AppendInteger(out, _unsigned);
        break;
    case Kind::Float:
        AppendFloat(out, _float);
        break;
    case Kind::Double:
        AppendFloat(out, _double);
        break;
    case Kind::String:
        AppendString(out, _text);
        break;
    case Kind::Json:
        AppendRawJson(out, _text);
        break;
    case Kind::Vector:
        AppendVector(out, _vector);
        break;
    case Kind::Vectors:
        out += '[';
        for (std::size_t i = 0; i < _vectors.size(); ++i) {
            if (i > 0)
                out += ',';
            AppendVector(out, _vectors[i]);
        }
        out += ']';
        break;
    }
}

// Quotes the text for JSON. Bytes from 0x80 up are copied unchanged, which keeps UTF-8 sequences
// whole.
void Trace::AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
            else
                out += c;
        }
    }
    out += '"';
}

bool Trace::Open(const std::filesystem::path& path) {
    // Closing first means a failed open leaves no trace running, not the earlier one.
    Close();
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    // A folder that could not be created is not reported above; it shows up here as a failed open.
    // Binary mode keeps the line end a single byte on every platform.
    g_traceFile = std::fopen(path.c_str(), "wb");
    if (!g_traceFile) {
        Debug::LogError(
            fmt::format("Trace: cannot write '{}': {}", path.string(), std::generic_category().message(errno)));
        return false;
    }
    return true;
}

void Trace::Close() {
    if (g_traceFile)
        std::fclose(g_traceFile);
    // Clearing the handle makes a second Close harmless and is what IsOpen and the writers test.
    g_traceFile = nullptr;
}

bool Trace::IsOpen() {
    return g_traceFile != nullptr;
}

std::string Trace::FormatLine(std::string_view event, std::initializer_list<Field> fields) {
    std::string line = "{\"frame\":";
    AppendInteger(line, Time::frameCount());
    line += ",\"time\":";
    AppendFloat(line, Time::unscaledTimeAsDouble());
    line += ",\"event\":";
    AppendString(line, event);
    for (const Field& field : fields) {
        line += ',';
        AppendString(line, field.key);
        line += ':';
        field.value.AppendTo(line);
    }
    line += '}';
    return line;
}

Event<std::string_view, std::string_view>& Trace::written() {
    // Created on first use, so code running during static initialization can already subscribe.
    static Event<std::string_view, std::string_view> listeners;
    return listeners;
}

void Trace::UseWallClock(std::optional<std::chrono::steady_clock::time_point> startedAt) {
    g_wallClockStart = startedAt;
}

void Trace::Write(std::string_view event, std::initializer_list<Field> fields) {
    // Checked before formatting, so an unobserved event costs no string building.
    if (!g_traceFile && !written().HasListeners())
        return;
    WriteLine(event, FormatLine(event, fields));
}

void Trace::WriteTimed(std::string_view event, std::initializer_list<Field> fields) {
    if (!g_traceFile && !written().HasListeners())
        return;
    std::string line = FormatLine(event, fields);
    if (g_wallClockStart) {
        // FormatLine ends every line with a closing brace; it is taken off here so that one more
        // field fits, then put back.
        line.pop_back();
        line += ",\"wall_ms\":";
        const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - *g_wallClockStart;
        // Rounds to whole microseconds: 12.3456789 ms becomes 12345.6789, then 12346, and is
        // written as 12.346.
        AppendFloat(line, std::round(since.count() * 1000.0) / 1000.0);
        line += '}';
    }
    WriteLine(event, line);
}

// The file gets the line before the listeners do, so a listener that writes an event of its own
// adds it after this one, and one that reads the file finds this line there.
void Trace::WriteLine(std::string_view event, const std::string& line) {
    if (g_traceFile) {
        std::fwrite(line.data(), 1, line.size(), g_traceFile);
        std::fputc('\n', g_traceFile);
        std::fflush(g_traceFile);
    }
    written().Invoke(event, line);
}

} // namespace Engine
