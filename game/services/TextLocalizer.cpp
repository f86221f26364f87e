/*
 * Keeps a text element in step with the localization service through two listeners, one for the
 * language and one for single phrases. Both lead to Refresh, which translates PhraseKey, asks the
 * field providers for their current values and writes the result. Awake adds the listeners and
 * OnDestroy removes them.
 */
#include "game/services/TextLocalizer.h"

#include "engine/core/GameObject.h"
#include "engine/services/Localization.h"
#include "engine/ui/Text.h"

namespace Tarnwick::Localization {

void TextLocalizer::Awake() {
    _text = GetComponent<engine::ui::Text>();
    // The listeners hold a reference rather than a bare pointer, so a call after the object is
    // gone does nothing.
    engine::Ref<TextLocalizer> self(this);
    auto& localization = engine::services::Localization::Instance();
    _listener = localization.AddSelectedLocaleChanged([self](const auto&) {
        if (TextLocalizer* localizer = self.Get()) localizer->Refresh();
    });
    _phraseListener = localization.AddPhraseChanged([self](const std::string& key) {
        TextLocalizer* localizer = self.Get();
        // The service reports changes to any phrase; only this element's own matters.
        if (localizer && key == localizer->PhraseKey) localizer->Refresh();
    });
    Refresh();
}

// Content usually sets the phrase after adding the component, so its first text comes here.
void TextLocalizer::Start() { Refresh(); }

void TextLocalizer::OnDestroy() {
    auto& localization = engine::services::Localization::Instance();
    // Zero means no listener was added, as when Awake has not run.
    if (_listener != 0) localization.RemoveSelectedLocaleChanged(_listener);
    if (_phraseListener != 0) localization.RemovePhraseChanged(_phraseListener);
    _listener = _phraseListener = 0;
}

std::string FillFields(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [name, filled] : values) {
        const std::string placeholder = "{" + name + "}";
        // The search goes on behind the inserted value, so a value containing its own placeholder
        // cannot loop forever. With BestScore as 120, "BEST {BestScore}" becomes "BEST 120".
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + filled.size()))
            text.replace(at, placeholder.size(), filled);
    }
    return text;
}

TextLocalizer& TextLocalizer::On(engine::GameObject& object) {
    // Reusing the existing localizer keeps two of them from writing to the same text.
    if (auto* existing = object.GetComponent<TextLocalizer>()) return *existing;
    return *object.AddComponent<TextLocalizer>();
}

std::string TextLocalizer::Translated() const {
    std::map<std::string, std::string> values;
    for (const auto& [name, value] : Fields) {
        // A field without a provider is left out, so its "{Name}" stays visible in the text.
        if (value) values[name] = value();
    }
    return FillFields(engine::services::Localization::Instance().GetLocalizedString(PhraseKey), values);
}

void TextLocalizer::Refresh() {
    if (PhraseKey.empty()) return;  // nothing to translate yet: keep what the element shows
    if (engine::ui::Text* text = _text.Get()) text->SetText(Translated());
}

}  // namespace Tarnwick::Localization
