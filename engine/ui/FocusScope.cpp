/*
 * Enabling pushes the scope onto the navigator's stack; disabling withdraws it, tolerating a UI
 * system already gone.
 */
#include "engine/ui/FocusScope.h"

#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void FocusScope::OnEnable() { UISystem::Ensure().focus().PushScope(*this); }

void FocusScope::OnDisable() {
    if (FocusNavigator* navigator = FocusNavigator::current()) navigator->RemoveScope(*this);
}

}  // namespace engine::ui
