/*
 * Checks the quads the UI system builds from a canvas tree: their order, tint, texture
 * coordinates, slicing and clipping, and where they go once a frame runs. Most tests place
 * elements with the fixture's helpers, call ui.BuildQuads() and read ui.quads(), which holds the
 * last build only, so a changed tree shows up after another build. Two tests run a whole runtime
 * frame instead and look at the render system's screen list. The screen equals the canvas's
 * reference size, so one canvas unit is one pixel and only y flips.
 */
#include <gtest/gtest.h>

#include <string>

#include "UIFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

using namespace uitest;

namespace {

class CanvasDrawing : public UIFixture {
protected:
    // The colour of each quad of the last build, by the red channel used as an id.
    std::vector<float> Ids() {
        std::vector<float> ids;
        for (const ScreenQuad& q : ui.quads()) ids.push_back(q.color.r);
        return ids;
    }
    // Position and size are the same for each tagged box, so the order of the ids cannot come from
    // geometry.
    Image* Tagged(float id, GameObject* parent = nullptr) {
        Image* image = Box("img", {0, 0}, {10, 10}, parent);
        image->SetColor({id, 1, 1, 1});
        return image;
    }
};

}  // namespace

TEST_F(CanvasDrawing, QuadsComeInDrawOrderParentsFirstLaterSiblingsOnTopCanvasesBySortingOrder) {
    GameObject* topCanvas = GameObject::Create("top");
    topCanvas->AddComponent<Canvas>()->sortingOrder = 2;
    // Created before the other images yet expected last, so sortingOrder decides between canvases,
    // not creation order.
    Tagged(0.9f, topCanvas);
    Image* parent = Tagged(0.1f);
    Tagged(0.2f, parent->gameObject());
    Tagged(0.3f);
    Image* hidden = Tagged(0.4f);
    hidden->SetEnabled(false);
    ui.BuildQuads();
    EXPECT_EQ(Ids(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f}));
    EXPECT_EQ(ui.quads().back().sortOrder, 2);

    parent->gameObject()->SetActive(false);  // takes its child with it
    ui.BuildQuads();
    EXPECT_EQ(Ids(), (std::vector<float>{0.3f, 0.9f}));
}

TEST_F(CanvasDrawing, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject* outer = Element("outer", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = Element("inner", outer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* image = Box("img", {0, 0}, {10, 10}, inner);
    image->SetColor({1, 1, 1, 0.8f});
    ui.BuildQuads();
    ASSERT_EQ(ui.quads().size(), 1u);
    // The image's own 0.8 times both groups: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(ui.quads()[0].color.a, 0.2f);

    // Cuts off the outer group only; the inner one still counts, so 0.8 x 0.5 = 0.4.
    innerGroup->ignoreParentGroups = true;
    ui.BuildQuads();
    EXPECT_FLOAT_EQ(ui.quads()[0].color.a, 0.4f);
    // Its ignoreParentGroups lapses along with its alpha, so the outer group applies again: 0.4 as
    // before, but from the other group.
    innerGroup->SetEnabled(false);  // a disabled group does nothing
    ui.BuildQuads();
    EXPECT_FLOAT_EQ(ui.quads()[0].color.a, 0.4f);
}

TEST_F(CanvasDrawing, ImagesMapSpritesAndFillOnScreen) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    Image* image = Box("bar", {100, 100}, {200, 50});
    image->SetSprite(Sprite::Create(texture, ScreenRect{0, 0, 32, 16}));  // top-left quarter
    image->type = Image::Type::Filled;
    image->fillAmount = 0.25f;
    ui.BuildQuads();
    ASSERT_EQ(ui.quads().size(), 1u);
    const ScreenQuad& q = ui.quads()[0];
    EXPECT_EQ(q.texture, texture.get());
    // Corners: top-left, top-right, bottom-right, bottom-left; a quarter of the width.
    EXPECT_EQ(q.corners[0], Vector2(100, 930));
    // The fill cuts the width to 200 x 0.25 = 50, so x ends at 150; the bottom edge at canvas y
    // 100 is 1080 - 100 = 980 on screen.
    EXPECT_EQ(q.corners[2], Vector2(150, 980));
    EXPECT_EQ(q.uvs[0], Vector2(0.0f, 1.0f));
    // The sprite spans u 0 to 0.5, and a quarter of that is 0.125: the fill crops the picture
    // instead of squeezing it.
    EXPECT_EQ(q.uvs[2], Vector2(0.125f, 0.5f));
}

// A sliced sprite keeps its border at one canvas unit per sprite pixel and stretches
// the middle; in a rect smaller than its borders the borders share the rect.
TEST_F(CanvasDrawing, ASlicedImageKeepsItsBorderAtItsSize) {
    auto texture = std::make_shared<Texture2D>(100, 100);
    Image* image = Box("card", {100, 100}, {400, 200});
    image->SetSprite(Sprite::Create(texture, std::nullopt, engine::Vector4(20.0f)));
    image->type = Image::Type::Sliced;
    ui.BuildQuads();
    ASSERT_EQ(ui.quads().size(), 9u);
    auto width = [](const ScreenQuad& q) { return q.corners[1].x - q.corners[0].x; };
    // Screen y grows downwards, so bottom-left minus top-left is positive.
    auto height = [](const ScreenQuad& q) { return q.corners[3].y - q.corners[0].y; };
    const ScreenQuad& corner = ui.quads()[0];  // bottom-left
    EXPECT_FLOAT_EQ(width(corner), 20.0f);
    EXPECT_FLOAT_EQ(height(corner), 20.0f);
    EXPECT_EQ(corner.corners[3], Vector2(100, 980));
    EXPECT_EQ(corner.uvs[3], Vector2(0.0f, 0.0f));
    EXPECT_EQ(corner.uvs[1], Vector2(0.2f, 0.2f));
    // The fifth of the 3 x 3 pieces; it gets what two 20-unit borders leave, 400 - 40 by 200 - 40.
    const ScreenQuad& middle = ui.quads()[4];
    EXPECT_FLOAT_EQ(width(middle), 360.0f);
    EXPECT_FLOAT_EQ(height(middle), 160.0f);
    EXPECT_EQ(middle.uvs[3], Vector2(0.2f, 0.2f));
    EXPECT_EQ(middle.uvs[1], Vector2(0.8f, 0.8f));

    // Two borders need 40 units but only 30 exist, so each shrinks to 15 and nothing is left for
    // the edges or the middle.
    RectTransform::Ensure(image->gameObject())->sizeDelta = {30, 30};
    ui.BuildQuads();
    ASSERT_EQ(ui.quads().size(), 4u) << "only the corners, each half the rect";
    for (const ScreenQuad& q : ui.quads()) EXPECT_FLOAT_EQ(width(q), 15.0f);
}

TEST_F(CanvasDrawing, TheFramesQuadsGoToTheRenderSystemsScreenList) {
    engine::RenderSystem& render = engine::RenderSystem::Ensure();
    Tagged(0.5f);
    runtime.Frame();
    ASSERT_EQ(render.lastScreenDrawList().size(), 1u);
    EXPECT_FLOAT_EQ(render.lastScreenDrawList().quads()[0].color.r, 0.5f);
}

TEST_F(CanvasDrawing, ARenderSystemThatDrawsNoFramesGetsNoQuadsButButtonsStillWork) {
    engine::RenderOptions options;
    options.drawFrames = false;
    std::string error;
    engine::RenderSystem* render = engine::RenderSystem::Install(runtime, options, error);
    ASSERT_NE(render, nullptr) << error;
    Image* image = Tagged(0.5f);
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    runtime.Frame();
    EXPECT_TRUE(ui.quads().empty());
    EXPECT_TRUE(render->lastScreenDrawList().empty());
    EXPECT_EQ(render->stats().screenQuads, 0);
    // Pointer hits walk the canvas themselves: a headless click still lands.
    EventSystem::PointerDown(Screen(5, 5), EventSystem::kMousePointerId);
    // The release at the same point completes the click; (5, 5) lies inside the 10 x 10 box.
    EventSystem::PointerUp(Screen(5, 5), EventSystem::kMousePointerId);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasDrawing, RectMaskClipsDrawingAndHits) {
    GameObject* window = Element("window", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    window->AddComponent<RectMask2D>();
    // Covers canvas x 50 to 250, so it shares only 50 to 100 with the window.
    Image* wide = Box("wide", {50, 0}, {200, 100}, window);
    ui.BuildQuads();
    ASSERT_EQ(ui.quads().size(), 1u);
    ASSERT_TRUE(ui.quads()[0].clip.has_value());
    // The clip is the window's whole rect, not its overlap with the image.
    EXPECT_EQ(*ui.quads()[0].clip, (ScreenRect{0, 980, 100, 100}));
    EXPECT_EQ(events.RaycastTopmost(Screen(75, 50)), wide->gameObject());
    EXPECT_EQ(events.RaycastTopmost(Screen(175, 50)), nullptr);  // drawn outside the mask: not there
}
