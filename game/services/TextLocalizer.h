#pragma once
// Puts the current language's translation of a phrase into the text element on its
// object, and puts it there again whenever the language or that phrase's translation
// changes. A phrase may insert
// named fields ("BEST {BestScore}") whose values come from providers the content sets;
// call Refresh() after a field's value changes. The phrase key is the English text, as
// in gettext catalogues, so an untranslated phrase still reads as English.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Tarnwick::Localization {

// Marks an English phrase in the code for the catalogue extractor (like gettext's N_):
// content writes TextLocalizer::PhraseKey = Phrase("START") so every phrase can be found.
constexpr const char* Phrase(const char* english) { return english; }

// `text` with every "{Name}" of `values` replaced by its value; other braces stay.
std::string FillFields(std::string text, const std::map<std::string, std::string>& values);

class TextLocalizer : public engine::Behaviour {
public:
    std::string PhraseKey;  // the English text of the phrase
    // Values inserted for "{Name}" in the translated phrase.
    std::map<std::string, std::function<std::string()>> Fields;

    // The localizer of `object`'s text, added when it has none.
    static TextLocalizer& On(engine::GameObject& object);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Writes the translated, filled-in phrase into the text element now.
    void Refresh();
    // The translated phrase with its fields filled in.
    std::string Translated() const;

private:
    engine::Ref<engine::ui::Text> _text;
    int _listener = 0;
    int _phraseListener = 0;
};

}  // namespace Tarnwick::Localization
