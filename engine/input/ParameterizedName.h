#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// One entry of a processor, interaction or composite list in data: "ScaleVector2(x=0.05,y=0.05)" is the name
/// "ScaleVector2" with the parameters x and y; "StickDeadzone" has none.
struct ParameterizedName {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;

    /// Reads a comma-separated list ("" is an empty list). False, with a message in `error`, on malformed text.
    static bool ParseList(std::string_view text, std::vector<ParameterizedName>& out, std::string& error);

    /// A parameter's value as a number or a boolean ("true"/"false"); `out` keeps its default when the parameter
    /// is absent. False, with a message in `error`, when the value is not of that kind.
    bool Number(std::string_view parameter, float& out, std::string& error) const;
    bool Boolean(std::string_view parameter, bool& out, std::string& error) const;
    /// False, naming the first parameter not among `known`, when there is one.
    bool OnlyParameters(std::initializer_list<std::string_view> known, std::string& error) const;

private:
    const std::string* Find(std::string_view parameter) const;
};

} // namespace Engine
