// The stunt text display: the panel queue's order and timing, and the single banner.

#include "TrickTestFixture.h"
#include "TestTemplates.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/messages/UIMessage.h"
#include "game/tricks/InfoText.h"
#include "game/tricks/OutstandingTextViewer.h"
#include "game/tricks/TextDisplayer.h"

namespace {

using namespace Tarnwick::Messages;
using Tarnwick::UI::Tricks::OutstandingTextViewer;

class TextDisplayTest : public TrickTest {
protected:
    static constexpr float PanelClip = 0.5f;   // 4 frames
    static constexpr float BannerClip = 0.75f; // 6 frames

    void SetUp() override {
        TrickTest::SetUp();
        canvasObject = engine::GameObject::Create("StuntCanvas");
        canvasObject->AddComponent<engine::ui::Canvas>();
        displayer = canvasObject->AddComponent<TextDisplayer>();
        displayer->InfoText = test_templates::StuntPanel(PanelClip);
        viewer = canvasObject->AddComponent<OutstandingTextViewer>();
        viewer->OutstandingText = test_templates::Banner(BannerClip);
        Frames(1);
    }
    void Say(const std::string& text, DisplayTextMessageType type = DisplayTextMessageType::DisplayTextMessage) {
        DisplayTextMessageContent content;
        content.message = text;
        content.type = type;
        Publish<DisplayTextMessage>(content);
    }
    // The texts of the panels under the canvas that are active now.
    std::vector<std::string> Showing() const {
        std::vector<std::string> shown;
        for (engine::Transform* child : canvasObject->transform()->children()) {
            auto* info = child->gameObject()->GetComponent<InfoText>();
            if (info && child->gameObject()->activeSelf() && !child->gameObject()->IsDestroyed() && info->text) {
                shown.push_back(info->text->text());
            }
        }
        return shown;
    }
    int Banners() const {
        int n = 0;
        for (engine::Transform* child : canvasObject->transform()->children()) n += child->gameObject()->name() == "Banner";
        return n;
    }

    engine::GameObject* canvasObject = nullptr;
    TextDisplayer* displayer = nullptr;
    OutstandingTextViewer* viewer = nullptr;
};

TEST_F(TextDisplayTest, TextsOfOneFrameAppearOneAfterAnotherInOrder) {
    Say("one");
    Say("two");
    Say("three");
    EXPECT_EQ(displayer->queuedCount(), 3u);
    EXPECT_TRUE(Showing().empty());  // prepared inactive

    // Frame by frame: which text is on screen.
    std::vector<std::string> timeline;
    for (int frame = 0; frame < 18; ++frame) {
        Frames(1);
        const std::vector<std::string> shown = Showing();
        ASSERT_LE(shown.size(), 1u) << "two panels at once in frame " << frame;
        timeline.push_back(shown.empty() ? "-" : shown[0]);
    }
    // A panel is activated in one frame, starts its clip in the next and is gone at the
    // end of the frame its clip ends in (4 frames later); the next starts one frame after.
    const std::vector<std::string> expected{"one",   "one",   "one",   "one",   "one",   "-",
                                            "two",   "two",   "two",   "two",   "two",   "-",
                                            "three", "three", "three", "three", "three", "-"};
    EXPECT_EQ(timeline, expected);
    EXPECT_TRUE(displayer->isFree());
    EXPECT_EQ(displayer->queuedCount(), 0u);
}

TEST_F(TextDisplayTest, TextsAfterTheDeathAreStillShown) {
    manager->SetGameState(States::Dead);
    Say("breaking");
    Frames(1);
    EXPECT_EQ(Showing(), std::vector<std::string>{"breaking"});
}

TEST_F(TextDisplayTest, RollTextsRaiseOneBannerAtATime) {
    Say("looping", DisplayTextMessageType::DisplayTextMessageRight);
    EXPECT_EQ(Banners(), 1);
    engine::Ref<engine::GameObject> first(viewer->banner());
    Frames(2);
    Say("ROUND AND AROUND", DisplayTextMessageType::DisplayTextMessageRight);  // while it shows
    Say("sweet");                                                              // ordinary: no banner
    EXPECT_EQ(Banners(), 1);
    EXPECT_EQ(viewer->banner(), first.Get());

    // The roll text is also queued as an ordinary panel.
    Frames(1);
    EXPECT_EQ(Showing(), std::vector<std::string>{"looping"});

    // The banner's clip ends after 6 frames and takes it down.
    Frames(4);
    EXPECT_FALSE(first);
    EXPECT_EQ(viewer->banner(), nullptr);
    Say("looping", DisplayTextMessageType::DisplayTextMessageRight);
    EXPECT_NE(viewer->banner(), nullptr);
}

TEST_F(TextDisplayTest, RemoveRequestWithoutABannerChangesNothing) {
    Publish<UIMessage>(UIMessageType::RemoveOutstanding);
    Frames(1);
    EXPECT_EQ(viewer->banner(), nullptr);
    EXPECT_EQ(Banners(), 0);
    EXPECT_TRUE(engine::services::CrashReport::Entries().empty());
}

TEST_F(TextDisplayTest, APanelWithoutItsChildrenNeverFinishes) {
    displayer->InfoText = test_templates::Marker("Broken");
    Say("lost");
    Say("never");
    Frames(20);
    EXPECT_FALSE(displayer->isFree());  // the display waits for an end that cannot come
    EXPECT_EQ(displayer->queuedCount(), 1u);
}

}  // namespace
