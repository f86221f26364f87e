#pragma once
// What an Animator's layer is playing, as read by GetCurrentAnimatorStateInfo.

#include <string>

namespace engine {

struct AnimatorStateInfo {
    int fullPathHash = 0;         // hash of "Base Layer.<state>"
    int shortNameHash = 0;        // hash of "<state>"
    float normalizedTime = 0.0f;  // play time / clip length: past 1 once the clip ended (counts loops)
    float length = 0.0f;          // clip length, seconds
    float speed = 1.0f;           // the state's speed
    bool loop = false;            // the clip loops

    // True for the state's name or its full path ("Base Layer.Name").
    bool IsName(const std::string& name) const;
};

}  // namespace engine
