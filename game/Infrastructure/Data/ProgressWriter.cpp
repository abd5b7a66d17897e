#include "Infrastructure/Data/ProgressWriter.h"

#include "core/Debug.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace Infrastructure::Data {

ProgressWriter::ProgressWriter() {
    _out.reserve(512);
}

void ProgressWriter::Value(float value) {
    if (!std::isfinite(value)) {
        Engine::Debug::LogWarning(fmt::format("Save record: {} is {}, written as 0.0", _key, value));
        value = 0.0f;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    _out += text;
    if (text.find_first_of(".e") == std::string_view::npos)
        _out += ".0";
}

void ProgressWriter::Value(const std::string& value) {
    // The library's escaping, so that what is written is exactly what the reader accepts; bytes that are not UTF-8
    // become U+FFFD rather than making the whole record unreadable.
    using Json = nlohmann::json;
    _out += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace Infrastructure::Data
