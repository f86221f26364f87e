// The texts of a run in the language the player picked on the main menu: the end
// screen's reason after each way of dying and the stunt call-outs during the run, both
// changing with the language while they show, on one line inside their boxes. The run's
// Reason itself stays the fixed English the saves and the run lines use.

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "InterfacePicture.h"
#include "content/tricks/DriftCounter.h"
#include "content/tricks/OutstandingBanner.h"
#include "content/tricks/StuntTextPanel.h"
#include "content/tricks/TrickObjects.h"
#include "content/ui/InterfacePanels.h"
#include "engine/core/Destroy.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/core/GameSessionStats.h"
#include "game/services/KilledReasonTextManager.h"
#include "game/services/KilledReasonsSwimmingManager.h"
#include "game/services/TextLocalizer.h"
#include "game/tricks/CallOutPhrase.h"
#include "game/tricks/DriftTimeText.h"
#include "game/tricks/InfoText.h"
#include "game/ui/ReasonText.h"
#include "game/world/Water.h"

namespace {

using State = GameManager::GameStates;
using engine::services::Localization;
using uitest::FindActive;
using uitest::FindIn;

// The text of the element `path` ("Panel/ActualStuntText") under the active `root`.
engine::ui::Text* TextOf(const std::string& root, const std::string& path = {}) {
    engine::GameObject* object = FindActive(root);
    if (object && !path.empty()) {
        engine::Transform* child = object->transform()->Find(path);
        object = child ? child->gameObject() : nullptr;
    }
    return object ? object->GetComponent<engine::ui::Text>() : nullptr;
}

// One line, no wider than its element.
void ExpectFits(engine::ui::Text& text) {
    EXPECT_EQ(text.lineCount(), 1) << text.text();
    EXPECT_LE(text.preferredSize().x, engine::ui::RectTransform::Ensure(text.gameObject())->rect().width) << text.text();
}

class LocalizedRunTexts : public uitest::InterfaceFixture {
public:
    using InterfaceFixture::Press;

protected:
    // From the title to the main menu, the terms accepted before.
    void ToMainMenu() {
        std::ofstream(folder / "gamesettings.json") << R"({"AudioEnable": true, "RunCount": 0, "TOSAccepted": true})";
        StartGame();
        ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    }
    // From the title into a run, with `locale` picked on the main menu.
    void RunIn(const std::string& locale) {
        ToMainMenu();
        ASSERT_TRUE(Click("Language_" + locale));
        ASSERT_EQ(Localization::Instance().SelectedLocale()->code, locale);
        ASSERT_TRUE(Click("StartButton"));
        ASSERT_TRUE(RunUntil(State::Running, 4.0f));
        RunSeconds(0.5f);
    }
};

struct EndCase {
    const char* name;
    const char* locale;
    std::function<void(LocalizedRunTexts&)> end;  // ends the run going on
    const char* reason;                           // the run's Reason, in English
    std::vector<std::string> shown;               // what the end screen may say
    const char* heading;                          // the end screen's heading
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndScreenReason : public LocalizedRunTexts, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndScreenReason, ShowsHowTheRunEndedInThePickedLanguage) {
    RunIn(GetParam().locale);
    GetParam().end(*this);
    ASSERT_TRUE(RunUntil(State::Dead, 3.0f));
    RunSeconds(2.5f);
    ASSERT_NE(FindActive("GameEndScreen"), nullptr);
    engine::ui::Text* reason = TextOf("Reason");
    ASSERT_NE(reason, nullptr);
    const std::vector<std::string>& shown = GetParam().shown;
    EXPECT_NE(std::find(shown.begin(), shown.end(), reason->text()), shown.end()) << reason->text();
    ExpectFits(*reason);
    engine::GameObject* title = FindIn(FindActive("GameEndScreen"), "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::ui::Text>()->text(), GetParam().heading);

    // Another language while the screen is up: the line follows; the Reason stays.
    const GameSessionStats& stats = GameManager::Instance()->SessionStats;
    ASSERT_TRUE(Localization::Instance().SetSelectedLocale("es"));
    EXPECT_EQ(reason->text(), Localization::Instance().GetLocalizedString(ReasonText::ShownPhrase(stats)));
    EXPECT_NE(reason->text(), ReasonText::ShownPhrase(stats)) << "no Spanish";
    EXPECT_EQ(stats.Reason, GetParam().reason);
}

const EndCase kEnds[] = {
    {"RestartInFrench", "fr", [](LocalizedRunTexts& run) { run.Press(engine::KeyCode::R); }, EndReason::Restarted,
     {"Tu as recommencé la partie"}, "NOUVEAU DÉPART !"},
    {"DrowningInGerman", "de",
     [](LocalizedRunTexts&) {
         // A pond appears round the car.
         engine::GameObject* car = GameManager::Instance()->currentPlayerCar();
         engine::GameObject* pond = engine::GameObject::Create("TestPond");
         pond->transform()->SetPosition(car->transform()->position());
         pond->AddComponent<engine::BoxCollider>(glm::vec3(30.0f, 10.0f, 30.0f))->SetIsTrigger(true);
         pond->AddComponent<Tarnwick::Terrain::Water>();
     },
     EndReason::Drowned,
     {"Autos können nicht schwimmen", "Platsch! Direkt ins Wasser", "Wie ein Stein versunken"}, "SCHROTT!"},
};

INSTANTIATE_TEST_SUITE_P(EachEnd, EndScreenReason, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// Two turns about the vertical during a run in Spanish: the panel and the banner say it
// in Spanish with the number kept, and switch to Portuguese at once.
TEST_F(LocalizedRunTexts, ACallOutDuringARunSpeaksThePickedLanguage) {
    RunIn("es");
    GameManager* manager = GameManager::Instance();
    engine::GameObject* car = manager->currentPlayerCar();
    ASSERT_NE(car, nullptr);
    uitest::SpinTwiceInTheAir(runtime, *manager, *car);
    runtime.RunFrames(3);

    engine::ui::Text* panel = TextOf("InfoText", "Panel/ActualStuntText");
    engine::ui::Text* banner = TextOf("OutstandingText");
    ASSERT_TRUE(panel && banner);
    EXPECT_EQ(panel->text(), "PEONZA X2");
    EXPECT_EQ(banner->text(), "¡BRUTAL!");
    ASSERT_TRUE(Localization::Instance().SetSelectedLocale("pt"));
    EXPECT_EQ(panel->text(), "PIÃO X2");
    EXPECT_EQ(banner->text(), "SENSACIONAL!");
}

// Every reason and every call-out, in every language, on one line inside its box (two-
// digit numbers in the numbered ones).
TEST_F(LocalizedRunTexts, EveryReasonAndCallOutFitsItsBoxInEveryLanguage) {
    using Tarnwick::Localization::FillFields;
    using Tarnwick::Localization::TextLocalizer;
    ToMainMenu();
    engine::Transform* stuntCanvas = engine::GameObject::Find(std::string("/") + content::tricks::kStuntTextCanvasName)->transform();
    engine::GameObject* panel = engine::Instantiate(content::tricks::StuntTextPanelTemplate(), stuntCanvas);
    engine::GameObject* banner = engine::Instantiate(content::tricks::OutstandingBannerTemplate(), stuntCanvas);
    engine::GameObject* counter = engine::Instantiate(content::tricks::DriftCounterTemplate(), stuntCanvas);
    engine::GameObject* endScreen = engine::Instantiate(content::ui::EndScreenTemplate(), FindActive("GameEndLoader")->transform());
    runtime.Frame();
    auto* panelText = FindIn(panel, InfoText::TextName)->GetComponent<engine::ui::Text>();
    auto* counterText = FindIn(counter, "Counter")->GetComponent<engine::ui::Text>();
    auto* reasonLine = FindIn(endScreen, "Reason")->GetComponent<TextLocalizer>();
    ASSERT_TRUE(panelText && counterText && reasonLine);

    std::vector<std::string> reasons = Tarnwick::Localization::KilledReasonTextManager::Instance()->Phrases;
    for (const std::string& water : Tarnwick::Localization::KilledReasonsSwimmingManager::Instance()->Phrases) {
        reasons.push_back(water);
    }
    const std::map<std::string, std::string> numbers{{"Turns", "12"}, {"Count", "99"}};
    for (const char* locale : {"en", "de", "es", "fr", "it", "pt"}) {
        SCOPED_TRACE(locale);
        ASSERT_TRUE(Localization::Instance().SetSelectedLocale(locale));
        for (const std::string& phrase : Tarnwick::UI::Tricks::CallOutPhrase::Phrases()) {
            if (phrase == Tarnwick::UI::Tricks::DriftTimeText::CounterPhrase) continue;  // the counter's own box
            panel->GetComponent<InfoText>()->RollIn(FillFields(phrase, numbers), {});
            ExpectFits(*panelText);
        }
        ExpectFits(*banner->GetComponent<engine::ui::Text>());
        counterText->SetText(
            FillFields(Localization::Instance().GetLocalizedString(Tarnwick::UI::Tricks::DriftTimeText::CounterPhrase), numbers));
        ExpectFits(*counterText);
        for (const std::string& phrase : reasons) {
            reasonLine->PhraseKey = phrase;
            reasonLine->Refresh();
            ExpectFits(*reasonLine->GetComponent<engine::ui::Text>());
        }
    }
}

}  // namespace
