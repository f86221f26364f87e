// The language toggles of the menus driving the text localizers of a scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/LanguageToggle.h"

using engine::services::Localization;

namespace {

// English has no table here, so under "en" each label shows its phrase key with the fields filled
// in. German and French are reached through the toggles, and the labels are read back straight
// after each switch.
TEST(LanguageToggles, SwitchingOneOnChangesEveryTextAndSwitchingOneOffChangesNothing) {
    Localization::Settings settings;
    settings.initializationTicks = 0;
    settings.startupLocale = "en";
    Localization::ResetForTests(settings);
    Localization::Instance().SetTable("de", {{"START", "LOS"}, {"BEST {BestScore}", "REKORD {BestScore}"}});
    Localization::Instance().SetTable("fr", {{"START", "JOUER"}, {"BEST {BestScore}", "RECORD {BestScore}"}});
    {
        engine::Runtime runtime;
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        auto* group = canvas->AddComponent<engine::ui::ToggleGroup>();
        // Needed for the step that switches German off by hand: it is the only toggle on, so the
        // group is left with none.
        group->allowSwitchOff = true;
        std::vector<engine::ui::Toggle*> toggles;
        for (const char* code : {"en", "de", "fr"}) {
            engine::GameObject* item = engine::GameObject::Create(code);
            item->transform()->SetParent(canvas->transform(), false);
            auto* toggle = item->AddComponent<engine::ui::Toggle>();
            // English starts on to match the startup locale. Setting it silently, before the group
            // and the LanguageToggle are attached, keeps the setup from selecting a language.
            toggle->SetIsOnWithoutNotify(std::string(code) == "en");
            toggle->SetGroup(group);
            item->AddComponent<LanguageToggle>()->_language = code;
            toggles.push_back(toggle);
        }
        std::vector<engine::ui::Text*> texts;
        for (const char* phrase : {"START", "BEST {BestScore}", "START"}) {
            engine::GameObject* label = engine::GameObject::Create(phrase);
            label->transform()->SetParent(canvas->transform(), false);
            texts.push_back(label->AddComponent<engine::ui::Text>());
            auto* localizer = label->AddComponent<Tarnwick::Localization::TextLocalizer>();
            localizer->PhraseKey = phrase;
            // The key matches the {BestScore} placeholder. The two START labels get the field too,
            // but their phrase has no place for it.
            localizer->Fields["BestScore"] = [] { return std::string("420"); };
        }
        // The only frame of the test: later changes must reach the labels within the SetIsOn call
        // itself.
        runtime.Frame();
        auto shown = [&] {
            std::vector<std::string> all;
            for (auto* text : texts) all.push_back(text->text());
            return all;
        };
        EXPECT_EQ(shown(), (std::vector<std::string>{"START", "BEST 420", "START"}));

        toggles[1]->SetIsOn(true);  // German on: the group turns English off
        EXPECT_EQ(shown(), (std::vector<std::string>{"LOS", "REKORD 420", "LOS"})) << "no frame, no reload";
        EXPECT_FALSE(toggles[0]->isOn());

        toggles[1]->SetIsOn(false);  // switched off: nothing else changes
        EXPECT_EQ(shown(), (std::vector<std::string>{"LOS", "REKORD 420", "LOS"}));
        EXPECT_EQ(Localization::Instance().SelectedLocale()->code, "de");

        // No toggle is on at this point, so French comes on without another one going off.
        toggles[2]->SetIsOn(true);
        EXPECT_EQ(shown(), (std::vector<std::string>{"JOUER", "RECORD 420", "JOUER"}));
    }
    // Stands after the inner block, so the runtime is already destroyed when the service is reset.
    Localization::ResetForTests();
}

}  // namespace
