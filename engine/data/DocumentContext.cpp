/*
 * Reports loading errors against the document they came from and settles how types, ids and asset
 * paths are judged while fields are read. Error raises the count that HasErrors and ErrorCount
 * answer from, so a load can go on after a bad value and still be known to have failed.
 * LoadAssetAt sends its own failures through Error and returns null.
 */
#include "data/DocumentContext.h"

#include "core/Debug.h"
#include "core/TypeNames.h"
#include "data/AssetDatabase.h"
#include "data/FieldReaders.h"
#include "data/TypeRegistry.h"

#include <fmt/format.h>

#include <cmath>
#include <typeindex>

namespace Engine {

void DocumentContext::Error(const DataValue& where, const std::string& message) {
    ++_errorCount;
    // A value that knows its document is reported under that document's name; _document serves
    // only for values without one.
    const JsonDocument& document = where.document() ? *where.document() : _document;
    const std::string location = where.Location();
    if (location.empty())
        Debug::LogError(fmt::format("{}: {}", document.name(), message));
    else
        Debug::LogError(fmt::format("{} at {}: {}", document.name(), location, message));
}

std::string DocumentContext::TypeName(const std::type_info& type) {
    return TypeNames::Of(std::type_index(type));
}

bool DocumentContext::Accepts(const Object& object, const std::type_info& wanted, TypeTest isWanted) {
    if (isWanted)
        return isWanted(object);
    if (const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(wanted)); info && info->isInstance)
        return info->isInstance(object);
    return wanted == typeid(Object) || std::type_index(typeid(object)) == std::type_index(wanted);
}

std::string DocumentContext::IdText(const DataValue& value) {
    constexpr double LARGEST_ID = 1e15;
    if (value.isString())
        return value.AsString();
    // The bound keeps the cast within long long. 3.0 gives "3", while 3.5 and 1e15 fall through to
    // the empty text.
    if (value.isInteger() && std::abs(value.AsNumber()) < LARGEST_ID)
        return fmt::format("{}", static_cast<long long>(value.AsNumber()));
    return {};
}

Object* DocumentContext::LoadAssetAt(const DataValue& value, const std::type_info& wanted, TypeTest isWanted) {
    if (IsNoReference(value))
        return nullptr;
    if (!value.isString()) {
        Error(value, fmt::format("expected the path of a {} asset, found {}", TypeName(wanted), value.Describe()));
        return nullptr;
    }
    std::string error;
    Asset* asset = AssetDatabase::LoadAsset(value.AsString(), wanted, isWanted, error);
    if (!asset)
        Error(value, error);
    return asset;
}

} // namespace Engine
