/*
 * Checks how pointer presses, moves and releases at a screen position become enter, exit, down, up
 * and click calls on UI objects. PointerLog components append the calls they receive to the shared
 * g_log, and the tests compare that log, order included, with the sequence expected. Take empties
 * the log, so an expectation covers just the events since the last Take. Hover and press state
 * lives in the event system between calls, so later steps of a test depend on earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"

using namespace uitest;

namespace {

std::vector<std::string> g_log;

// Logs every pointer event its object receives as "<event> <object>".
class PointerLog : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
public:
    void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
    void OnPointerExit(const PointerEventData&) override { Add("exit"); }
    void OnPointerDown(const PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Add("click", e); }

private:
    void Add(const std::string& what, const PointerEventData& e) {
        // Appended step by step: g++ 12 misreads "#" + std::to_string(...) as an overlapping copy.
        std::string line = what + " " + name();
        // A negative pointerId adds no suffix; an id of 0 or more does, so a press with id 0 logs
        // "down held#0" and one sent without an id logs "down front".
        if (e.pointerId >= 0) {
            line += '#';
            line += std::to_string(e.pointerId);
        }
        g_log.push_back(line);
    }
    void Add(const std::string& what) { g_log.push_back(what + " " + name()); }
};

class PointerRouting : public UIFixture {
protected:
    // g_log outlives the fixture object, so entries left by the previous test in this process must
    // go before a new one starts.
    PointerRouting() { g_log.clear(); }
    // A box that logs its pointer events.
    Image* Target(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
        Image* image = Box(name, position, size, parent);
        image->gameObject()->AddComponent<PointerLog>();
        return image;
    }
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }
};

}  // namespace

TEST_F(PointerRouting, TheTopmostRaycastTargetUnderThePointerGetsIt) {
    Target("back", {100, 100}, {400, 400});
    Image* front = Target("front", {200, 200}, {100, 100});  // later sibling: on top
    // (250, 250) lies in both boxes, since back covers 100 to 500 and front 200 to 300 on both
    // axes, so stacking alone decides who is hit.
    EventSystem::PointerDown(Screen(250, 250));
    EventSystem::PointerUp(Screen(250, 250));
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter front", "down front", "up front", "click front"}));

    front->raycastTarget = false;  // pointers go through it
    // No move is sent: the press itself notices that the target under the pointer has changed, and
    // settles exit and enter before it delivers down.
    EventSystem::PointerDown(Screen(250, 250));
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit front", "enter back", "down back"}));
    EventSystem::PointerUp(Screen(250, 250));
    Take();

    // A canvas with a higher sorting order is on top whatever the creation order.
    GameObject* overlayObject = GameObject::Create("Overlay");
    overlayObject->AddComponent<Canvas>()->sortingOrder = 5;
    Target("overlay", {0, 0}, {300, 300}, overlayObject);
    canvas->sortingOrder = 1;
    EventSystem::PointerDown(Screen(250, 250));
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit back", "enter overlay", "down overlay"}));
}

TEST_F(PointerRouting, CanvasGroupsThatDoNotBlockRaycastsLetPointersThrough) {
    Target("back", {0, 0}, {500, 500});
    // Anchors from 0 to 1 with no offsets stretch the panel over the canvas; made after back, its
    // child would win the hit if the group blocked raycasts.
    GameObject* panel = Element("panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* group = panel->AddComponent<CanvasGroup>();
    Target("inPanel", {0, 0}, {500, 500}, panel);
    group->blocksRaycasts = false;
    EventSystem::PointerDown(Screen(10, 10));
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter back", "down back"}));
}

TEST_F(PointerRouting, ClickNeedsDownAndUpOnTheSameElement) {
    Target("a", {0, 0}, {100, 100});
    Target("b", {200, 0}, {100, 100});
    EventSystem::PointerDown(Screen(50, 50));
    // Here up comes before the hover change, the reverse of a press: a, which was pressed, hears
    // up first and then exit, and b merely gets enter.
    EventSystem::PointerUp(Screen(250, 50));  // released over b: a hears up, nobody clicks
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter a", "down a", "up a", "exit a", "enter b"}));

    // The pointer already rests on b from the release above, so no second "enter b" is logged.
    // Leaving b, which ends at x = 300, and returning before the release keeps the click.
    EventSystem::PointerDown(Screen(250, 50));
    EventSystem::PointerMove(Screen(400, 50));  // off b ...
    EventSystem::PointerMove(Screen(260, 60));  // ... and back
    EventSystem::PointerUp(Screen(260, 60));
    EXPECT_EQ(Take(), (std::vector<std::string>{"down b", "exit b", "enter b", "up b", "click b"}));
}

TEST_F(PointerRouting, ExitWhenThePointerLeavesOrTheElementIsDisabled) {
    Image* held = Target("held", {0, 0}, {100, 100});
    EventSystem::PointerDown(Screen(50, 50), 0);
    EventSystem::PointerMove(Screen(150, 50), 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter held", "down held#0", "exit held"}));
    EventSystem::PointerMove(Screen(50, 50), 0);
    Take();

    // Deactivated while held: the next frame tells it the pointer has gone.
    held->gameObject()->SetActive(false);
    EXPECT_TRUE(Take().empty());
    runtime.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit held"}));
    EventSystem::PointerUp(Screen(50, 50), 0);
    EXPECT_TRUE(Take().empty());  // an inactive object hears nothing more

    // A graphic switched off stops being hit too.
    held->gameObject()->SetActive(true);
    EventSystem::PointerDown(Screen(50, 50), 1);
    held->SetEnabled(false);
    runtime.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter held", "down held#1", "exit held"}));
}

TEST_F(PointerRouting, TouchesAreTrackedApartAndALiftedFingerExits) {
    Target("left", {0, 0}, {100, 100});
    Target("right", {500, 0}, {100, 100});
    EventSystem::PointerDown(Screen(50, 50), 0);
    EventSystem::PointerDown(Screen(550, 50), 1);
    // Lifting a touch ends its hover too, so "exit left" follows the click and pointer 0 is
    // forgotten, whereas the pointer without an id stays hovering after its release, as in the
    // first test.
    EventSystem::PointerUp(Screen(50, 50), 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter left", "down left#0", "enter right", "down right#1", "up left#0",
                                                "click left#0", "exit left"}));
    EXPECT_EQ(events.GetPointer(0), nullptr);
    ASSERT_NE(events.GetPointer(1), nullptr);
    EXPECT_TRUE(events.GetPointer(1)->isDown);
}

TEST_F(PointerRouting, DownAndClickGoToTheNearestAncestorThatHandlesThem) {
    GameObject* button = Element("button", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    button->AddComponent<PointerLog>();
    Box("label", {10, 10}, {50, 50}, button);  // an image without handlers, on top
    // (20, 20) is inside the label, which covers 10 to 60, so the hit lands on the label and has
    // to travel up to button.
    EventSystem::PointerDown(Screen(20, 20));
    EventSystem::PointerUp(Screen(20, 20));
    // Enter and exit reach every object under the pointer: the label has no handler, its parent does.
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter button", "down button", "up button", "click button"}));
}

TEST_F(PointerRouting, AHandlerThatThrowsIsReportedAndTheOthersStillRun) {
    class Throwing : public Behaviour, public IPointerDownHandler {
    public:
        void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("broken button"); }
    };
    Image* box = Box("box", {0, 0}, {100, 100});
    // Both handlers sit on one object, so the single press must reach PointerLog despite the
    // exception from Throwing.
    box->gameObject()->AddComponent<Throwing>();
    box->gameObject()->AddComponent<PointerLog>();
    EventSystem::PointerDown(Screen(50, 50));
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter box", "down box"}));
    const auto entries = services::CrashReport::Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().text, "broken button");
}
