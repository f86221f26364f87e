/*
 * Tests the Localization service without catalogue files: its tick-driven start-up, the choice of
 * language, change listeners, phrase tables and logger filters. A test sets the number of start-up
 * ticks through ResetForTests, takes the fresh Instance() and moves it on by calling Tick. With
 * zero ticks the service is ready at once, which the tests not concerned with start-up use. A
 * reference to the instance must be taken after the reset, since the reset replaces the service.
 */
#include "engine/services/Localization.h"

#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Log.h"

namespace engine::services {
namespace {

using testing::EnvGuard;

// Names a language by default so that the environment of the machine has no say; an empty string
// makes the service consult it.
Localization::Settings Ticks(int ticks, std::string startupLocale = "en") {
    Localization::Settings settings;
    settings.initializationTicks = ticks;
    settings.startupLocale = std::move(startupLocale);
    return settings;
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // The crash-report entries are process-wide, and one test counts them exactly.
        CrashReport::ClearForTests();
    }
    void TearDown() override {
        // Replaces the service, whose listeners still refer to local variables of the test that
        // has just ended.
        Localization::ResetForTests();
        Log::SetQuiet(false);
    }
};

TEST_F(LocalizationTest, StartUpAdvancesOneStepPerTick) {
    Localization::ResetForTests(Ticks(4));
    Localization& service = Localization::Instance();
    const auto operation = service.InitializationOperation();
    std::vector<std::string> notified;
    // Added before start-up ends, so that it hears the selection made by the last tick.
    service.AddSelectedLocaleChanged([&](const Locale& locale) { notified.push_back(locale.code); });

    // With four ticks each one adds a quarter. The values are checked before the Tick in the same
    // round, so the fourth call, after 0.75, completes the operation.
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (float progress : expected) {
        EXPECT_FLOAT_EQ(operation->Progress(), progress);
        EXPECT_FALSE(operation->IsDone());
        EXPECT_EQ(operation->Status(), AsyncOperationStatus::None);
        EXPECT_EQ(service.SelectedLocale(), std::nullopt);  // nothing selected before start-up ends
        service.Tick();
    }
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.SelectedLocale(), (Locale{"en", "English"}));
    EXPECT_EQ(notified, std::vector<std::string>{"en"});  // the selected-locale event of the start-up

    service.Tick();  // done: further ticks change nothing
    EXPECT_EQ(notified.size(), 1u);
}

TEST_F(LocalizationTest, LocaleChosenDuringStartUpIsKept) {
    // French is the configured language, so a start-up that ignored the early choice would show.
    Localization::ResetForTests(Ticks(2, "fr"));
    Localization& service = Localization::Instance();
    int calls = 0;
    service.AddSelectedLocaleChanged([&](const Locale&) { ++calls; });
    EXPECT_TRUE(service.SetSelectedLocale("de"));
    service.Tick();
    service.Tick();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.SelectedLocale()->code, "de");
    // Only the explicit choice is announced; the end of start-up selects nothing new and stays
    // silent.
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, FailedStartUpIsDoneWithoutALocale) {
    Localization::Settings settings = Ticks(2);
    // The failure shows once the ticks have run out. The operation then counts as done but not as
    // succeeded, so IsDone alone does not tell whether the service can be used.
    settings.initializationFails = true;
    Localization::ResetForTests(settings);
    Localization& service = Localization::Instance();
    const auto errors = Log::GetCounts().error;
    service.Tick();
    service.Tick();
    const auto operation = service.InitializationOperation();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Status(), AsyncOperationStatus::Failed);
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(service.SelectedLocale(), std::nullopt);
    // The whole failed start-up logs one error, not one for each tick.
    EXPECT_EQ(Log::GetCounts().error, errors + 1);
}

TEST_F(LocalizationTest, ZeroTicksIsReadyAtOnce) {
    // No Tick is called here: the reset alone completes the operation and selects Italian.
    Localization::ResetForTests(Ticks(0, "it"));
    EXPECT_TRUE(Localization::Instance().InitializationOperation()->IsDone());
    EXPECT_EQ(Localization::Instance().SelectedLocale()->code, "it");
}

TEST_F(LocalizationTest, StartUpLocaleComesFromTheEnvironment) {
    struct Case {
        const char* lang;
        const char* expected;
    };
    // Only the language part before the country or encoding counts, so pt_BR gives pt. Japanese is
    // not among the offered languages and C names none, so both end at English.
    const Case cases[] = {{"de_DE.UTF-8", "de"}, {"pt_BR", "pt"}, {"ja_JP.UTF-8", "en"}, {"C.UTF-8", "en"}};
    EnvGuard all("LC_ALL", std::nullopt);
    EnvGuard messages("LC_MESSAGES", std::nullopt);
    for (const Case& c : cases) {
        // Lives until the end of the round, so the reset and the Tick both see this value.
        EnvGuard lang("LANG", c.lang);
        Localization::ResetForTests(Ticks(1, ""));
        Localization::Instance().Tick();
        EXPECT_EQ(Localization::Instance().SelectedLocale()->code, c.expected) << c.lang;
    }
}

TEST_F(LocalizationTest, ListenersHearChangesUntilRemoved) {
    Localization::ResetForTests(Ticks(0));
    Localization& service = Localization::Instance();
    std::vector<std::string> first, second;
    const int a = service.AddSelectedLocaleChanged([&](const Locale& l) { first.push_back(l.code); });
    const int b = service.AddSelectedLocaleChanged([&](const Locale& l) { second.push_back(l.name); });
    EXPECT_NE(a, b);

    EXPECT_TRUE(service.SetSelectedLocale("es"));
    // The result tells whether the language is now selected, not whether it changed, so repeating
    // a choice returns true.
    EXPECT_TRUE(service.SetSelectedLocale("es"));   // unchanged: no event
    EXPECT_FALSE(service.SetSelectedLocale("xx"));  // unknown: nothing changes
    EXPECT_EQ(service.SelectedLocale()->code, "es");
    service.RemoveSelectedLocaleChanged(a);
    EXPECT_TRUE(service.SetSelectedLocale("pt"));
    EXPECT_EQ(first, std::vector<std::string>{"es"});
    // The second listener records names and hears both changes; the first was removed before
    // Portuguese was chosen.
    EXPECT_EQ(second, (std::vector<std::string>{"Spanish", "Portuguese"}));
}

TEST_F(LocalizationTest, ThrowingListenerDoesNotStopTheOthers) {
    Localization::ResetForTests(Ticks(0));
    Localization& service = Localization::Instance();
    int later = 0;
    // Added first, so its exception comes before the other listener has had its turn.
    service.AddSelectedLocaleChanged([](const Locale&) { throw std::runtime_error("listener broke"); });
    service.AddSelectedLocaleChanged([&](const Locale&) { ++later; });
    service.SetSelectedLocale("de");
    EXPECT_EQ(later, 1);
    // The exception does not reach the caller of SetSelectedLocale; it is recorded in the crash
    // report instead.
    const auto entries = CrashReport::Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "listener broke");
}

TEST_F(LocalizationTest, ListenerMayRemoveItselfWhileCalled) {
    Localization::ResetForTests(Ticks(0));
    Localization& service = Localization::Instance();
    int calls = 0;
    int id = 0;
    // The id is captured by reference because it is known only after the listener has been added.
    // Removing an entry in the middle of a notification must not disturb the pass over the
    // listeners.
    id = service.AddSelectedLocaleChanged([&](const Locale&) {
        ++calls;
        service.RemoveSelectedLocaleChanged(id);
    });
    service.SetSelectedLocale("de");
    service.SetSelectedLocale("fr");
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, AvailableLocales) {
    Localization::ResetForTests(Ticks(0));
    const auto locales = Localization::Instance().AvailableLocales();
    // The comparison includes the order, with English first.
    const std::vector<Locale> expected = {{"en", "English"}, {"de", "German"},  {"es", "Spanish"},
                                          {"fr", "French"},  {"it", "Italian"}, {"pt", "Portuguese"}};
    EXPECT_EQ(locales, expected);
}

TEST_F(LocalizationTest, PhrasesFollowTheSelectedLocaleAndFallBackToTheKey) {
    Localization::ResetForTests(Ticks(0));
    Localization& service = Localization::Instance();
    service.SetTable("en", {{"start", "Start"}, {"score", "Score: {0} of {1}"}});
    service.SetTable("de", {{"start", "Los"}});
    EXPECT_EQ(service.GetLocalizedString("start"), "Start");
    EXPECT_EQ(service.GetLocalizedString("missing"), "missing");
    EXPECT_EQ(service.GetLocalizedString("score", {"12", "40"}), "Score: 12 of 40");
    // Arguments are matched by position: 12 fills {0}, and with no second argument {1} stays
    // visible.
    EXPECT_EQ(service.GetLocalizedString("score", {"12"}), "Score: 12 of {1}");  // unmatched stays
    service.SetSelectedLocale("de");
    EXPECT_EQ(service.GetLocalizedString("start"), "Los");
    // The fallback is the key and not the text of the English table, which does have an entry for
    // it.
    EXPECT_EQ(service.GetLocalizedString("score"), "score");  // not in the German table
    service.SetSelectedLocale("fr");                          // no table at all
    EXPECT_EQ(service.GetLocalizedString("start"), "start");
}

TEST_F(LocalizationTest, BeforeStartUpPhrasesAreTheKeys) {
    Localization::ResetForTests(Ticks(3));
    // The table is present, but no language is selected until the third tick, so there is nothing
    // to look the phrase up in.
    Localization::Instance().SetTable("en", {{"start", "Start"}});
    EXPECT_EQ(Localization::Instance().GetLocalizedString("start"), "start");
}

TEST_F(LocalizationTest, LoggerFilters) {
    Localization::ResetForTests(Ticks(0));
    Localization& service = Localization::Instance();
    const auto& names = Localization::ComponentLoggerNames();
    ASSERT_EQ(names.size(), 8u);
    for (const std::string& name : names) EXPECT_TRUE(service.SetLoggerFilter(name, Localization::LogLevel::Error));
    // An unknown logger is refused rather than added.
    EXPECT_FALSE(service.SetLoggerFilter("NoSuchLogger", Localization::LogLevel::Verbose));

    const std::string logger = names.front();
    // A filter set to Error drops what is less severe, such as a warning. The result tells whether
    // the message was let through.
    EXPECT_FALSE(service.LogFrom(logger, Localization::LogLevel::Warning, "hidden"));
    EXPECT_TRUE(service.LogFrom(logger, Localization::LogLevel::Error, "shown"));
    EXPECT_NE(Log::LastLine().find("shown"), std::string::npos);

    service.SetAllLoggerFilters(Localization::LogLevel::Verbose);
    // This logger stood at Error until the line above, so passing a debug message shows that the
    // call reached the last one too.
    EXPECT_TRUE(service.LogFrom(names.back(), Localization::LogLevel::Debug, "now shown"));
    // Off goes beyond Error: even the most severe message used here is dropped.
    service.SetLoggerFilter(logger, Localization::LogLevel::Off);
    EXPECT_FALSE(service.LogFrom(logger, Localization::LogLevel::Error, "off drops all"));
    EXPECT_EQ(service.LoggerFilter(logger), Localization::LogLevel::Off);
}

TEST_F(LocalizationTest, ResetGivesAFreshInstanceAndOldOperationsStayValid) {
    Localization::ResetForTests(Ticks(1));
    // Kept across the next reset, so it has to outlive the service that created it.
    const auto oldOperation = Localization::Instance().InitializationOperation();
    Localization::Instance().SetTable("en", {{"a", "A"}});
    Localization::ResetForTests(Ticks(5));
    // Its single tick never came, and resetting the service does not complete it.
    EXPECT_FALSE(oldOperation->IsDone());  // still readable
    EXPECT_NE(Localization::Instance().InitializationOperation(), oldOperation);
    EXPECT_EQ(&Localization::Instance(), &Localization::Instance());
}

}  // namespace
}  // namespace engine::services
