/*
 * Builds the house advert, steps a Runtime by hand and checks the countdown, the single close
 * callback, the keys and the full-screen cover. The first two tests count closes through the
 * lambda given to BuildHouseAdvert and look the advert up again by object name, so a null lookup
 * shows it has gone. A Runtime has to be alive before the advert is built, and a frame must run
 * after closing before the lookup is expected to fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/services/HouseAdvertPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/services/HouseAdvert.h"

namespace {

// Looks the advert up afresh on each call, so no stale pointer is kept; null means either no such
// object or no HouseAdvert on it.
HouseAdvert* Advert() {
    engine::GameObject* root = engine::GameObject::Find(content::services::kHouseAdvertName);
    return root ? root->GetComponent<HouseAdvert>() : nullptr;
}

TEST(HouseAdvert, CountsDownBeforeItCanBeClosedAndClosesOnce) {
    engine::Runtime runtime;
    runtime.SetFrameStep(0.25f);
    int closes = 0;
    content::services::BuildHouseAdvert([&] { ++closes; });
    HouseAdvert* advert = Advert();
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game stands still behind the advert";
    runtime.Frame();
    EXPECT_EQ(advert->CloseLabel->text(), "5");
    EXPECT_FALSE(advert->CloseButton->interactable());
    advert->Close();  // too early
    // The time scale is 0 here, so the countdown has to run on unscaled time. With 2 to 2.25 s
    // gone, just under 3 s remain, and the label rounds up to "3".
    runtime.RunFor(2.0f);
    EXPECT_EQ(advert->CloseLabel->text(), "3");
    EXPECT_EQ(closes, 0);
    runtime.RunFor(3.5f);
    EXPECT_EQ(advert->SecondsLeft(), 0);
    EXPECT_EQ(advert->CloseLabel->text(), "CLOSE");
    EXPECT_TRUE(advert->CloseButton->interactable());
    advert->CloseButton->onClick.Invoke();
    // Both clicks land before the next frame, while the button still exists; the second must not
    // call back again.
    advert->CloseButton->onClick.Invoke();
    runtime.Frame();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Advert(), nullptr) << "the advert is gone once closed";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// A keyboard or a controller closes it too, once the countdown is over: Enter on the close
// button, which then has the focus, or the back key.
TEST(HouseAdvert, KeysCloseItOnceTheCountdownIsOver) {
    for (const engine::KeyCode key : {engine::KeyCode::Return, engine::KeyCode::Escape}) {
        SCOPED_TRACE(static_cast<int>(key));
        engine::Runtime runtime;
        runtime.SetFrameStep(0.25f);
        engine::InputSystem& input = engine::InputSystem::Install(runtime);
        engine::ui::UISystem::Install(runtime).SetScreenSize({1280.0f, 720.0f});
        int closes = 0;
        content::services::BuildHouseAdvert([&] { ++closes; });
        // Holds the key for one frame and releases it for the next, so one press takes two frames,
        // or 0.5 s.
        auto press = [&] {
            input.InjectKey(key, true);
            runtime.Frame();
            input.InjectKey(key, false);
            runtime.Frame();
        };
        runtime.Frame();
        press();  // during the countdown: nothing
        EXPECT_EQ(closes, 0);
        runtime.RunFor(5.5f);
        ASSERT_NE(Advert(), nullptr);
        // Return reaches the button only through the focus, so this is what the second press
        // relies on.
        EXPECT_TRUE(engine::ui::UISystem::Current()->focus().IsSelected(*Advert()->CloseButton->gameObject()));
        press();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(Advert(), nullptr);
    }
}

// Draws the advert offscreen; the picture is kept in the test's scratch folder for a look.
TEST(HouseAdvert, CoversTheWholeScreen) {
    engine::Runtime runtime;
    engine::RenderOptions options;
    options.backend = engine::RenderBackendKind::OpenGL;
    options.window.offscreen = true;
    options.window.width = 960;
    options.window.height = 540;
    options.window.highDpi = false;
    options.keepLastFrame = true;
    std::string error;
    engine::RenderSystem* system = engine::RenderSystem::Install(runtime, options, error);
    if (!system) GTEST_SKIP() << "no offscreen OpenGL: " << error;
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(engine::Color(0.0f, 1.0f, 0.0f, 1.0f));  // must not show through
    content::services::BuildHouseAdvert([] {});
    runtime.RunFrames(2);
    const engine::Image image = system->lastFrame();
    ASSERT_FALSE(image.empty());
    const std::string picture = ::testing::TempDir() + "stuntcar_house_advert.png";
    // The picture is an extra: a failed write only leaves the property unset.
    if (engine::PngFile::Write(picture, image, error)) ::testing::Test::RecordProperty("picture", picture);
    int green = 0;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            const std::uint8_t* p = image.Pixel(x, y);
            // The camera clears to (0, 255, 0), which passes these limits, so one uncovered sample
            // is enough to fail.
            if (p[1] > 200 && p[0] < 60 && p[2] < 60) ++green;
        }
    EXPECT_EQ(green, 0);
}

}  // namespace
