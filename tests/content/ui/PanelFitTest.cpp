// Every screen of the game laid out on small, short, large and upright windows, on the
// desktop and on a phone: from the title through the terms, the menu with its about and
// pause panels, the countdown, the run with its pause, the end screen and the house
// advert, nothing seen leaves the window, no text runs out of its box and no two buttons
// a player can press overlap; in the menu no button covers the car and the main button
// grows with the window. On the phone the steering buttons sit where the thumbs
// rest: low in the window, near its sides. Every button's label fits its button in
// every language.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "content/services/HouseAdvertPanel.h"
#include "content/tricks/ClockText.h"
#include "content/ui/InterfacePanels.h"
#include "content/ui/UIStyle.h"
#include "engine/core/Template.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/ads/MobileAds.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/PauseAudioText.h"
#include "game/ui/VersionText.h"

namespace {

using State = GameManager::GameStates;
using uitest::FindActive;

struct Screen {
    const char* platformName;
    engine::RuntimePlatform platform;
    float width, height;  // pixels
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.platformName << " " << screen.width << "x" << screen.height;
}

std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    return std::string(info.param.platformName) + "_" + std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

// Seen: active, and its graphic not made transparent by itself or the groups above it.
bool Visible(const engine::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    const auto* graphic = object.GetComponent<engine::ui::Graphic>();
    if (!graphic || !graphic->enabled()) return false;
    return graphic->color().a * engine::ui::GroupState::Of(object).alpha > 0.01f;
}

// More than a pixel of the two rectangles is shared.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return across > 1.0f && down > 1.0f;
}

void Collect(engine::GameObject* object, std::vector<engine::GameObject*>& out) {
    if (!object || !object->activeInHierarchy()) return;
    out.push_back(object);
    for (engine::Transform* child : object->transform()->children()) Collect(child->gameObject(), out);
}

class PanelFit : public uitest::InterfaceFixture, public ::testing::WithParamInterface<Screen> {
protected:
    PanelFit() : InterfaceFixture(GetParam().platform, false, {GetParam().width, GetParam().height}) {
        engine::ads::LocalAdProvider::ResetForTests();
        engine::ads::MobileAds::ResetForTests();
    }
    ~PanelFit() override { engine::ads::LocalAdProvider::ResetForTests(); }

    float W() const { return GetParam().width; }
    float H() const { return GetParam().height; }

    // Frames with the advert provider's events delivered before each.
    void Pump(float seconds) {
        for (float t = 0.0f; t < seconds; t += runtime.frameStep()) {
            engine::ads::LocalAdProvider::WaitForIdle();
            runtime.Frame();
        }
        engine::ads::LocalAdProvider::WaitForIdle();
    }

    // Everything seen under `root` lies in the window and every text fits its box.
    void ExpectFits(const char* panel) {
        SCOPED_TRACE(panel);
        engine::GameObject* root = FindActive(panel);
        ASSERT_NE(root, nullptr) << panel << " is not shown";
        std::vector<engine::GameObject*> objects;
        Collect(root, objects);
        constexpr float kSlack = 1.0f;  // pixels of rounding
        for (engine::GameObject* object : objects) {
            if (!Visible(*object)) continue;
            const engine::ScreenRect r = engine::ui::RectTransform::Ensure(object)->screenRect();
            if (r.width <= 0.0f || r.height <= 0.0f) continue;
            EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= W() + kSlack &&
                        r.y + r.height <= H() + kSlack)
                << object->name() << " leaves the window: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
            if (const auto* text = object->GetComponent<engine::ui::Text>(); text && !text->text().empty()) {
                const engine::Vector2 box = engine::ui::RectTransform::Ensure(object)->rect().size();
                EXPECT_LE(text->preferredSize().x, box.x + 2.0f)
                    << object->name() << " runs out of its box: \"" << text->text() << "\"";
            }
        }
    }

    // The buttons a player can press now, on every canvas (a pointer at the middle of
    // each reaches it): none overlaps another.
    std::vector<engine::GameObject*> ExpectButtonsApart() {
        std::vector<engine::GameObject*> objects, buttons;
        for (engine::ui::Canvas* canvas : engine::ui::UISystem::Current()->RootCanvasesInOrder()) {
            Collect(canvas->gameObject(), objects);
        }
        for (engine::GameObject* object : objects) {
            const auto* selectable = object->GetComponent<engine::ui::Selectable>();
            if (!selectable || !selectable->IsInteractable() || !Visible(*object)) continue;
            const engine::ScreenRect r = engine::ui::RectTransform::Ensure(object)->screenRect();
            engine::GameObject* hit = engine::ui::UISystem::Current()->eventSystem().RaycastTopmost(
                {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
            while (hit && hit != object) {
                engine::Transform* up = hit->transform()->parent();
                hit = up ? up->gameObject() : nullptr;
            }
            if (hit) buttons.push_back(object);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const engine::ScreenRect a = engine::ui::RectTransform::Ensure(buttons[i])->screenRect();
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::ScreenRect b = engine::ui::RectTransform::Ensure(buttons[j])->screenRect();
                EXPECT_FALSE(Overlap(a, b)) << buttons[i]->name() << " overlaps " << buttons[j]->name();
            }
        }
        return buttons;
    }

    // The HUD's pieces, seen now or later in the run (the boost bar), lie apart.
    void ExpectApart(const std::vector<std::string>& names) {
        engine::GameObject* hud = FindActive("HUD");
        ASSERT_NE(hud, nullptr);
        std::vector<std::pair<std::string, engine::ScreenRect>> pieces;
        for (const std::string& name : names) {
            engine::GameObject* piece = uitest::FindIn(hud, name);
            if (piece && piece->activeInHierarchy()) {
                pieces.emplace_back(name, engine::ui::RectTransform::Ensure(piece)->screenRect());
            }
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                EXPECT_FALSE(Overlap(pieces[i].second, pieces[j].second))
                    << pieces[i].first << " overlaps " << pieces[j].first;
            }
        }
    }

    void ExpectScreenFits(const char* panel) {
        ExpectFits(panel);
        ExpectButtonsApart();
    }
};

TEST_P(PanelFit, EveryScreenFitsTheWindow) {
    const bool phone = engine::Application::isMobilePlatform();
    // Two runs already counted: closing this one's end screen shows the advert on a phone.
    std::ofstream(folder / "gamesettings.json") << R"({"AudioEnable": true, "RunCount": 2, "TOSAccepted": false})";
    StartGame();
    RunSeconds(1.0f);
    ExpectScreenFits("TitleCanvas");
    ASSERT_TRUE(RunUntil(State::TOS, 4.0f));
    RunSeconds(0.5f);
    ExpectScreenFits("TermsPanel");
    Press(engine::KeyCode::Return);  // accept: the scene starts again into the menu
    ASSERT_TRUE(RunUntil(State::MainMenu, 6.0f));
    RunSeconds(1.0f);
    ExpectFits("MainPanel");
    EXPECT_NE(FindActive("PauseButton"), nullptr);
    ExpectFits("PauseGroup");
    // The car waits in the open: no button of the menu covers it.
    const std::vector<engine::GameObject*> menuButtons = ExpectButtonsApart();
    engine::GameObject* car = engine::GameObject::FindWithTag(Tarnwick::Common::TAG_PLAYER);
    engine::GameObject* eye = engine::GameObject::Find("/Camera");  // the game's camera, not the test's sky
    auto* camera = eye ? eye->GetComponent<engine::Camera>() : nullptr;
    ASSERT_TRUE(car && camera);
    for (const glm::vec3& offset : {glm::vec3(0.0f), glm::vec3(1.5f, 0.0f, 0.0f), glm::vec3(-1.5f, 0.0f, 0.0f),
                                    glm::vec3(0.0f, 0.0f, 1.5f), glm::vec3(0.0f, 0.0f, -1.5f)}) {
        const glm::vec3 view = camera->WorldToViewportPoint(car->transform()->position() + offset);
        const engine::Vector2 at{view.x * W(), (1.0f - view.y) * H()};
        EXPECT_TRUE(at.x > 0.0f && at.x < W() && at.y > 0.0f && at.y < H()) << "the car is off the screen";
        for (engine::GameObject* button : menuButtons) {
            EXPECT_FALSE(engine::ui::RectTransform::Ensure(button)->screenRect().Contains(at))
                << button->name() << " covers the car";
        }
    }
    // The main button grows with the window: no postage stamp on a 4K screen.
    const engine::ScreenRect start = engine::ui::RectTransform::Ensure(FindActive("StartButton"))->screenRect();
    EXPECT_GE(start.height, std::min(W(), H()) * 0.1f);

    ASSERT_TRUE(Click("AboutButton", FindActive("MainPanel")));
    RunSeconds(0.5f);
    ExpectScreenFits("AboutPanel");
    Press(engine::KeyCode::Escape);
    ASSERT_TRUE(Click("PauseButton"));
    RunSeconds(0.5f);
    ExpectScreenFits("PausePanel");
    Press(engine::KeyCode::Escape);
    ASSERT_EQ(FindActive("PausePanel"), nullptr);

    ASSERT_TRUE(Click("StartButton"));
    RunSeconds(0.6f);
    ExpectScreenFits("CountdownPanel");
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    RunSeconds(1.0f);
    ExpectFits("HUD");
    const std::vector<engine::GameObject*> hudButtons = ExpectButtonsApart();
    ExpectApart({"ScoreBlock", "SpeedBlock", content::tricks::kClockTextName, "PauseGroup", "BoostBar", "KeysHint",
                 "SteerLeft", "SteerRight", Tarnwick::UI::VersionText::ObjectName});
    if (phone) {
        int steering = 0;
        for (engine::GameObject* button : hudButtons) {
            if (button->name() != "SteerLeft" && button->name() != "SteerRight") continue;
            ++steering;
            const engine::ScreenRect r = engine::ui::RectTransform::Ensure(button)->screenRect();
            const float middleX = r.x + r.width * 0.5f, middleY = r.y + r.height * 0.5f;
            EXPECT_GT(middleY, H() * 0.6f) << button->name() << " is out of a thumb's reach";
            EXPECT_LT(std::min(middleX, W() - middleX), W() * 0.35f) << button->name() << " is far from the side";
        }
        EXPECT_EQ(steering, 2);
    }
    ASSERT_TRUE(Click("PauseButton"));
    RunSeconds(0.5f);
    ExpectScreenFits("PausePanel");
    Press(engine::KeyCode::Escape);

    Press(engine::KeyCode::R);
    ASSERT_TRUE(RunUntil(State::Dead, 1.0f));
    Pump(2.5f);
    ExpectScreenFits("GameEndScreen");
    if (phone) {
        ASSERT_TRUE(Click("ContinueButton"));
        Pump(0.5f);
        ExpectScreenFits(content::services::kHouseAdvertName);
    }
}

const Screen kScreens[] = {
    {"Desktop", engine::RuntimePlatform::LinuxPlayer, 640, 360},
    {"Desktop", engine::RuntimePlatform::LinuxPlayer, 1280, 400},
    {"Desktop", engine::RuntimePlatform::LinuxPlayer, 1920, 1080},
    {"Desktop", engine::RuntimePlatform::LinuxPlayer, 3840, 2160},
    {"Desktop", engine::RuntimePlatform::LinuxPlayer, 360, 640},
    {"Android", engine::RuntimePlatform::Android, 640, 360},
    {"Android", engine::RuntimePlatform::Android, 1280, 400},
    {"Android", engine::RuntimePlatform::Android, 1920, 1080},
    {"Android", engine::RuntimePlatform::Android, 3840, 2160},
    {"Android", engine::RuntimePlatform::Android, 360, 640},
};

INSTANTIATE_TEST_SUITE_P(Sizes, PanelFit, ::testing::ValuesIn(kScreens), ScreenName);

// Every button of every panel in every language: its label stays on one line inside the
// button with its margin to spare, and is not shrunk past reading.
class ButtonLabels : public uitest::InterfaceFixture {};

TEST_F(ButtonLabels, FitTheirButtonsInEveryLanguage) {
    using Tarnwick::Localization::TextLocalizer;
    std::ofstream(folder / "gamesettings.json") << R"({"AudioEnable": true, "RunCount": 0, "TOSAccepted": true})";
    StartGame();
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    engine::Transform* canvas = FindActive("MainMenu")->transform();
    std::vector<engine::GameObject*> panels;
    for (const engine::Template& panel :
         {content::ui::MainPanelTemplate(), content::ui::TermsPanelTemplate(), content::ui::PausePanelTemplate(),
          content::ui::AboutPanelTemplate(), content::ui::EndScreenTemplate()}) {
        panels.push_back(engine::Instantiate(panel, canvas));
    }
    runtime.Frame();
    std::vector<engine::GameObject*> objects;
    for (engine::GameObject* panel : panels) Collect(panel, objects);

    // Every label of every button, with the phrases it can show.
    struct Label {
        engine::ui::Text* text;
        TextLocalizer* localizer;
        std::vector<std::string> phrases;
    };
    std::vector<Label> labels;
    for (engine::GameObject* object : objects) {
        if (!object->GetComponent<engine::ui::Selectable>()) continue;
        std::vector<engine::GameObject*> inside;
        Collect(object, inside);
        for (engine::GameObject* part : inside) {
            auto* localizer = part->GetComponent<TextLocalizer>();
            if (!localizer) continue;
            Label label{part->GetComponent<engine::ui::Text>(), localizer, {localizer->PhraseKey}};
            if (const auto* values = part->GetComponent<PauseAudioText>()) {
                label.phrases.clear();
                for (const auto& [value, phrase] : values->Phrases) label.phrases.push_back(phrase);
            }
            labels.push_back(label);
        }
    }
    ASSERT_GE(labels.size(), 15u) << "the buttons of the menus, terms, pause, about and end screen";
    for (const char* locale : {"en", "de", "es", "fr", "it", "pt"}) {
        SCOPED_TRACE(locale);
        ASSERT_TRUE(engine::services::Localization::Instance().SetSelectedLocale(locale));
        for (Label& label : labels) {
            for (const std::string& phrase : label.phrases) {
                label.localizer->PhraseKey = phrase;
                label.localizer->Refresh();
                const engine::ui::Text& text = *label.text;
                const float room = engine::ui::RectTransform::Ensure(text.gameObject())->rect().width -
                                   2.0f * content::ui::kLabelMargin;
                EXPECT_EQ(text.lineCount(), 1) << text.text();
                EXPECT_LE(text.preferredSize().x, room + 1.0f) << text.text() << " fills its button";
                EXPECT_GE(text.fittedFontSize(), text.fontSize * 0.6f) << text.text() << " is shrunk past reading";
            }
        }
    }
}

}  // namespace
