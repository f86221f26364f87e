/*
 * Exercises the loading of .po catalogues into the Localization service and the saving of the
 * chosen language. Each test first calls ResetForTests to replace the one service behind
 * Instance(), then drives it through LoadCatalogues, SetTranslation, SetSelectedLocale or Tick.
 * The fixture gives a mix of good and broken catalogues in one temporary folder and keeps the
 * preferences file in a second one. Because the service, the log counters and the data folder are
 * shared by the whole process, the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServiceTestHelpers.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"

namespace engine::services {
namespace {

using testing::EnvGuard;
using testing::TempFolder;

std::string Catalogue(const std::string& code, const std::string& entries) {
    return "msgid \"\"\nmsgstr \"Language: " + code + "\\nContent-Type: text/plain; charset=UTF-8\\n\"\n\n" + entries;
}

// The stream is a temporary, so it is flushed and closed before the function returns and the next
// reader sees the whole text.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Settings for a start-up that ends with the first Tick. With an empty startupLocale the service
// picks the language itself, from the saved choice or the environment.
Localization::Settings ReadyAt(std::string startupLocale) {
    Localization::Settings settings;
    settings.initializationTicks = 1;
    settings.startupLocale = std::move(startupLocale);
    return settings;
}

class CataloguesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // Keeps the preferences written by these tests out of the real data folder.
        DataFolder::SetPersistentDataPath(_data.Path());
        const std::string ok = "msgid \"START\"\nmsgstr \"{0}\"\n\nmsgid \"BEST {BestScore}\"\nmsgstr \"{1}\"\n";
        Write(_catalogues / "de.po", Catalogue("de", Replace(ok, "LOS", "BESTWERT {BestScore}")));
        // An empty msgstr is valid and means untranslated: the file still loads, and that phrase
        // shows its English text.
        Write(_catalogues / "es.po", Catalogue("es", Replace(ok, "EMPEZAR", "")));
        Write(_catalogues / "fr.po", Catalogue("fr", "msgid \"START\"\nmsgstr \"COMMENCER\"\n\nmsgid \"BEST"));  // cut off
        Write(_catalogues / "it.po", Catalogue("pt", "msgid \"START\"\nmsgstr \"VIA\"\n"));                     // wrong header
        // No pt.po at all.
    }
    // An empty path removes the override, so later tests see the default data folder again.
    void TearDown() override {
        Localization::ResetForTests();
        DataFolder::SetPersistentDataPath({});
        Log::SetQuiet(false);
    }
    // Needs both placeholders in the text: a failed find gives npos, and replace then throws. The
    // first value must not contain {1}, or the second replacement would land inside it.
    // {BestScore} is left alone, since neither search matches it.
    static std::string Replace(std::string text, const std::string& first, const std::string& second) {
        text.replace(text.find("{0}"), 3, first);
        text.replace(text.find("{1}"), 3, second);
        return text;
    }

    TempFolder _data;
    TempFolder _catalogues;
};

TEST_F(CataloguesTest, RefusedCataloguesAreReportedAndTheirLanguagesShowEnglish) {
    Localization::ResetForTests(ReadyAt("en"));
    Localization& service = Localization::Instance();
    // The counters run on through the whole process, so only the difference from this value can be
    // checked.
    const auto errors = Log::GetCounts().error;
    const Localization::CatalogueReport report = service.LoadCatalogues(_catalogues.Path());
    // Spanish counts as loaded although one of its phrases is empty. English is in neither list,
    // as its texts are the keys themselves.
    EXPECT_EQ(report.loaded, (std::vector<std::string>{"de", "es"}));
    ASSERT_EQ(report.errors.size(), 3u);
    EXPECT_EQ(report.errors[0].rfind(_catalogues / "fr.po:7: ", 0), 0u) << report.errors[0];
    EXPECT_EQ(report.errors[1].rfind(_catalogues / "it.po:1: ", 0), 0u) << report.errors[1];
    // A missing file has no line to point at, so the path is followed directly by the message.
    EXPECT_EQ(report.errors[2].rfind(_catalogues / "pt.po: ", 0), 0u) << report.errors[2];
    EXPECT_EQ(Log::GetCounts().error, errors + 3);
    EXPECT_EQ(service.CatalogueFolder(), _catalogues.Path());

    struct Case {
        const char* locale;
        const char* start;
        const char* best;
    };
    const Case cases[] = {{"en", "START", "BEST {BestScore}"},
                          {"de", "LOS", "BESTWERT {BestScore}"},
                          {"es", "EMPEZAR", "BEST {BestScore}"},  // untranslated: English
                          {"fr", "START", "BEST {BestScore}"},    // refused: English, not half of it
                          {"it", "START", "BEST {BestScore}"},
                          {"pt", "START", "BEST {BestScore}"}};
    for (const Case& c : cases) {
        // The service is not ticked in this test; a language can be selected before start-up has
        // ended.
        ASSERT_TRUE(service.SetSelectedLocale(c.locale));
        EXPECT_EQ(service.GetLocalizedString("START"), c.start) << c.locale;
        EXPECT_EQ(service.GetLocalizedString("BEST {BestScore}"), c.best) << c.locale;
        EXPECT_EQ(service.GetLocalizedString("NOT A PHRASE"), "NOT A PHRASE") << c.locale;
    }
}

TEST_F(CataloguesTest, PhraseListenersHearEveryTextThatChangedInTheSelectedLanguage) {
    Localization::ResetForTests(ReadyAt("de"));
    Localization& service = Localization::Instance();
    // Ends start-up, so German is already selected when the catalogues arrive.
    service.Tick();
    std::vector<std::string> heard;
    const int id = service.AddPhraseChanged([&](const std::string& key) { heard.push_back(key); });
    service.LoadCatalogues(_catalogues.Path());
    // The load may report its phrases in either order, so the test compares them sorted.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"BEST {BestScore}", "START"})) << "only German is selected";

    heard.clear();
    service.SetTranslation("de", "START", "START!");
    service.SetTranslation("de", "START", "START!");  // unchanged: nothing
    service.SetTranslation("fr", "START", "GO");      // not the selected language
    // Clearing a translation is a change too: the text goes from the German phrase back to the
    // key.
    service.SetTranslation("de", "BEST {BestScore}", "");
    EXPECT_EQ(heard, (std::vector<std::string>{"START", "BEST {BestScore}"}));
    EXPECT_EQ(service.GetLocalizedString("START"), "START!");
    EXPECT_EQ(service.GetLocalizedString("BEST {BestScore}"), "BEST {BestScore}");

    service.RemovePhraseChanged(id);
    // A real change, from START! to LOS, so an unchanged count shows that the listener is gone.
    service.SetTranslation("de", "START", "LOS");
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(CataloguesTest, TheChosenLanguageIsRememberedAcrossLaunches) {
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are unset to let LANG decide.
    EnvGuard all("LC_ALL", std::nullopt);
    EnvGuard messages("LC_MESSAGES", std::nullopt);
    EnvGuard lang("LANG", "fr_FR.UTF-8");
    // Stands for a new start of the program: a fresh service that shares only the preferences file
    // with the one before. Remembering is switched on before the Tick that ends start-up, so the
    // saved choice is known when the language is picked.
    auto launch = [] {
        Localization::ResetForTests(ReadyAt(""));
        Localization::Instance().SetRemembersSelection(true);
        Localization::Instance().Tick();
        return Localization::Instance().SelectedLocale()->code;
    };
    EXPECT_EQ(launch(), "fr") << "the first start takes the system's language";
    Localization::Instance().SetSelectedLocale("it");
    // The saved choice wins over LANG, which still asks for French.
    EXPECT_EQ(launch(), "it");
    {
        // Hides the outer LANG for this block only; the launches after it see French again.
        EnvGuard japanese("LANG", "ja_JP.UTF-8");
        Write(DataFolder::PathOf(Preferences::FileName), "{\"localization.selectedLocale\": \"xx\"}");
        EXPECT_EQ(launch(), "en") << "neither the saved nor the system language is offered";
    }
    // Preferences that cannot be parsed count as no saved choice. The next selection still gets
    // saved, and the damaged file is kept under a second name rather than lost.
    Write(DataFolder::PathOf(Preferences::FileName), "{ not json");
    EXPECT_EQ(launch(), "fr");
    Localization::Instance().SetSelectedLocale("de");
    EXPECT_TRUE(std::filesystem::exists(DataFolder::PathOf(std::string(Preferences::FileName) + ".unreadable")));
    EXPECT_EQ(launch(), "de");
}

TEST_F(CataloguesTest, WithoutRememberingNothingIsWritten) {
    Localization::ResetForTests(ReadyAt("en"));
    Localization::Instance().SetSelectedLocale("de");
    EXPECT_FALSE(std::filesystem::exists(DataFolder::PathOf(Preferences::FileName)));
}

}  // namespace
}  // namespace engine::services
