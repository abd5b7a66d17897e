#include "core/Object.h"

namespace Engine {

namespace {
std::uint64_t g_lastInstanceId = 0;
}

Object::Object(std::string name)
    : _name(std::move(name)), _instanceId(++g_lastInstanceId), _life(std::make_shared<ObjectLife>()) {}

Object::~Object() { _life->alive = false; }

} // namespace Engine
