// The one place of the data layer that sees nlohmann::json: JsonDocument and the DataValue views over it.
#include "data/JsonDocument.h"
#include "data/JsonPointer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace Engine {

using Json = nlohmann::json;

// Holds the parsed tree behind a pointer, which keeps nlohmann types out of the header. It lives
// on the heap and is never changed after parsing, so node addresses stay valid as long as the
// document does.
struct JsonDocument::Tree {
    Json root;
};

namespace {

// The node must be non-null and come from a parsed tree, since the cast checks nothing; callers
// test it first.
const Json& AsJson(const void* node) {
    return *static_cast<const Json*>(node);
}

// AsString returns a reference, so its fallback has to outlive the call.
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

// Searches depth first for the node by address, not by value, so two equal values in different
// places are told apart. On entry `path` is the pointer of `node`; on success it is left at the
// target, otherwise it is back at its entry length. A lookup may walk the whole tree.
bool FindPath(const Json& node, const void* target, std::string& path) {
    if (&node == target)
        return true;
    const std::size_t length = path.size();
    if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            JsonPointer::AppendIndex(path, i);
            if (FindPath(node[i], target, path))
                return true;
            // Cuts off the failed step, or the next sibling would be appended to it.
            path.resize(length);
        }
    } else if (node.is_object()) {
        for (const auto& [key, child] : node.items()) {
            JsonPointer::AppendKey(path, key);
            if (FindPath(child, target, path))
                return true;
            path.resize(length);
        }
    }
    return false;
}

// nlohmann reports a byte offset; designers want the line and column of their editor.
std::string DescribeParseError(std::string_view text, const Json::parse_error& error, const std::string& name) {
    const std::size_t end = std::min<std::size_t>(error.byte > 0 ? error.byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::string what = error.what();
    // Drop the library's own "[json.exception...] parse error at line L, column C: " prefix.
    if (const std::size_t column = what.find(", column "); column != std::string::npos)
        if (const std::size_t colon = what.find(": ", column); colon != std::string::npos)
            what = what.substr(colon + 2);
    return fmt::format("{}:{}:{}: malformed JSON: {}", name, line, end - lineStart + 1, what);
}

} // namespace

// --- JsonDocument ---------------------------------------------------------------------------------------------

JsonDocument::JsonDocument(std::unique_ptr<Tree> tree, std::string name)
    : _tree(std::move(tree)), _root(&_tree->root), _name(std::move(name)) {}

// Defined here because unique_ptr needs the complete Tree to delete it.
JsonDocument::~JsonDocument() = default;

std::shared_ptr<const JsonDocument> JsonDocument::Load(const std::filesystem::path& file, std::string name,
                                                       std::string& error) {
    // Binary mode keeps line endings untouched, so parse offsets match the bytes on disk.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = fmt::format("{}: cannot open the file {}", name, file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        error = fmt::format("{}: cannot read the file {}", name, file.string());
        return nullptr;
    }
    return Parse(text.str(), std::move(name), error);
}

std::shared_ptr<const JsonDocument> JsonDocument::Parse(std::string_view text, std::string name, std::string& error) {
    auto tree = std::make_unique<Tree>();
    try {
        tree->root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& parseError) {
        error = DescribeParseError(text, parseError, name);
        return nullptr;
    }
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<const JsonDocument>(new JsonDocument(std::move(tree), std::move(name)));
}

std::string JsonDocument::LocationOf(const void* node) const {
    std::string path;
    return FindPath(_tree->root, node, path) ? path : std::string();
}

// --- DataValue ------------------------------------------------------------------------------------------------

bool DataValue::isNull() const {
    return !_node || AsJson(_node).is_null();
}
bool DataValue::isBool() const {
    return _node && AsJson(_node).is_boolean();
}
bool DataValue::isNumber() const {
    return _node && AsJson(_node).is_number();
}
bool DataValue::isString() const {
    return _node && AsJson(_node).is_string();
}
bool DataValue::isArray() const {
    return _node && AsJson(_node).is_array();
}
bool DataValue::isObject() const {
    return _node && AsJson(_node).is_object();
}

// A number written as a float counts when it has no fraction: 3.0 passes, 3.5 does not. Nothing is
// said about range, so 1e20 passes too, and a caller that narrows the value must check its limits.
bool DataValue::isInteger() const {
    if (!_node)
        return false;
    const Json& json = AsJson(_node);
    if (json.is_number_integer())
        return true;
    if (!json.is_number_float())
        return false;
    const double number = json.get<double>();
    return std::floor(number) == number;
}

// Gives 0 for scalars, where nlohmann's own size() would say 1.
std::size_t DataValue::size() const {
    if (!_node)
        return 0;
    const Json& json = AsJson(_node);
    return json.is_array() || json.is_object() ? json.size() : 0;
}

// The bounds check is required: nlohmann's const operator[] has undefined behaviour past the end.
// Unlike Member, this records no parent for a missing element.
DataValue DataValue::operator[](std::size_t index) const {
    if (!isArray() || index >= size())
        return DataValue(_document, nullptr);
    return DataValue(_document, &AsJson(_node)[index]);
}

// A missing member still yields a view, one that remembers its parent node and key so that
// Location can name the place where it was expected. Looking up a further member in that missing
// view records a null parent, and the location is then empty.
DataValue DataValue::Member(std::string_view key) const {
    if (isObject()) {
        const Json& json = AsJson(_node);
        if (auto found = json.find(key); found != json.end())
            return DataValue(_document, &*found);
    }
    DataValue missing(_document, nullptr);
    missing._missingParent = _node;
    missing._missingKey = std::string(key);
    return missing;
}

// The names are views of the keys inside the tree, so they must not outlive the document. They
// come sorted by key, not in file order, because nlohmann::json keeps its objects in a sorted map.
std::vector<std::pair<std::string_view, DataValue>> DataValue::Members() const {
    std::vector<std::pair<std::string_view, DataValue>> members;
    if (!isObject())
        return members;
    const Json& json = AsJson(_node);
    members.reserve(json.size());
    for (auto it = json.begin(); it != json.end(); ++it)
        members.emplace_back(std::string_view(it.key()), DataValue(_document, &it.value()));
    return members;
}

// Nothing is converted: the number 1 and the string "true" both read as false.
bool DataValue::AsBool() const {
    return isBool() && AsJson(_node).get<bool>();
}

double DataValue::AsNumber() const {
    return isNumber() ? AsJson(_node).get<double>() : 0.0;
}

const std::string& DataValue::AsString() const {
    return isString() ? AsJson(_node).get_ref<const std::string&>() : EmptyString();
}

std::string DataValue::Location() const {
    if (!_document)
        return {};
    if (_node)
        return _document->LocationOf(_node);
    // For a missing "hp" in the object at /objects/3 this gives "/objects/3/hp"; directly under
    // the top, whose own pointer is empty, it gives "/hp".
    if (_missingParent)
        return _document->LocationOf(_missingParent) + JsonPointer::OfKey(_missingKey);
    return {};
}

std::string DataValue::Describe() const {
    if (!_node)
        return "nothing";
    constexpr std::size_t LONGEST = 60;
    std::string text = AsJson(_node).dump();
    // A text of 61 bytes keeps its first 57 and gains three dots, ending at exactly 60.
    if (text.size() > LONGEST)
        text = text.substr(0, LONGEST - 3) + "...";
    return text;
}

} // namespace Engine
