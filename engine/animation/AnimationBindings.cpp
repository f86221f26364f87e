#include "engine/animation/AnimationBindings.h"

#include <map>
#include <utility>

#include "engine/animation/BuiltinBindings.h"

namespace engine {

namespace {

using Registry = std::map<std::pair<std::string, std::string>, PropertyResolver>;

// The built-in properties are registered on first use; registering them goes through
// Register, which finds the registry already being filled.
Registry& ReadyRegistry() {
    static Registry registry;
    static bool filled = false;
    if (!filled) {
        filled = true;
        RegisterTransformBindings();
        RegisterUIBindings();
    }
    return registry;
}

}  // namespace

void AnimationBindings::Register(const std::string& componentType, const std::string& property,
                                 PropertyResolver resolver) {
    ReadyRegistry()[{componentType, property}] = std::move(resolver);
}

const PropertyResolver* AnimationBindings::Find(const std::string& componentType, const std::string& property) {
    Registry& registry = ReadyRegistry();
    auto it = registry.find({componentType, property});
    return it == registry.end() ? nullptr : &it->second;
}

}  // namespace engine
