// Focus for keys and controllers: moving by direction, pressing, going back, scopes
// that open over each other, and the focused control's look.

#include "UIFixture.h"
#include "engine/core/Destroy.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace uitest;
using engine::KeyCode;

// Drives focus the way a player would: the constructor installs an input system on the fixture's
// runtime, Key and Pad inject presses through it, and tests read the result from ui.focus() and
// from clicked, the names of pressed buttons in order.
class FocusTest : public UIFixture {
protected:
    FocusTest() { input = &engine::InputSystem::Install(runtime); }

    // A button with its bottom-left corner at (x, y), canvas units, counting its clicks.
    Button* AddButton(const std::string& name, float x, float y, GameObject* parent = nullptr) {
        Image* image = Box(name, {x, y}, {200.0f, 80.0f}, parent);
        auto* button = image->gameObject()->AddComponent<Button>();
        // The listener takes name by value because the parameter is gone when a click comes, and
        // holds this, so it must not fire after the fixture is destroyed.
        button->onClick.AddListener([this, name] { clicked.push_back(name); });
        return button;
    }
    std::string Focused() const {
        GameObject* selected = ui.focus().selected();
        return selected ? selected->name() : "(none)";
    }
    // Press and release get a frame apiece, so the same key can be sent twice in a row and count
    // as two presses, as the repeated DownArrow moves below need.
    void Key(KeyCode key) {
        input->InjectKey(key, true);
        runtime.Frame();
        input->InjectKey(key, false);
        runtime.Frame();
    }
    void Pad(engine::ControllerButton button) {
        input->InjectControllerButton(button, true);
        runtime.Frame();
        input->InjectControllerButton(button, false);
        runtime.Frame();
    }

    engine::InputSystem* input = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(FocusTest, ArrowsMoveToTheNearestControlInTheirDirection) {
    // A plus of buttons round a centre one, and a far one straight below.
    Button* centre = AddButton("Centre", 800, 500);
    AddButton("Left", 500, 500);
    AddButton("Right", 1100, 520);
    AddButton("Up", 820, 700);
    AddButton("Down", 800, 300);
    AddButton("FarDown", 800, 50);
    auto* scope = canvasObject->AddComponent<FocusScope>();
    scope->firstSelected = centre;
    runtime.Frame();
    EXPECT_EQ(Focused(), "Centre");
    // Each move starts where the last ended. Down from Centre at y = 500 picks Down, 200 below,
    // over FarDown, 450 below; the last DownArrow finds nothing lower and leaves the focus on
    // FarDown instead of wrapping round.
    const std::pair<KeyCode, const char*> moves[] = {{KeyCode::LeftArrow, "Left"},  {KeyCode::RightArrow, "Centre"},
                                                     {KeyCode::RightArrow, "Right"}, {KeyCode::LeftArrow, "Centre"},
                                                     {KeyCode::UpArrow, "Up"},       {KeyCode::DownArrow, "Centre"},
                                                     {KeyCode::DownArrow, "Down"},   {KeyCode::DownArrow, "FarDown"},
                                                     {KeyCode::DownArrow, "FarDown"}};
    for (const auto& [key, expected] : moves) {
        Key(key);
        EXPECT_EQ(Focused(), expected) << engine::ToString(key);
    }
    // The d-pad does the same.
    Pad(engine::ControllerButton::DPadUp);
    EXPECT_EQ(Focused(), "Down");
}

TEST_F(FocusTest, EnterAndTheAButtonPressTheFocusedControl) {
    Button* ok = AddButton("Ok", 800, 500);
    AddButton("Other", 1200, 500);
    auto* toggle = Box("Toggle", {800, 200}, {100, 100})->gameObject()->AddComponent<Toggle>();
    canvasObject->AddComponent<FocusScope>()->firstSelected = ok;
    runtime.Frame();
    Key(KeyCode::Return);
    Pad(engine::ControllerButton::A);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Ok", "Ok"}));
    // Fatal because the KeypadEnter check below proves a press only if the toggle starts on.
    ASSERT_TRUE(toggle->isOn());
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "Toggle");
    Key(KeyCode::KeypadEnter);
    EXPECT_FALSE(toggle->isOn());
    // An inert control is not pressed, and focus leaves it.
    ok->SetInteractable(false);
    ui.focus().Select(ok->gameObject());
    ui.focus().Submit();
    // The count is still the two presses from Return and the A button; a third entry would mean
    // the inert button was clicked.
    EXPECT_EQ(clicked.size(), 2u);
    runtime.Frame();
    EXPECT_NE(Focused(), "Ok");
}

TEST_F(FocusTest, AScopeOpenedOverAnotherTakesTheKeysAndGivesThemBack) {
    auto* menuScope = canvasObject->AddComponent<FocusScope>();
    int menuBacks = 0, panelBacks = 0;
    menuScope->onCancel.AddListener([&] { ++menuBacks; });
    AddButton("MenuA", 100, 500);
    Button* menuB = AddButton("MenuB", 400, 500);
    runtime.Frame();
    EXPECT_EQ(Focused(), "MenuA") << "the first control when none is named";
    // Moves off the default so that the return to MenuB at the end proves the scope remembers its
    // own selection and does not start again at MenuA.
    ui.focus().Select(menuB->gameObject());

    GameObject* panel = Element("Panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->SetActive(false);  // built closed, then opened
    Button* resume = AddButton("Resume", 800, 300, panel);
    AddButton("Quit", 800, 100, panel);
    auto* panelScope = panel->AddComponent<FocusScope>();
    panelScope->firstSelected = resume;
    panelScope->onCancel.AddListener([&] { ++panelBacks; });
    // Opening it with firstSelected already set puts the focus on Resume at once: no frame runs
    // before the check.
    panel->SetActive(true);
    EXPECT_EQ(Focused(), "Resume");
    // MenuA and MenuB both lie to the left of Resume, while Quit is straight below it, so a move
    // here could only go to the menu.
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), "Resume") << "the menu under the panel is out of reach";
    Key(KeyCode::Escape);
    Pad(engine::ControllerButton::Start);
    EXPECT_EQ(panelBacks, 2);
    EXPECT_EQ(menuBacks, 0);

    engine::Destroy(panel);
    runtime.Frame();
    EXPECT_EQ(Focused(), "MenuB") << "the menu's focus comes back";
    Key(KeyCode::Escape);
    EXPECT_EQ(menuBacks, 1);
}

TEST_F(FocusTest, AScopeCanKeepItsArrowsAndStartWithoutFocus) {
    GameObject* bar = Element("Bar", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    bar->SetActive(false);  // set up before it opens
    AddButton("Pause", 100, 900, bar);
    auto* hud = bar->AddComponent<FocusScope>();
    // With navigable off the scope ignores arrows, and with selectOnFocus off it opens with
    // nothing selected although Pause could take the focus; cancel still arrives.
    hud->navigable = false;
    hud->selectOnFocus = false;
    int backs = 0;
    hud->onCancel.AddListener([&] { ++backs; });
    bar->SetActive(true);
    runtime.Frame();
    EXPECT_EQ(Focused(), "(none)");
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(Focused(), "(none)");
    EXPECT_TRUE(clicked.empty());
    Key(KeyCode::Escape);
    EXPECT_EQ(backs, 1);
}

TEST_F(FocusTest, TheFocusedButtonWearsItsSelectedLook) {
    Button* a = AddButton("A", 100, 500);
    Button* b = AddButton("B", 500, 500);
    auto selected = Sprite::Create(Texture2D::whiteTexture());
    // Both buttons share one sprite, so an overrideSprite equal to selected marks the focused one
    // and null the other.
    for (Button* button : {a, b}) {
        button->transition = Selectable::Transition::SpriteSwap;
        button->spriteState.selectedSprite = selected;
    }
    Image* ring = Box("Ring", {0, 0}, {10, 10}, b->gameObject());
    b->focusGraphic = ring;
    canvasObject->AddComponent<FocusScope>()->firstSelected = a;
    runtime.Frame();
    EXPECT_EQ(a->currentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_EQ(a->image()->overrideSprite(), selected);
    EXPECT_EQ(b->image()->overrideSprite(), nullptr);
    EXPECT_FALSE(ring->enabled());
    Key(KeyCode::RightArrow);
    EXPECT_EQ(a->image()->overrideSprite(), nullptr);
    EXPECT_EQ(b->image()->overrideSprite(), selected);
    EXPECT_TRUE(ring->enabled());
}

}  // namespace
