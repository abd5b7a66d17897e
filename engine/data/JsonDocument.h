#pragma once

#include "data/DataValue.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// One parsed JSON data file, kept whole in memory. DataValue views into it stay valid while it lives.
class JsonDocument {
public:
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    /// Reads and parses a file. `name` is how messages call it (usually the path under assets/).
    /// Null with `error` set when the file cannot be read or is not valid JSON: "name:line:column: what".
    static std::shared_ptr<const JsonDocument> Load(const std::filesystem::path& file, std::string name,
                                                    std::string& error);
    static std::shared_ptr<const JsonDocument> Parse(std::string_view text, std::string name, std::string& error);

    DataValue Root() const { return DataValue(this, _root); }
    const std::string& name() const { return _name; }
    /// JSON pointer of a node of this document ("" for the top; empty too when the node is not in it).
    std::string LocationOf(const void* node) const;

    /// The parsed values (opaque outside the document's own source).
    struct Tree;

private:
    friend class DataValue;
    JsonDocument(std::unique_ptr<Tree> tree, std::string name);

    std::unique_ptr<Tree> _tree;
    const void* _root = nullptr;
    std::string _name;
};

} // namespace Engine
