/*
 * Builds the label text once in Start and afterwards just switches the text component on or off.
 * The wanted visibility is kept in a field, so a request made before Start has found the text is
 * not lost.
 */
#include "game/ui/VersionText.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Tarnwick::UI {

void VersionText::Start() {
    textField = GetComponent<engine::ui::Text>();
    engine::ui::Text* text = textField.Get();
    if (!text) return;
    text->SetText(
        std::string("v").append(engine::Application::version()).append("-").append(std::to_string(GetVersionCode())));
    // The manager may already have asked for it (the title closes in the first frames).
    text->SetEnabled(_visible);
}

void VersionText::UpdateVisibility(bool showVersion) {
    _visible = showVersion;
    engine::ui::Text* text = textField.Get();
    if (text && text->enabled() != showVersion) text->SetEnabled(showVersion);
}

int VersionText::GetVersionCode() {
    // In the editor the label therefore ends in "-0".
    return engine::Application::isEditor() ? 0 : engine::Application::versionCode();
}

std::string VersionText::GetVersionName() { return engine::Application::version(); }

}  // namespace Tarnwick::UI
