#pragma once
// A moment in a clip at which something is called: every behaviour of the animated
// object receives OnAnimationEvent(functionName), and `callback` (when set) is called
// with the animated object.

#include <functional>
#include <string>

namespace engine {

class GameObject;

struct AnimationEvent {
    float time = 0.0f;         // seconds from the clip's start
    std::string functionName;  // sent to OnAnimationEvent of the object's behaviours; empty sends nothing
    std::function<void(GameObject& animated)> callback;  // optional
};

}  // namespace engine
