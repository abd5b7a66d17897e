/*
 * Checks a template file once and keeps its parsed document, from which each Build reads a fresh
 * object tree.
 */
#include "data/Template.h"

#include "core/GameObject.h"
#include "data/JsonDocument.h"
#include "data/ObjectReader.h"

#include <fmt/format.h>

namespace Engine {

Template::Template(std::shared_ptr<const JsonDocument> document) : _document(std::move(document)) {}

Template::~Template() = default;

std::unique_ptr<Asset> Template::Load(const std::filesystem::path& file, const std::string& assetPath,
                                      std::string& error) {
    auto document = JsonDocument::Load(file, assetPath, error);
    if (!document)
        return nullptr;
    const DataValue top = document->Root();
    // With "root" present, a size of 1 means there is no other key: {"root": {}, "name": "x"} is
    // refused.
    if (!top.isObject() || !top.Member("root").isObject() || top.size() != 1) {
        error = fmt::format(R"({}: expected a template {{"root": {{...}}}} and nothing else)", assetPath);
        return nullptr;
    }
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<Asset>(new Template(std::move(document)));
}

DataValue Template::root() const {
    return _document->Root().Member("root");
}

std::unique_ptr<GameObject> Template::Build() const {
    // The chain starts with this template, telling the reader which one it is already inside.
    ObjectReader::TemplateChain chain{this};
    ObjectReader reader(*_document, chain);
    return reader.ReadObject(root());
}

} // namespace Engine
