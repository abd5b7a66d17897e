#pragma once

#include <string_view>

namespace Infrastructure::Data {

/// Takes any field; only there to ask whether a type lists its fields.
struct AnyFieldVisitor {
    template <typename Field> void operator()(std::string_view, Field&) {}
};

/// A record of the save that lists its stored fields once, in a static VisitFields(self, visit) that calls
/// visit(key, field) for each field in stored order. Writing and reading both walk that list.
template <typename T>
concept StoredRecord = requires(T& record, AnyFieldVisitor& visit) {
    T::VisitFields(record, visit);
};

} // namespace Infrastructure::Data
