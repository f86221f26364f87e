/*
 * Checks the game's translation catalogues against the phrases the code really uses. One test
 * loads the whole folder through Localization, one switches the language under the scene's
 * kill-reason holders and reads their texts back, and one opens each .po file directly and looks
 * up the stunt call-outs. Localization is a single shared instance, so the tests that use it reset
 * it before and after. The language codes are written out in each test, so a new language has to
 * be added in all three.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/services/Catalogues.h"
#include "content/services/ServiceObjects.h"
#include "content/tricks/OutstandingBanner.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/services/PoCatalogue.h"
#include "game/services/KilledReasonTextManager.h"
#include "game/services/KilledReasonsSwimmingManager.h"
#include "game/tricks/CallOutPhrase.h"
#include "tests/support/TempFolder.h"

using engine::services::Localization;

namespace {

// The list of loaded languages is compared exactly, order included, so a missing or an extra
// catalogue fails too. English isn't in it: the phrases themselves are the English text.
TEST(GameCatalogues, EveryLanguageOfTheGameLoadsCleanly) {
    Localization::ResetForTests();
    const Localization::CatalogueReport report = Localization::Instance().LoadCatalogues(content::services::CatalogueFolder());
    // The message is only built when the check fails, so front() isn't called on an empty list.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_EQ(report.loaded, (std::vector<std::string>{"de", "es", "fr", "it", "pt"}));
    Localization::ResetForTests();
}

// The kill reasons are written in every language, and each language's catalogue holds
// the same phrases as the others.
TEST(GameCatalogues, TheSceneHoldersAreTranslatedEverywhere) {
    testsupport::TempFolder data("stuntcar-catalogues");
    engine::Application::SetPersistentDataPath(data.Path());
    Localization::Settings settings;
    // The languages are switched and the texts read before the runtime runs its first frame, so
    // nothing here may wait for ticks.
    settings.initializationTicks = 0;
    settings.startupLocale = "en";
    Localization::ResetForTests(settings);
    engine::Runtime runtime;
    content::services::BuildServiceObjects();
    auto* reasons = Tarnwick::Localization::KilledReasonTextManager::Instance();
    auto* swimming = Tarnwick::Localization::KilledReasonsSwimmingManager::Instance();
    ASSERT_TRUE(reasons && swimming);
    // With no phrases the loop below would check nothing and pass.
    ASSERT_GT(reasons->Count(), 0);
    for (const char* code : {"de", "es", "fr", "it", "pt"}) {
        ASSERT_TRUE(Localization::Instance().SetSelectedLocale(code));
        for (auto* holder : {static_cast<Tarnwick::Localization::LocalizationBase*>(reasons),
                             static_cast<Tarnwick::Localization::LocalizationBase*>(swimming)}) {
            for (int i = 0; i < holder->Count(); ++i) {
                // A text equal to its English phrase counts as untranslated, so a kill reason
                // can't be worded the same in both languages.
                EXPECT_NE(holder->Text(i), holder->Phrases[static_cast<std::size_t>(i)]) << code << ": " << holder->Phrases[i];
            }
        }
    }
    runtime.RunFrames(1);
    Localization::ResetForTests();
}

// Every stunt call-out has a translation in every catalogue (a word may be the same as
// the English, as "looping" is in French, but it is never left empty).
TEST(GameCatalogues, TheCallOutsAreTranslatedEverywhere) {
    std::vector<std::string> callOuts = Tarnwick::UI::Tricks::CallOutPhrase::Phrases();
    callOuts.push_back(content::tricks::kOutstandingWording);
    for (const char* code : {"de", "es", "fr", "it", "pt"}) {
        engine::services::PoCatalogue::Error error;
        const auto catalogue =
            engine::services::PoCatalogue::Load(content::services::CatalogueFolder() + "/" + code + ".po", &error);
        ASSERT_TRUE(catalogue) << error.ToString();
        const auto translations = catalogue->Translations();
        // Only asks whether the phrase has an entry, not whether it differs from the English,
        // which is what lets "looping" pass in French.
        for (const std::string& phrase : callOuts) EXPECT_TRUE(translations.count(phrase)) << code << ": " << phrase;
    }
}

}  // namespace
