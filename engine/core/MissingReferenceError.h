#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// Thrown when code reaches through a Ref whose object has been destroyed (or was never set).
/// The frame loop catches it around each lifecycle call and routine step and logs it.
class MissingReferenceError : public std::logic_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::logic_error(what) {}
};

} // namespace Engine
