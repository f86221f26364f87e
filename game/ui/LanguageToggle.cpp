/*
 * Routes both a change of the toggle and its state at start through one handler, which sets the
 * selected locale.
 */
#include "game/ui/LanguageToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/Localization.h"
#include "engine/ui/Toggle.h"

void LanguageToggle::Awake() {
    if (auto* toggle = GetComponent<engine::ui::Toggle>()) {
        // The listener holds a Ref instead of a bare pointer, so a call after this component is
        // gone does nothing.
        engine::Ref<LanguageToggle> self(this);
        _listener = toggle->onValueChanged.AddListener([self](bool on) {
            if (LanguageToggle* language = self.Get()) language->OnToggleClick(on);
        });
    }
}

void LanguageToggle::Start() {
    auto* toggle = GetComponent<engine::ui::Toggle>();
    if (toggle && toggle->isOn()) OnToggleClick(true);
}

void LanguageToggle::OnToggleClick(bool on) {
    // A change to off is ignored, since it selects no language.
    if (on) engine::services::Localization::Instance().SetSelectedLocale(_language);
}
