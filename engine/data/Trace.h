#pragma once

#include "core/Event.h"

#include <glm/vec3.hpp>

#include <chrono>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The run's trace: one JSON object a line, `{"frame":N,"time":S,"event":"name",...fields}`, read by tests and
/// tools to follow what the game did. `time` is unscaled seconds, so a run with the same seed and input gives the
/// same file. Every line is flushed as it is written, so a crash keeps what came before it. Main thread only.
///
/// Values only borrow what they are given: build them inside the Write call, never keep one.
class Trace {
public:
    /// A JSON text put into the line as it stands (a stored record embedded as an object). Empty writes null.
    struct Json {
        std::string_view text;
    };

    class Value {
    public:
        Value(std::nullptr_t) : _kind(Kind::Null) {}
        Value(bool value) : _kind(Kind::Bool), _bool(value) {}
        template <std::integral I>
        requires(!std::same_as<I, bool>) Value(I value) {
            if constexpr (std::signed_integral<I>) {
                _kind = Kind::Signed;
                _signed = value;
            } else {
                _kind = Kind::Unsigned;
                _unsigned = value;
            }
        }
        Value(float value) : _kind(Kind::Float), _float(value) {}
        Value(double value) : _kind(Kind::Double), _double(value) {}
        Value(const char* value) : _kind(Kind::String), _text(value ? value : "") {}
        Value(std::string_view value) : _kind(Kind::String), _text(value) {}
        Value(const std::string& value) : _kind(Kind::String), _text(value) {}
        Value(Json value) : _kind(Kind::Json), _text(value.text) {}
        /// Written as [x,y,z].
        Value(const glm::vec3& value) : _kind(Kind::Vector), _vector(value) {}
        /// Written as [[x,y,z],...].
        Value(std::span<const glm::vec3> values) : _kind(Kind::Vectors), _vectors(values) {}
        Value(const std::vector<glm::vec3>& values) : _kind(Kind::Vectors), _vectors(values) {}

        /// Appends the value's JSON form. Floats are written in the shortest form that reads back exactly;
        /// NaN and infinity, which JSON cannot hold, are written as null.
        void AppendTo(std::string& out) const;

    private:
        enum class Kind { Null, Bool, Signed, Unsigned, Float, Double, String, Json, Vector, Vectors };

        Kind _kind;
        bool _bool = false;
        std::int64_t _signed = 0;
        std::uint64_t _unsigned = 0;
        float _float = 0.0f;
        double _double = 0.0;
        std::string_view _text;
        glm::vec3 _vector{};
        std::span<const glm::vec3> _vectors;
    };

    struct Field {
        std::string_view key;
        Value value;
    };

    /// Starts a new trace at `path` (replacing the file; the folder is created). False, with an error in the log,
    /// when the file cannot be written; the trace then stays closed.
    static bool Open(const std::filesystem::path& path);
    static void Close();
    static bool IsOpen();

    /// Writes one line for `event` (snake_case) with the fields in the order given, and raises `written` with it.
    /// Does nothing when the trace is closed and no one listens.
    static void Write(std::string_view event, std::initializer_list<Field> fields = {});
    /// Like Write, with a last field `wall_ms` (real milliseconds since `startedAt`, monotonic) once the run has
    /// asked for the wall clock: for the lines that time a load. Off by default, so a trace stays the same run
    /// after run.
    static void WriteTimed(std::string_view event, std::initializer_list<Field> fields = {});
    /// Starts (or, with none, stops) the wall clock of WriteTimed lines.
    static void UseWallClock(std::optional<std::chrono::steady_clock::time_point> startedAt);

    /// Raised for every line Write makes, whether or not a file is open, with the event's name and the line's JSON
    /// text (no end of line): an automation script waits on it. Listeners remove themselves by token. Process-wide,
    /// like the trace file.
    static Event<std::string_view, std::string_view>& written();

    /// The line Write would write, without the end of line (exposed for tests and for formatting checks).
    static std::string FormatLine(std::string_view event, std::initializer_list<Field> fields);

private:
    static void AppendString(std::string& out, std::string_view text);
    static void WriteLine(std::string_view event, const std::string& line);
};

} // namespace Engine
