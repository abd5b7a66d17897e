#pragma once

#include <string>

namespace Engine {

class Template;

/// Object templates by resource path: "Music" is the template in assets/resources/Music.json.
class Resources {
public:
    /// The template (loaded once, then cached by the asset database); null with a logged error when there is none.
    static Template* Load(const std::string& path);

    static constexpr const char* FOLDER = "resources/";
};

} // namespace Engine
