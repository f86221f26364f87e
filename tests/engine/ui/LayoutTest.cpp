#include <gtest/gtest.h>

#include "UIFixture.h"

using namespace uitest;

namespace {

// The tolerance of 0.05 covers the tables' rounding to three decimals; what names the failing
// rectangle in the message.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected, const std::string& what) {
    constexpr float tol = 0.05f;
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.width, expected.width, tol) << what;
    EXPECT_NEAR(actual.height, expected.height, tol) << what;
}

}  // namespace

using RectTransformLayout = UIFixture;

TEST_F(RectTransformLayout, AnchorsAndPivotsResolveToPixelRectsAtSeveralScreenSizes) {
    RectTransform* bottomLeft = Element("bl", nullptr, {0, 0}, {0, 0}, {0, 0}, {50, 40}, {200, 100})
                                    ->GetComponent<RectTransform>();
    RectTransform* stretched = Element("st", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                                   ->GetComponent<RectTransform>();
    stretched->SetOffsetMin({10, 20});
    stretched->SetOffsetMax({-30, -40});
    RectTransform* topRight = Element("tr", nullptr, {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {300, 80})
                                  ->GetComponent<RectTransform>();

    struct Case {
        Vector2 screen;
        ScreenRect bottomLeft, stretched, topRight;
    };
    const Case cases[] = {
        // Reference size: canvas units are pixels, y flipped.
        {{1920, 1080}, {50, 940, 200, 100}, {10, 40, 1880, 1020}, {1600, 10, 300, 80}},
        // Two thirds of it on both axes: everything two thirds as large.
        {{1280, 720}, {33.333f, 626.667f, 133.333f, 66.667f}, {6.667f, 26.667f, 1253.333f, 680.0f},
         {1066.667f, 6.667f, 200.0f, 53.333f}},
        // A wider screen: the height decides (scale 1), the canvas only gains width.
        {{2560, 1080}, {50, 940, 200, 100}, {10, 40, 2520, 1020}, {2240, 10, 300, 80}},
    };
    for (const Case& c : cases) {
        ui.SetScreenSize(c.screen);
        const std::string at = std::to_string(static_cast<int>(c.screen.x)) + "x" + std::to_string(static_cast<int>(c.screen.y));
        ExpectRect(bottomLeft->screenRect(), c.bottomLeft, "bottom-left " + at);
        ExpectRect(stretched->screenRect(), c.stretched, "stretched " + at);
        ExpectRect(topRight->screenRect(), c.topRight, "top-right " + at);
    }
}

TEST_F(RectTransformLayout, ChildrenLayOutInTheirParentsRect) {
    GameObject* parent = Element("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform* child = Element("child", parent, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {100, 50})
                               ->GetComponent<RectTransform>();
    // Parent spans 760..1160 x 340..740 in canvas units; child hangs 10 below its top centre.
    EXPECT_EQ(child->canvasRect(), (Rect{910, 680, 100, 50}));
    // A plain object in between (no RectTransform) fills its parent.
    GameObject* plain = GameObject::Create("plain");
    plain->transform()->SetParent(parent->transform(), false);
    RectTransform* deep = Element("deep", plain, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10})->GetComponent<RectTransform>();
    // The parent's corner (760, 340) plus (5, 5): plain passes the rectangle on unchanged.
    EXPECT_EQ(deep->canvasRect(), (Rect{765, 345, 10, 10}));
    EXPECT_EQ(child->rect(), (Rect{-50, -50, 100, 50}));  // pivot-relative
}

TEST_F(RectTransformLayout, TransformScaleAndRotationTurnTheElementAboutItsPivot) {
    GameObject* go = Element("box", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* rt = go->GetComponent<RectTransform>();
    go->transform()->SetLocalScale({2, 2, 1});
    ExpectRect(rt->screenRect(), {760, 440, 400, 200}, "scaled");
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalEulerAngles({0, 0, 90});
    ExpectRect(rt->screenRect(), {910, 440, 100, 200}, "turned");
    // The first corner (top-left of the picture) is now at the bottom-left on screen:
    // a positive turn about Z is counter-clockwise.
    EXPECT_NEAR(rt->GetScreenCorners()[0].x, 910.0f, 0.05f);
    EXPECT_NEAR(rt->GetScreenCorners()[0].y, 640.0f, 0.05f);
    // Relative to the centre (960, 540) the points are 80 up and 80 right; the turned box reaches
    // 100 up but just 50 right, the upright one the reverse.
    EXPECT_TRUE(rt->ContainsScreenPoint(Screen(960, 620)));   // inside when turned only
    EXPECT_FALSE(rt->ContainsScreenPoint(Screen(1040, 540)));  // inside when upright only
    // A child turns with its parent.
    RectTransform* child = Element("c", go, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10})->GetComponent<RectTransform>();
    // The right-hand anchor is 100 from the pivot; turned, it points up to canvas (960, 640),
    // which is screen y 440, so the 10 x 10 child starts at (955, 435).
    ExpectRect(child->screenRect(), {955, 435, 10, 10}, "child of turned");
}

TEST(CanvasScalerTest, BlendsWidthAndHeightRatiosInLogSpace) {
    CanvasScaler scaler;
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    scaler.followOrientation = false;
    scaler.minimumScale = 0.0f;
    scaler.referenceResolution = {1920, 1080};
    struct Case {
        float match;
        Vector2 screen;
        float scale;
    };
    const Case cases[] = {{0.0f, {960, 1080}, 0.5f}, {1.0f, {960, 1080}, 1.0f}, {0.5f, {960, 1080}, 0.70711f},
                          {0.5f, {3840, 2160}, 2.0f}};
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-4f) << c.match;
    }
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({100, 100}), 1.5f);
}

// Expand keeps the whole reference screen visible at every shape, turns it on portrait
// screens, and never scales below the floor per point of a dense display.
TEST(CanvasScalerTest, ExpandFitsTheReferenceAtEveryShapeAndDensity) {
    CanvasScaler scaler;
    scaler.referenceResolution = {1920, 1080};
    struct Case {
        Vector2 screen;  // pixels
        float density;   // pixels per point
        float scale;     // pixels per canvas unit
    };
    const Case cases[] = {
        {{1920, 1080}, 1.0f, 1.0f},       {{1280, 400}, 1.0f, 0.37037f},  // short and wide: the height decides
        {{3840, 2160}, 1.0f, 2.0f},       {{3840, 2160}, 2.0f, 2.0f},     // 4K: twice the reference
        {{360, 640}, 1.0f, 0.33333f},     {{1080, 1920}, 3.0f, 1.0f},     // portrait: turned reference
        {{640, 360}, 1.0f, 0.33333f},     {{640, 360}, 2.0f, 0.66667f},   // small on a dense display: the floor
        {{300, 200}, 1.0f, 0.33333f},                                     // below the floor
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(scaler.ScaleFor(c.screen, c.density), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " @" << c.density;
        const Vector2 canvas = c.screen / scaler.ScaleFor(c.screen, c.density);
        if (c.scale > scaler.minimumScale * c.density + 1e-4f) {
            const Vector2 reference = scaler.ReferenceFor(c.screen);
            EXPECT_GE(canvas.x, reference.x - 0.5f);
            EXPECT_GE(canvas.y, reference.y - 0.5f);
        }
    }
    scaler.followOrientation = false;
    EXPECT_NEAR(scaler.ScaleFor({360, 640}), 1.0f / 3.0f, 1e-4f);  // held up by the floor only
    scaler.minimumScale = 0.0f;
    EXPECT_NEAR(scaler.ScaleFor({360, 640}), 0.1875f, 1e-4f);
}
