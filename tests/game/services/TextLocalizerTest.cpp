/*
 * Checks how labels get their text from a phrase, the selected language and filled-in fields, and
 * how the phrase holders translate by index. The fixture resets the shared localization service
 * and provides a canvas for the labels; one frame then starts the components. After that, changes
 * of language or translation must show without another frame. Where a translation is absent or
 * empty, the English phrase appears instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/services/AccidentalInformationManager.h"
#include "game/services/KilledReasonTextManager.h"
#include "game/services/KilledReasonsSwimmingManager.h"
#include "game/services/LocalizationText.h"
#include "game/services/TextLocalizer.h"

using engine::services::Localization;
using Tarnwick::Localization::Phrase;
using Tarnwick::Localization::TextLocalizer;

namespace {

class TextLocalizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::Settings settings;
        settings.initializationTicks = 0;
        settings.startupLocale = "en";
        Localization::ResetForTests(settings);
        Localization::Instance().SetTable("de", {{"START", "LOS"},
                                                 {"BEST {BestScore}", "BESTWERT {BestScore}"},
                                                 {"PAUSE", "PAUSE"}});
        // Deliberately leaves out the BEST phrase, so that switching to French exercises the
        // fallback to English.
        Localization::Instance().SetTable("fr", {{"START", "COMMENCER"}});
        _canvas = engine::GameObject::Create("Canvas");
        _canvas->AddComponent<engine::ui::Canvas>();
    }
    // Runs before the runtime member is destroyed, so the localizers still exist when the service
    // is reset.
    void TearDown() override { Localization::ResetForTests(); }

    // With a null phrase the label gets no localizer and simply keeps the shown text. Otherwise
    // the key is set right after the component is added, before any frame has run.
    engine::ui::Text* Label(const std::string& shown, const char* phrase) {
        engine::GameObject* object = engine::GameObject::Create(phrase ? phrase : "Plain");
        object->transform()->SetParent(_canvas->transform(), false);
        auto* text = object->AddComponent<engine::ui::Text>();
        text->SetText(shown);
        if (phrase) object->AddComponent<TextLocalizer>()->PhraseKey = phrase;
        return text;
    }

    engine::Runtime runtime;
    engine::GameObject* _canvas = nullptr;
};

TEST_F(TextLocalizerTest, SwitchingLanguageChangesEveryLocalizedTextAtOnce) {
    engine::ui::Text* start = Label("", Phrase("START"));
    engine::ui::Text* about = Label("", Phrase("ABOUT"));  // in no catalogue
    engine::ui::Text* best = Label("", Phrase("BEST {BestScore}"));
    engine::ui::Text* plain = Label("1234", nullptr);
    int bestScore = 870;
    // Captures the variable by reference, so each time the text is filled in it sees the current
    // score.
    best->gameObject()->GetComponent<TextLocalizer>()->Fields["BestScore"] = [&] { return std::to_string(bestScore); };
    runtime.Frame();
    EXPECT_EQ(start->text(), "START");
    EXPECT_EQ(best->text(), "BEST 870");

    Localization::Instance().SetSelectedLocale("de");  // no frame in between: no reload
    EXPECT_EQ(start->text(), "LOS");
    EXPECT_EQ(about->text(), "ABOUT") << "a missing phrase shows the English text";
    EXPECT_EQ(best->text(), "BESTWERT 870");
    EXPECT_EQ(plain->text(), "1234");

    Localization::Instance().SetSelectedLocale("fr");
    EXPECT_EQ(start->text(), "COMMENCER");
    EXPECT_EQ(best->text(), "BEST 870") << "untranslated in French: English, filled in";

    // Changing the variable does not update the label by itself; Refresh() asks the field again,
    // and 870 becomes 910.
    bestScore = 910;
    best->gameObject()->GetComponent<TextLocalizer>()->Refresh();
    EXPECT_EQ(best->text(), "BEST 910");
}

TEST_F(TextLocalizerTest, AChangedTranslationRefreshesOnlyItsTexts) {
    engine::ui::Text* start = Label("", Phrase("START"));
    engine::ui::Text* pause = Label("", Phrase("PAUSE"));
    runtime.Frame();
    Localization::Instance().SetSelectedLocale("de");
    // PAUSE reads the same in German and English, so without this marker a needless rewrite could
    // not be noticed.
    pause->SetText("scribbled");  // shows whether it is written again
    Localization::Instance().SetTranslation("de", "START", "JETZT LOS");
    EXPECT_EQ(start->text(), "JETZT LOS");
    EXPECT_EQ(pause->text(), "scribbled");
    // An empty translation counts as none, so the label falls back to its phrase.
    Localization::Instance().SetTranslation("de", "START", "");
    EXPECT_EQ(start->text(), "START") << "never an empty label";
}

TEST_F(TextLocalizerTest, AnElementWithoutAPhraseKeepsItsText) {
    engine::ui::Text* text = Label("SCORE", nullptr);
    // Added by hand because Label() attaches no localizer for a null phrase; its PhraseKey is left
    // unset.
    text->gameObject()->AddComponent<TextLocalizer>();
    runtime.Frame();
    Localization::Instance().SetSelectedLocale("de");
    EXPECT_EQ(text->text(), "SCORE");
}

TEST(LocalizationHolders, EachKindExistsOnceAndTranslatesItsPhrases) {
    engine::Runtime runtime;
    Localization::Settings settings;
    settings.initializationTicks = 0;
    // Starts in German, so the holders translate without a language switch.
    settings.startupLocale = "de";
    Localization::ResetForTests(settings);
    Localization::Instance().SetTable("de", {{"Cars can't swim", "Autos können nicht schwimmen"}});

    using namespace Tarnwick::Localization;
    auto* first = engine::GameObject::Create("Swimming")->AddComponent<KilledReasonsSwimmingManager>();
    // Only the first phrase is in the German table; the second shows the fallback.
    first->Phrases = {Phrase("Cars can't swim"), Phrase("Sank like a stone")};
    // Created after the first holder, so this is the one that must give way. The other two kinds
    // each keep an instance of their own and are not affected.
    engine::GameObject* second = engine::GameObject::Create("Swimming2");
    second->AddComponent<KilledReasonsSwimmingManager>();
    auto* reasons = engine::GameObject::Create("Reasons")->AddComponent<KilledReasonTextManager>();
    auto* accidents = engine::GameObject::Create("Accidents")->AddComponent<AccidentalInformationManager>();
    runtime.Frame();

    EXPECT_EQ(KilledReasonsSwimmingManager::Instance(), first);
    EXPECT_EQ(engine::GameObject::Find("Swimming2"), nullptr) << "the second holder removed itself";
    EXPECT_EQ(KilledReasonTextManager::Instance(), reasons);
    EXPECT_EQ(AccidentalInformationManager::Instance(), accidents);
    EXPECT_EQ(first->Text(0), "Autos können nicht schwimmen");
    EXPECT_EQ(first->Text(1), "Sank like a stone");
    // The list has two phrases, so index 2 is just past its end and gives an empty string.
    EXPECT_EQ(first->Text(2), "");

    auto* marker = engine::GameObject::Create("Marked");
    auto* text = marker->AddComponent<engine::ui::Text>();
    auto* localizationText = marker->AddComponent<LocalizationText>();
    // Another frame is needed because this object was created after the first one ran;
    // LocalizationText then refers to the Text on its own object.
    runtime.Frame();
    EXPECT_EQ(localizationText->text(), text);
    Localization::ResetForTests();
}

}  // namespace
