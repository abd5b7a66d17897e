#include "Infrastructure/Data/RecordReader.h"

#include <fmt/format.h>

namespace Infrastructure::Data {

std::string RecordReader::Describe(const ProgressReader::Failure& failure, std::string_view json) {
    // A text that is not JSON is reported as such, even when a value before its fault did not fit the record.
    if (!failure.NotJson)
        if (std::string syntax = ProgressReader::FindSyntaxError(json); !syntax.empty())
            return syntax;
    return failure.Message;
}

void RecordReader::RefuseEnum(std::string_view name, int last, int value) const {
    _values.Refuse(fmt::format("{} (0 to {})", name, last), std::to_string(value));
}

} // namespace Infrastructure::Data
