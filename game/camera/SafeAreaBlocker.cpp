/*
 * Keeps one shared list of references to enabled blockers, which enabling and disabling edit and
 * Active reads, skipping references whose object is gone.
 */
#include "game/camera/SafeAreaBlocker.h"

#include <algorithm>

std::vector<engine::Ref<SafeAreaBlocker>>& SafeAreaBlocker::Registry() {
    static std::vector<engine::Ref<SafeAreaBlocker>> registry;
    return registry;
}

std::vector<SafeAreaBlocker*> SafeAreaBlocker::Active() {
    std::vector<SafeAreaBlocker*> active;
    for (const auto& ref : Registry()) {
        if (SafeAreaBlocker* blocker = ref.Get()) active.push_back(blocker);
    }
    return active;
}

// Removing its own entry before appending keeps a blocker listed once, even if enabled twice.
void SafeAreaBlocker::OnEnable() {
    auto& registry = Registry();
    // Entries of blockers destroyed without being disabled (a runtime torn down) go too.
    std::erase_if(registry, [this](const engine::Ref<SafeAreaBlocker>& ref) { return !ref || ref.Get() == this; });
    registry.emplace_back(this);
}

void SafeAreaBlocker::OnDisable() {
    std::erase_if(Registry(), [this](const engine::Ref<SafeAreaBlocker>& ref) { return !ref || ref.Get() == this; });
}
