// The stunt call-outs speak the chosen language: a panel translates the published
// English text (keeping any number in it), follows a change of language while it shows
// or waits, and shows English where a language has no translation.

#include "TrickTestFixture.h"
#include "TestTemplates.h"

#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/tricks/CallOutPhrase.h"
#include "game/tricks/InfoText.h"
#include "game/tricks/TextDisplayer.h"
#include "game/tricks/TrickAroundLoopRoll.h"

namespace {

using engine::services::Localization;
using Tarnwick::UI::Tricks::CallOutPhrase;
using namespace Tarnwick::Messages;

// Read splits a published call-out into a phrase and its fields. A complete number after the X
// becomes the Turns field, while "X", "XL" and "X1." leave the text whole with no field. A single
// turn has a phrase of its own, so TurnText(1) carries no number either.
TEST(CallOutPhrase, ANumberedCallOutIsReadBackIntoItsPhraseAndNumber) {
    struct Case {
        std::string text;
        std::string phrase;
        std::string turns;  // empty: no field
    };
    const std::string numbered = TrickAroundLoopRoll::TurnsPhrase;
    for (const Case& c : {Case{TrickAroundLoopRoll::TurnText(2), numbered, "2"},
                          Case{TrickAroundLoopRoll::TurnText(12), numbered, "12"},
                          Case{"LOOPING AROUND X1.5", numbered, "1.5"},
                          Case{TrickAroundLoopRoll::TurnText(1), TrickAroundLoopRoll::OneTurnPhrase, ""},
                          Case{"LOOPING AROUND X", "LOOPING AROUND X", ""},        // no number
                          Case{"LOOPING AROUND XL", "LOOPING AROUND XL", ""},      // not a number
                          Case{"LOOPING AROUND X1.", "LOOPING AROUND X1.", ""},    // half a number
                          Case{"sweet", "sweet", ""}}) {
        const CallOutPhrase callOut = CallOutPhrase::Read(c.text);
        EXPECT_EQ(callOut.phrase, c.phrase) << c.text;
        if (c.turns.empty()) {
            EXPECT_TRUE(callOut.fields.empty()) << c.text;
        } else {
            // The number stays text, so "1.5" must come back exactly as it was written. The key
            // Turns is the placeholder name that the translations use as {Turns}.
            EXPECT_EQ(callOut.fields, (std::map<std::string, std::string>{{"Turns", c.turns}})) << c.text;
        }
    }
}

class CallOutLanguageTest : public TrickTest {
protected:
    // A frame of this fixture is 1/8 s, so waits of six frames below outlast one panel.
    static constexpr float PanelClip = 0.5f;  // 4 frames

    // The tables and the starting locale are in place before the displayer exists, and the panel
    // template is assigned before the first frame runs.
    void SetUp() override {
        Localization::Settings settings;
        settings.initializationTicks = 0;
        settings.startupLocale = "en";
        Localization::ResetForTests(settings);
        Localization::Instance().SetTable("es", {{"sweet", "genial"}, {TrickAroundLoopRoll::TurnsPhrase, "PEONZA X{Turns}"}});
        // German puts the number first and has no entry for "sweet", which lets one table cover
        // both a moved number and the return to English.
        Localization::Instance().SetTable("de", {{TrickAroundLoopRoll::TurnsPhrase, "{Turns}x KREISEL"}});
        TrickTest::SetUp();
        engine::GameObject* canvas = engine::GameObject::Create("StuntCanvas");
        canvas->AddComponent<engine::ui::Canvas>();
        displayer = canvas->AddComponent<TextDisplayer>();
        displayer->InfoText = test_templates::StuntPanel(PanelClip);
        canvasObject = canvas;
        Frames(1);
    }
    // The scene goes first, then Localization returns to its defaults, so these tables and the
    // chosen locale do not reach other tests.
    void TearDown() override {
        TrickTest::TearDown();
        Localization::ResetForTests();
    }
    void Say(const std::string& text) {
        DisplayTextMessageContent content;
        content.message = text;
        Publish<DisplayTextMessage>(content);
    }
    // The text of the panel on screen, or "-".
    std::string Showing() const {
        // Takes the first child that is active, not destroyed and has a text. The destroyed check
        // matters because a finished panel may still be listed among the children, and its old
        // text would be read as the current one.
        for (engine::Transform* child : canvasObject->transform()->children()) {
            auto* info = child->gameObject()->GetComponent<InfoText>();
            if (info && child->gameObject()->activeSelf() && !child->gameObject()->IsDestroyed() && info->text) {
                return info->text->text();
            }
        }
        return "-";
    }

    engine::GameObject* canvasObject = nullptr;
    TextDisplayer* displayer = nullptr;
};

// Each case picks its locale before publishing, so the panel is translated as it opens. The text
// published is English in every case.
TEST_F(CallOutLanguageTest, APanelSaysTheCallOutInTheChosenLanguage) {
    struct Case {
        const char* locale;
        std::string text;
        const char* shown;
    };
    for (const Case& c : {Case{"es", "sweet", "genial"}, Case{"es", TrickAroundLoopRoll::TurnText(3), "PEONZA X3"},
                          Case{"de", TrickAroundLoopRoll::TurnText(12), "12x KREISEL"},  // the number moves
                          Case{"de", "sweet", "sweet"},                                // no German: English
                          Case{"es", "ROUND AND AROUND", "ROUND AND AROUND"}}) {
        ASSERT_TRUE(Localization::Instance().SetSelectedLocale(c.locale));
        Say(c.text);
        Frames(1);
        EXPECT_EQ(Showing(), c.shown) << c.locale << ": " << c.text;
        // Six frames outlast the four-frame clip. The canvas must be empty before the next case,
        // or Showing could return the previous panel's text, hence the ASSERT.
        Frames(6);  // the panel has gone
        ASSERT_EQ(Showing(), "-");
    }
}

// Both call-outs are published before a frame runs, so the first takes the screen and the second
// waits. No frame passes between the switch and the first Spanish check.
TEST_F(CallOutLanguageTest, SwitchingLanguageChangesTheCallOutOnScreenAndTheOneWaiting) {
    Say(TrickAroundLoopRoll::TurnText(2));
    Say("sweet");
    Frames(1);
    EXPECT_EQ(Showing(), "LOOPING AROUND X2");
    ASSERT_TRUE(Localization::Instance().SetSelectedLocale("es"));
    EXPECT_EQ(Showing(), "PEONZA X2");  // at once, not on the next call-out
    // The first panel's four frames end within these six and the second panel is still showing at
    // the last of them. It was published while English was chosen, yet it opens in Spanish.
    Frames(6);
    EXPECT_EQ(Showing(), "genial");
}

}  // namespace
