// The one place of the data layer that sees a JSON library: JsonDocument and the DataValue views over it. Files
// are parsed by simdjson into a flat tree of our own; nlohmann::json words the messages about malformed text.
#include "data/JsonDocument.h"
#include "data/JsonPointer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace Engine {

using Json = nlohmann::json;

// The parsed file as one flat array of nodes; a container's children are a range of `children`, an object's sorted
// by key with the last of equal keys kept (as nlohmann's own tree keeps them). DataValue views point at nodes.
struct JsonDocument::Tree {
    // Whole numbers have two kinds of their own so that they keep all 64 bits; AsNumber turns them
    // into a double only when asked. Code that tests for a number must accept Integer, Unsigned
    // and Float alike, as isNumber does.
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };
    // `kind` decides which fields mean something: `first` and `count` for containers, `text` for
    // strings, `boolean` or the union for the rest. `parent` and `place` are filled in later, when
    // Close lays out the container that holds the node.
    struct Node {
        Kind kind = Kind::Null;
        bool boolean = false;
        std::uint32_t parent = NO_PARENT;
        std::uint32_t place = 0; // index among the parent's children
        std::uint32_t first = 0; // into children
        std::uint32_t count = 0;
        std::uint32_t text = 0; // a string's value, into strings
        // Only the member matching `kind` has been written, so check `kind` before reading one.
        union {
            std::int64_t integer = 0;
            std::uint64_t unsignedInteger;
            double number;
        };
        std::string_view key; // a member's name, in keyText
    };
    // Marks the root, where LocationOf stops climbing. A member dropped as a duplicate key keeps
    // this value too, since no container ever adopts it.
    static constexpr std::uint32_t NO_PARENT = 0xffffffffu;

    // The root is node 0, because From adds a container before its children. DataValue holds raw
    // pointers into this array, so nothing may be added once the document is handed out.
    std::vector<Node> nodes;
    // Indices into `nodes`. Each container owns one contiguous range, and inner containers close
    // first, so their ranges come before that of the container around them.
    std::vector<std::uint32_t> children;
    std::vector<std::string> strings;
    // Member names, back to back; reserved for the whole text up front, so views into it stay valid.
    std::string keyText;

    // Copies a key and returns a view of the copy. It appends only while the key fits the reserved
    // capacity, because growing `keyText` would move the buffer and leave every earlier view
    // dangling.
    std::string_view KeepKey(std::string_view key) {
        if (keyText.capacity() - keyText.size() < key.size())
            return *extraKeys.emplace_back(std::make_unique<std::string>(key));
        const std::size_t at = keyText.size();
        keyText.append(key);
        return std::string_view(keyText).substr(at, key.size());
    }
    // Keys that did not fit in `keyText`. Each string has its own allocation because a short
    // string keeps its characters inside the object, and growing a plain vector of strings would
    // move them from under their views.
    std::vector<std::unique_ptr<std::string>> extraKeys;

    // Turns a view's opaque pointer back into a node; null for a null pointer or one outside this
    // tree's array.
    const Node* At(const void* node) const {
        const Node* found = static_cast<const Node*>(node);
        return found >= nodes.data() && found < nodes.data() + nodes.size() ? found : nullptr;
    }
    // `i` must be below node.count: there is no check, and a larger index would read a
    // neighbouring container's children.
    std::uint32_t Child(const Node& node, std::size_t i) const { return children[node.first + i]; }

    // Children wait on one stack while their container is read; `from` is where the container's own start.
    std::vector<std::uint32_t> pending;

    // Lays out a complete container's children: an object's by key, the last of equal keys kept, as a map filled
    // in file order keeps them.
    void Close(std::uint32_t container, std::size_t from) {
        const auto begin = pending.begin() + static_cast<std::ptrdiff_t>(from);
        auto end = pending.end();
        if (nodes[container].kind == Kind::Object) {
            auto byKey = [this](std::uint32_t a, std::uint32_t b) { return nodes[a].key < nodes[b].key; };
            // The sort has to be stable: equal keys must stay in file order for the loop below to
            // find the last one. Text whose keys are already in order skips the sort.
            if (!std::is_sorted(begin, end, byKey))
                std::stable_sort(begin, end, byKey);
            // Keeps the last of each run of equal keys.
            auto kept = begin;
            // With keys a, b, a in the file, the sorted order is a(1st), a(3rd), b; the first a is
            // skipped because its neighbour has the same key, leaving a(3rd), b. The skipped node
            // stays in `nodes`, but no container refers to it.
            for (auto it = begin; it != end; ++it) {
                if (it + 1 != end && nodes[*it].key == nodes[*(it + 1)].key)
                    continue;
                *kept++ = *it;
            }
            end = kept;
        }
        Node& node = nodes[container];
        // Taken before the insert below, so it is where this range begins. For [[1,2],3] the inner
        // list closes first with first 0 and count 2, then the outer one gets first 2 and count 2.
        node.first = static_cast<std::uint32_t>(children.size());
        node.count = static_cast<std::uint32_t>(end - begin);
        // Numbered after sorting, so for an object this is the position by key, not by file order;
        // LocationOf uses it for array elements only.
        std::uint32_t place = 0;
        for (auto it = begin; it != end; ++it) {
            nodes[*it].parent = container;
            nodes[*it].place = place++;
        }
        children.insert(children.end(), begin, end);
        // Removes this container's children, dropped duplicates included, and leaves those of the
        // enclosing containers still being read.
        pending.resize(from);
    }

    // Returns an index, not a reference: a later Add may move the nodes, since the nlohmann path
    // reserves no room for them.
    std::uint32_t Add(Kind kind) {
        nodes.emplace_back().kind = kind;
        return static_cast<std::uint32_t>(nodes.size() - 1);
    }

    // Values in the element, itself included: the nodes are reserved once, never moved while they are read.
    static std::size_t Count(simdjson::dom::element element) {
        // Duplicate members count as well, because From adds a node for each before Close drops
        // any. {"a":[1,2]} gives 4: the object, the list and two numbers. A scalar fails both get
        // calls below and stays at 1.
        std::size_t count = 1;
        simdjson::dom::array elements;
        simdjson::dom::object members;
        if (element.get(elements) == simdjson::SUCCESS)
            for (simdjson::dom::element item : elements)
                count += Count(item);
        else if (element.get(members) == simdjson::SUCCESS)
            for (simdjson::dom::key_value_pair member : members)
                count += Count(member.value);
        return count;
    }

    // Copies an element and all below it into the tree and returns its index. Keys and strings
    // must be copied, because the element points into the parser's buffers, which the next parse
    // on this thread overwrites.
    std::uint32_t From(simdjson::dom::element element) {
        using Type = simdjson::dom::element_type;
        switch (element.type()) {
        case Type::ARRAY: {
            const std::uint32_t array = Add(Kind::Array);
            // The height of the shared stack on entry; whatever lies above it when Close runs is
            // this container's children.
            const std::size_t from = pending.size();
            simdjson::dom::array elements;
            if (element.get(elements) == simdjson::SUCCESS)
                for (simdjson::dom::element item : elements) {
                    // The recursive call leaves `pending` at the height it found, so direct
                    // children end up side by side with no grandchildren between them.
                    const std::uint32_t child = From(item);
                    pending.push_back(child);
                }
            Close(array, from);
            return array;
        }
        case Type::OBJECT: {
            const std::uint32_t object = Add(Kind::Object);
            const std::size_t from = pending.size();
            simdjson::dom::object members;
            if (element.get(members) == simdjson::SUCCESS)
                for (simdjson::dom::key_value_pair member : members) {
                    const std::uint32_t item = From(member.value);
                    // Must be set before Close, which sorts by it.
                    nodes[item].key = KeepKey(member.key);
                    pending.push_back(item);
                }
            Close(object, from);
            return object;
        }
        case Type::INT64: {
            const std::uint32_t node = Add(Kind::Integer);
            // The unchecked access relies on the switch having established the type; the same
            // holds for the other scalar cases.
            nodes[node].integer = element.get_int64().value_unsafe();
            return node;
        }
        // simdjson reports this type only for integers too large for a signed 64-bit value, from
        // 9223372036854775808 up.
        case Type::UINT64: {
            const std::uint32_t node = Add(Kind::Unsigned);
            nodes[node].unsignedInteger = element.get_uint64().value_unsafe();
            return node;
        }
        case Type::DOUBLE: {
            const std::uint32_t node = Add(Kind::Float);
            nodes[node].number = element.get_double().value_unsafe();
            return node;
        }
        case Type::STRING: {
            const std::uint32_t node = Add(Kind::String);
            nodes[node].text = static_cast<std::uint32_t>(strings.size());
            strings.emplace_back(element.get_string().value_unsafe());
            return node;
        }
        case Type::BOOL: {
            const std::uint32_t node = Add(Kind::Bool);
            nodes[node].boolean = element.get_bool().value_unsafe();
            return node;
        }
        case Type::NULL_VALUE:
            break;
        }
        return Add(Kind::Null);
    }

    // The same walk over nlohmann's tree, for text that simdjson refused. Its objects come out
    // sorted with unique keys, so Close finds nothing to sort or drop.
    std::uint32_t From(const Json& json) {
        switch (json.type()) {
        case Json::value_t::array:
        case Json::value_t::object: {
            const std::uint32_t container = Add(json.is_array() ? Kind::Array : Kind::Object);
            const std::size_t from = pending.size();
            for (auto it = json.begin(); it != json.end(); ++it) {
                const std::uint32_t item = From(it.value());
                // key() throws on an array's iterator, hence the test.
                if (json.is_object())
                    nodes[item].key = KeepKey(it.key());
                pending.push_back(item);
            }
            Close(container, from);
            return container;
        }
        case Json::value_t::number_integer: {
            const std::uint32_t node = Add(Kind::Integer);
            nodes[node].integer = json.get<std::int64_t>();
            return node;
        }
        // nlohmann gives every non-negative integer this type, so a 3 is Unsigned here but Integer
        // when read by simdjson. Code must not draw conclusions from which of the two it meets.
        case Json::value_t::number_unsigned: {
            const std::uint32_t node = Add(Kind::Unsigned);
            nodes[node].unsignedInteger = json.get<std::uint64_t>();
            return node;
        }
        // Integers past 64 bits arrive here as well, rounded: 18446744073709551616 becomes about
        // 1.8e19.
        case Json::value_t::number_float: {
            const std::uint32_t node = Add(Kind::Float);
            nodes[node].number = json.get<double>();
            return node;
        }
        case Json::value_t::string: {
            const std::uint32_t node = Add(Kind::String);
            nodes[node].text = static_cast<std::uint32_t>(strings.size());
            strings.push_back(json.get_ref<const std::string&>());
            return node;
        }
        case Json::value_t::boolean: {
            const std::uint32_t node = Add(Kind::Bool);
            nodes[node].boolean = json.get<bool>();
            return node;
        }
        default:
            return Add(Kind::Null);
        }
    }

    // Rebuilds the node and everything below it as an nlohmann value, so that Describe can print
    // it with that library's dump.
    Json ToJson(const Node& node) const {
        switch (node.kind) {
        case Kind::Bool:
            return node.boolean;
        case Kind::Integer:
            return node.integer;
        case Kind::Unsigned:
            return node.unsignedInteger;
        case Kind::Float:
            return node.number;
        case Kind::String:
            return strings[node.text];
        case Kind::Array: {
            Json array = Json::array();
            for (std::size_t i = 0; i < node.count; ++i)
                array.push_back(ToJson(nodes[Child(node, i)]));
            return array;
        }
        case Kind::Object: {
            Json object = Json::object();
            for (std::size_t i = 0; i < node.count; ++i) {
                const Node& member = nodes[Child(node, i)];
                object[std::string(member.key)] = ToJson(member);
            }
            return object;
        }
        case Kind::Null:
            break;
        }
        return nullptr;
    }
};

using Node = JsonDocument::Tree::Node;
using Kind = JsonDocument::Tree::Kind;

namespace {

// Does not check for null; callers test `_node` first.
const Node& AsNode(const void* node) {
    return *static_cast<const Node*>(node);
}

// AsString returns a reference, so its fallback needs a string that outlives the call.
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

// nlohmann reports a byte offset; designers want the line and column of their editor.
std::string DescribeParseError(std::string_view text, const Json::parse_error& error, const std::string& name) {
    // error.byte counts from 1, and 0 means no position. It can lie past the end when the text
    // stops too early, hence the clamp.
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
    : _tree(std::move(tree)), _root(_tree->nodes.data()), _name(std::move(name)) {}

// Defined here because destroying the tree needs the complete Tree type, which only this source
// file has.
JsonDocument::~JsonDocument() = default;

std::shared_ptr<const JsonDocument> JsonDocument::Load(const std::filesystem::path& file, std::string name,
                                                       std::string& error) {
    // Binary mode keeps line endings untranslated, so Parse sees the file's exact bytes.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = fmt::format("{}: cannot open the file {}", name, file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    // An empty file gets past this check and is then reported by Parse as malformed JSON.
    if (stream.bad()) {
        error = fmt::format("{}: cannot read the file {}", name, file.string());
        return nullptr;
    }
    return Parse(text.str(), std::move(name), error);
}

// Builds the whole tree before any view exists. The result keeps nothing of `text`, but DataValue
// holds only a raw pointer to the document, so the caller must keep the returned pointer while
// views are in use.
std::shared_ptr<const JsonDocument> JsonDocument::Parse(std::string_view text, std::string name, std::string& error) {
    auto tree = std::make_unique<Tree>();
    // Enough for all keys together: decoding an escape never makes it longer than it was in the
    // text.
    tree->keyText.reserve(text.size());
    // The parser keeps its buffers from file to file; a level's files are parsed one after another.
    thread_local simdjson::dom::parser parser;
    // simdjson reads in blocks that may run past the end, so it needs a copy with spare bytes
    // behind it.
    const simdjson::padded_string padded(text);
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) == simdjson::SUCCESS) {
        const std::size_t count = Tree::Count(root);
        tree->nodes.reserve(count);
        tree->children.reserve(count);
        tree->From(root);
    } else {
        // What the fast parser refuses (or cannot hold, such as an integer past 64 bits) goes through nlohmann's,
        // whose messages say where the text is wrong.
        try {
            // The tree is still empty here, since the other From runs only after a successful
            // parse.
            tree->From(Json::parse(text.begin(), text.end()));
        } catch (const Json::parse_error& parseError) {
            error = DescribeParseError(text, parseError, name);
            return nullptr;
        }
    }
    return std::shared_ptr<const JsonDocument>(new JsonDocument(std::move(tree), std::move(name)));
}

// Climbs from the node to the root, then writes the steps in reverse. For the 7 in {"a":[5,7]} it
// collects the 7 and then the list, giving "/a/1". The root itself adds no step, so its location
// is "", the same as for an unknown node.
std::string JsonDocument::LocationOf(const void* node) const {
    const Node* found = _tree->At(node);
    if (!found)
        return {};
    std::vector<const Node*> steps;
    for (const Node* step = found; step->parent != Tree::NO_PARENT; step = &_tree->nodes[step->parent])
        steps.push_back(step);
    std::string path;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        // The parent's kind, not the node's own, decides between key and index.
        if (_tree->nodes[(*it)->parent].kind == Kind::Object)
            JsonPointer::AppendKey(path, (*it)->key);
        else
            JsonPointer::AppendIndex(path, (*it)->place);
    }
    return path;
}

// --- DataValue ------------------------------------------------------------------------------------------------

bool DataValue::isNull() const {
    // An absent value counts as null too; exists() tells the two apart.
    return !_node || AsNode(_node).kind == Kind::Null;
}
bool DataValue::isBool() const {
    return _node && AsNode(_node).kind == Kind::Bool;
}
bool DataValue::isNumber() const {
    if (!_node)
        return false;
    const Kind kind = AsNode(_node).kind;
    return kind == Kind::Integer || kind == Kind::Unsigned || kind == Kind::Float;
}
bool DataValue::isString() const {
    return _node && AsNode(_node).kind == Kind::String;
}
bool DataValue::isArray() const {
    return _node && AsNode(_node).kind == Kind::Array;
}
bool DataValue::isObject() const {
    return _node && AsNode(_node).kind == Kind::Object;
}

bool DataValue::isInteger() const {
    if (!_node)
        return false;
    const Node& node = AsNode(_node);
    if (node.kind == Kind::Integer || node.kind == Kind::Unsigned)
        return true;
    // 3.0 passes and 3.5 does not, but so does 1e300: true does not mean that the value fits an
    // int.
    return node.kind == Kind::Float && std::floor(node.number) == node.number;
}

std::size_t DataValue::size() const {
    return isArray() || isObject() ? AsNode(_node).count : 0;
}

DataValue DataValue::operator[](std::size_t index) const {
    // Objects are refused although size() counts their members; use Member or Members for those.
    // The view returned here has no missing parent, so its Location is "".
    if (!isArray() || index >= size())
        return DataValue(_document, nullptr);
    const Node& node = AsNode(_node);
    return DataValue(_document, &_document->_tree->nodes[_document->_tree->Child(node, index)]);
}

DataValue DataValue::Member(std::string_view key) const {
    if (isObject()) {
        const JsonDocument::Tree& tree = *_document->_tree;
        const Node& node = AsNode(_node);
        const std::uint32_t* first = tree.children.data() + node.first;
        const std::uint32_t* last = first + node.count;
        // The binary search depends on Close having sorted the members by the same comparison. It
        // finds the first key not less than `key`: among a, c, e a search for b lands on c, so the
        // equality test below is needed.
        const std::uint32_t* found =
            std::lower_bound(first, last, key, [&tree](std::uint32_t child, std::string_view wanted) {
                return tree.nodes[child].key < wanted;
            });
        if (found != last && tree.nodes[*found].key == key)
            return DataValue(_document, &tree.nodes[*found]);
    }
    DataValue missing(_document, nullptr);
    // Null when this view is itself absent, so a chain of missing members loses its location after
    // the first step.
    missing._missingParent = _node;
    missing._missingKey = std::string(key);
    return missing;
}

// The key views point into the document and last only as long as it does.
std::vector<std::pair<std::string_view, DataValue>> DataValue::Members() const {
    std::vector<std::pair<std::string_view, DataValue>> members;
    if (!isObject())
        return members;
    const JsonDocument::Tree& tree = *_document->_tree;
    const Node& node = AsNode(_node);
    members.reserve(node.count);
    for (std::size_t i = 0; i < node.count; ++i) {
        const Node& member = tree.nodes[tree.Child(node, i)];
        members.emplace_back(std::string_view(member.key), DataValue(_document, &member));
    }
    return members;
}

bool DataValue::AsBool() const {
    // An absent value or one of another kind also gives false; check isBool where the difference
    // matters.
    return isBool() && AsNode(_node).boolean;
}

double DataValue::AsNumber() const {
    if (!_node)
        return 0.0;
    const Node& node = AsNode(_node);
    switch (node.kind) {
    case Kind::Integer:
        // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
        return static_cast<double>(node.integer);
    case Kind::Unsigned:
        return static_cast<double>(node.unsignedInteger);
    case Kind::Float:
        return node.number;
    default:
        return 0.0;
    }
}

const std::string& DataValue::AsString() const {
    // The reference points into the document unless the value is not a string, in which case it is
    // the shared empty one.
    return isString() ? _document->_tree->strings[AsNode(_node).text] : EmptyString();
}

std::string DataValue::Location() const {
    if (!_document)
        return {};
    if (_node)
        return _document->LocationOf(_node);
    // An absent member is named by where it would stand: HideSpeed missing from "/objects/3" gives
    // "/objects/3/HideSpeed".
    if (_missingParent)
        return _document->LocationOf(_missingParent) + JsonPointer::OfKey(_missingKey);
    return {};
}

std::string DataValue::Describe() const {
    if (!_node || !_document)
        return "nothing";
    constexpr std::size_t LONGEST = 60;
    std::string text = _document->_tree->ToJson(AsNode(_node)).dump();
    // The limit includes the dots: 57 bytes of text and "..." make 60.
    if (text.size() > LONGEST)
        text = text.substr(0, LONGEST - 3) + "...";
    return text;
}

} // namespace Engine
