// The mouse and touches reaching the UI through the pointer bridge: pointer ids, the
// mouse buttons that press, and a cancelled touch that must not click.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/PointerBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace app {
namespace {

using namespace engine;

// Writes down what reaches it: "down -1", "click 0", ...
class PointerLog final : public Behaviour,
                         public ui::IPointerDownHandler,
                         public ui::IPointerUpHandler,
                         public ui::IPointerClickHandler {
public:
    // Entries stay in arrival order, so comparing the whole vector checks the order of the
    // handlers as well as which of them ran.
    std::vector<std::string> events;
    void OnPointerDown(const ui::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const ui::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const ui::PointerEventData& e) override { Note("click", e); }

private:
    // The pointer id is written into the entry, so a press by finger 1 reads "down 1" and cannot
    // pass for one by finger 0.
    void Note(const char* what, const ui::PointerEventData& e) {
        events.push_back(std::string(what) + " " + std::to_string(e.pointerId));
    }
};

// Members are destroyed in reverse order of declaration, so the bridge goes before the runtime
// that its input system was installed in. Keep runtime declared first: input is initialized from
// it.
class PointerBridge_ : public ::testing::Test {
protected:
    PointerBridge_() {
        std::string error;
        RenderSystem::Install(runtime, RenderOptions{}, error);  // a 1280 x 720 null screen
        ui::UISystem::Install(runtime);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        GameObject* button = GameObject::Create("Button");
        button->transform()->SetParent(canvas->transform(), false);
        ui::RectTransform* rect = ui::RectTransform::Ensure(button);
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});  // 200 x 100 at the top-left corner
        // The pivot sits on the same corner as the two equal anchors, so sizeDelta is the full
        // size and the button reaches 200 pixels right and 100 down from the corner.
        rect->pivot = {0.0f, 1.0f};
        rect->sizeDelta = {200.0f, 100.0f};
        button->AddComponent<ui::Image>();
        log = button->AddComponent<PointerLog>();
        bridge.emplace(input);
        // One frame runs before any input is injected, so the canvas and button have already been
        // through a frame when a test presses.
        runtime.Frame();
    }

    void Step() { runtime.Frame(); }

    Runtime runtime;
    InputSystem& input = InputSystem::Install(runtime);
    // Optional so that it can be built in the constructor body, after the UI system is installed,
    // and destroyed by a test while the runtime lives on.
    std::optional<PointerBridge> bridge;
    PointerLog* log = nullptr;
    const Vector2 inside{50.0f, 40.0f};    // pixels from the top-left corner
    // Misses the button on both axes (600 > 200, 500 > 100) while still lying on the 1280 x 720
    // screen.
    const Vector2 outside{600.0f, 500.0f};
};

// Press and release are both injected before the one Step, so a click shorter than a frame must
// still give all three events, with the up before the click.
TEST_F(PointerBridge_, TheLeftMouseButtonClicksAsPointerMinusOne) {
    input.InjectMouseMove(inside);
    input.InjectMouseButton(0, true, inside);
    input.InjectMouseButton(0, false, inside);
    Step();
    EXPECT_EQ(log->events, (std::vector<std::string>{"down -1", "up -1", "click -1"}));
}

// The log must be empty, not just free of clicks: buttons 1 and 2 may not cause a down or an up
// either.
TEST_F(PointerBridge_, OtherMouseButtonsDoNotPress) {
    input.InjectMouseButton(1, true, inside);
    input.InjectMouseButton(1, false, inside);
    input.InjectMouseButton(2, true, inside);
    input.InjectMouseButton(2, false, inside);
    Step();
    EXPECT_TRUE(log->events.empty());
}

// Both fingers go down on the button. Finger 1 slides from (50, 40) to (600, 500) and lifts there:
// the button still gets "up 1", since it took the press, but no click. Finger 0 lifts where it
// pressed and gets "up 0" and then "click 0".
TEST_F(PointerBridge_, FingersKeepTheirIdsAndOnlyATouchLiftedOverItClicks) {
    input.InjectTouch(0, TouchPhase::Began, inside);
    input.InjectTouch(1, TouchPhase::Began, inside);
    Step();
    input.InjectTouch(1, TouchPhase::Moved, outside);
    input.InjectTouch(1, TouchPhase::Ended, outside);
    input.InjectTouch(0, TouchPhase::Ended, inside);
    Step();
    EXPECT_EQ(log->events, (std::vector<std::string>{"down 0", "down 1", "up 1", "up 0", "click 0"}));
}

// The touch is cancelled on the spot where it began, where a lift would have clicked, so the phase
// alone makes the difference.
TEST_F(PointerBridge_, ACancelledTouchEndsWithoutAClick) {
    input.InjectTouch(0, TouchPhase::Began, inside);
    Step();
    input.InjectTouch(0, TouchPhase::Canceled, inside);
    Step();
    EXPECT_EQ(log->events, (std::vector<std::string>{"down 0", "up 0"}));
    EXPECT_EQ(ui::EventSystem::current()->GetPointer(0), nullptr);  // the finger is gone
}

// The same left button press and release that clicks in the first test, so the empty log is down
// to the destroyed bridge. The input system itself still receives and processes both.
TEST_F(PointerBridge_, NothingArrivesOnceTheBridgeIsGone) {
    bridge.reset();
    input.InjectMouseButton(0, true, inside);
    input.InjectMouseButton(0, false, inside);
    Step();
    EXPECT_TRUE(log->events.empty());
}

}  // namespace
}  // namespace app
