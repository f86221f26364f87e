#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace uitest;

namespace {

class Controls : public UIFixture {
protected:
    Button* MakeButton(const std::string& name, Vector2 position, GameObject* parent = nullptr) {
        Image* image = Box(name, position, {100, 100}, parent);
        return image->gameObject()->AddComponent<Button>();
    }
    void Tap(Vector2 canvasPoint, int pointer = EventSystem::kMousePointerId) {
        EventSystem::PointerDown(Screen(canvasPoint.x, canvasPoint.y), pointer);
        EventSystem::PointerUp(Screen(canvasPoint.x, canvasPoint.y), pointer);
    }
};

}  // namespace

TEST_F(Controls, ButtonCallsItsListenersInTheOrderAddedAndGoesOnPastAFailingOne) {
    Button* button = MakeButton("ok", {0, 0});
    std::vector<int> calls;
    button->onClick.AddListener([&] { calls.push_back(1); });
    button->onClick.AddListener([&] { throw std::runtime_error("listener failed"); });
    const int third = button->onClick.AddListener([&] { calls.push_back(3); });
    button->onClick.AddListener([&] { calls.push_back(4); });
    Tap({50, 50});
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(services::CrashReport::Entries().empty());

    button->onClick.RemoveListener(third);
    calls.clear();
    Tap({50, 50});
    EXPECT_EQ(calls, (std::vector<int>{1, 4}));
}

TEST_F(Controls, ButtonsThatAreNotInteractableDoNotClick) {
    GameObject* panel = Element("panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* button = MakeButton("ok", {0, 0}, panel);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    button->SetInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, HeldButtonsReportDownUpAndExitAndShowTheirPressedSprite) {
    Button* steer = MakeButton("left", {0, 0});
    auto normal = Sprite::Create(std::make_shared<Texture2D>(4, 4));
    auto pressed = Sprite::Create(std::make_shared<Texture2D>(4, 4));
    steer->image()->SetSprite(normal);
    steer->transition = Selectable::Transition::SpriteSwap;
    steer->spriteState.pressedSprite = pressed;
    std::vector<std::string> log;
    steer->onPointerDown.AddListener([&](const PointerEventData&) { log.push_back("down"); });
    steer->onPointerUp.AddListener([&](const PointerEventData&) { log.push_back("up"); });
    steer->onPointerExit.AddListener([&](const PointerEventData&) { log.push_back("exit"); });

    EventSystem::PointerDown(Screen(50, 50), 3);
    EXPECT_EQ(steer->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(steer->image()->activeSprite(), pressed.get());
    EventSystem::PointerMove(Screen(300, 50), 3);  // the finger slides off
    EXPECT_EQ(steer->image()->activeSprite(), normal.get());
    EventSystem::PointerUp(Screen(300, 50), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "exit", "up"}));
}

TEST_F(Controls, SliderKeepsItsValueWithinTheLimitsAndMovesItsFill) {
    GameObject* sliderObject = Element("slider", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40});
    sliderObject->AddComponent<Image>();
    auto* slider = sliderObject->AddComponent<Slider>();
    GameObject* fill = Element("fill", sliderObject, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    fill->AddComponent<Image>();
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    struct Case {
        float set, expected;
    };
    slider->SetMaxValue(3.0f);
    for (const Case& c : {Case{1.5f, 1.5f}, Case{5.0f, 3.0f}, Case{-2.0f, 0.0f}, Case{2.25f, 2.25f}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
    }
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 0.75f);
    slider->SetMaxValue(2.0f);  // the value follows the new limit, and listeners hear it
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(1.4f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{1.5f, 3.0f, 0.0f, 2.25f, 2.0f, 1.0f}));

    slider->SetWholeNumbers(false);
    EventSystem::PointerDown(Screen(200, 120));  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(Controls, TogglesFlipOnClickAndActAsRadioButtonsInAGroup) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    Toggle* english = Box("en", {0, 0}, {100, 100})->gameObject()->AddComponent<Toggle>();
    Toggle* german = Box("de", {200, 0}, {100, 100})->gameObject()->AddComponent<Toggle>();
    Image* check = Box("check", {10, 10}, {20, 20}, german->gameObject());
    german->SetIsOnWithoutNotify(false);
    german->SetGraphic(check);
    EXPECT_FALSE(check->enabled());
    english->SetGroup(group);
    german->SetGroup(group);
    std::vector<std::string> heard;
    english->onValueChanged.AddListener([&](bool on) { heard.push_back(std::string("en ") + (on ? "on" : "off")); });
    german->onValueChanged.AddListener([&](bool on) { heard.push_back(std::string("de ") + (on ? "on" : "off")); });

    Tap({250, 50});
    EXPECT_TRUE(german->isOn());
    EXPECT_FALSE(english->isOn());
    EXPECT_TRUE(check->enabled());
    Tap({250, 50});  // the only one on stays on
    EXPECT_TRUE(german->isOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"en off", "de on"}));

    group->allowSwitchOff = true;
    Tap({250, 50});
    EXPECT_FALSE(german->isOn());
}
