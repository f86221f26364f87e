/*
 * Numbers objects from 1 and marks the shared life record dead on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextInstanceId{1};
}

Object::Object() : _instanceId(g_nextInstanceId++), _life(std::make_shared<ObjectLife>()) {}

Object::~Object() { _life->alive = false; }

}  // namespace engine
