/*
 * Compares a name with a state's two hashes; while both are zero, no name matches.
 */
#include "engine/animation/AnimatorStateInfo.h"

#include "engine/animation/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(const std::string& name) const {
    if (fullPathHash == 0 && shortNameHash == 0) return false;
    const int hash = Animator::StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

}  // namespace engine
