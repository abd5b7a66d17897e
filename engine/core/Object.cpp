#include "core/Object.h"

namespace Engine {

namespace {
// Process-wide: instance ids are unique across every world of the run, so an id never names two objects.
std::uint64_t g_lastInstanceId = 0;
} // namespace

Object::Object(std::string name)
    : _name(std::move(name)), _instanceId(++g_lastInstanceId), _life(std::make_shared<ObjectLife>()) {}

Object::~Object() {
    _life->alive = false;
}

} // namespace Engine
