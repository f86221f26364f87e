/*
 * Combines canvas groups from the top of the tree downwards, one object at a time; a tree walk can
 * call Apply per level, while Of does the whole chain for a single object.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"

namespace engine::ui {

GroupState GroupState::Apply(const GroupState& parent, const GameObject& object) {
    GroupState state = parent;
    // Straight over the components, without a list: this runs for every element walked.
    for (const auto& component : object.components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (!group || group->IsDestroyed() || !group->enabled()) continue;
        if (group->ignoreParentGroups) state = GroupState{};
        // Two nested groups of 0.5 give 0.25. The flags can only go from true to false, unless a
        // group ignores its parents.
        state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    return state;
}

GroupState GroupState::Of(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = object.transform(); t; t = t->parent()) chain.push_back(t->gameObject());
    GroupState state;
    // Root first, because ignoreParentGroups must discard what was gathered above it and nothing
    // below.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Apply(state, **it);
    return state;
}

}  // namespace engine::ui
