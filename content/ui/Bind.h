#pragma once
// Binds a button's click (or a focus scope's back key) to a member of a component, as a
// scene editor binds a click handler: the component is held weakly, so a click after it
// is gone does nothing.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"

namespace content::ui {

template <class T>
void OnClick(engine::ui::Button& button, T* target, void (T::*handler)()) {
    engine::Ref<T> ref(target);
    button.onClick.AddListener([ref, handler] {
        if (T* t = ref.Get()) (t->*handler)();
    });
}

// The back key of a focus scope calls the member.
template <class T>
void OnCancel(engine::ui::FocusScope& scope, T* target, void (T::*handler)()) {
    engine::Ref<T> ref(target);
    scope.onCancel.AddListener([ref, handler] {
        if (T* t = ref.Get()) (t->*handler)();
    });
}

}  // namespace content::ui
