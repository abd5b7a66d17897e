#pragma once

#include "data/JsonDocument.h"
#include "data/LoadContext.h"

#include <string>
#include <typeinfo>

namespace Engine {

/// A LoadContext for one data file: errors are logged with the file's name and the JSON location of the value
/// ("scenes/Room_1.json at /objects/3/components/0/Speed: expected a number, found \"fast\"") and counted, so
/// the load can fail as a whole.
class DocumentContext : public LoadContext {
public:
    explicit DocumentContext(const JsonDocument& document) : _document(document) {}

    void Error(const DataValue& where, const std::string& message) override;
    bool HasErrors() const override { return _errorCount > 0; }
    int ErrorCount() const override { return _errorCount; }

    const JsonDocument& document() const { return _document; }

    /// "'Name'" of a type for messages: its registered name, or its C++ name.
    static std::string TypeName(const std::type_info& type);
    /// Whether `object` is what a field wants: `isWanted` when given, else the registered test of `wanted`,
    /// else the exact type.
    static bool Accepts(const Object& object, const std::type_info& wanted, TypeTest isWanted);
    /// An id as text: a non-empty string as it is, a whole number in decimals ("3" for 3 and 3.0); "" otherwise.
    static std::string IdText(const DataValue& value);

protected:
    /// Loads the asset that `value` names through the asset database, reporting failures at `value`.
    Object* LoadAssetAt(const DataValue& value, const std::type_info& wanted, TypeTest isWanted);

private:
    const JsonDocument& _document;
    int _errorCount = 0;
};

} // namespace Engine
