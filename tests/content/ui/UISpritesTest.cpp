#include <gtest/gtest.h>

#include "content/ui/UISprites.h"
#include "engine/render/Texture2D.h"

using namespace content::ui;
using engine::Color;

// The interface's pictures are kept for the whole program; a kept one must be handed out
// only for exactly the values it was drawn from.

namespace {
const Color kFill(0.2f, 0.5f, 0.9f, 1.0f);
const Color kEdge(0.05f, 0.04f, 0.1f, 1.0f);
const Color kIcon(1.0f, 1.0f, 1.0f, 1.0f);
}  // namespace

TEST(UISprites, ARoundedRectIsDrawnAgainForAnotherSizeOrColour) {
    const auto first = RoundedRect(120, 60, 20.0f, kFill, kEdge, 5.0f);
    EXPECT_EQ(RoundedRect(120, 60, 20.0f, kFill, kEdge, 5.0f), first);

    const auto wider = RoundedRect(200, 60, 20.0f, kFill, kEdge, 5.0f);
    ASSERT_NE(wider, first);
    EXPECT_EQ(wider->texture->width(), 200);
    EXPECT_EQ(wider->texture->height(), 60);

    const Color red(0.9f, 0.1f, 0.1f, 1.0f);
    const auto recoloured = RoundedRect(120, 60, 20.0f, red, kEdge, 5.0f);
    ASSERT_NE(recoloured, first);
    // The middle is the fill (with its sheen): red now, blue before.
    const Color middle = recoloured->texture->GetPixel(60, 30), before = first->texture->GetPixel(60, 30);
    EXPECT_GT(middle.r, middle.b);
    EXPECT_GT(before.b, before.r);

    const auto thicker = RoundedRect(120, 60, 20.0f, kFill, kEdge, 12.0f);
    ASSERT_NE(thicker, first);
    // 8 pixels in from the left edge is outline on the thick one, fill on the thin one.
    EXPECT_LT(thicker->texture->GetPixel(8, 30).b, 0.3f);
    EXPECT_GT(first->texture->GetPixel(8, 30).b, 0.6f);
}

TEST(UISprites, AnIconButtonIsDrawnAgainForAnotherIconSizeOrColour) {
    const auto pause = IconButton(130, 110, 34.0f, kFill, kEdge, 5.0f, Icon::Pause, kIcon);
    EXPECT_EQ(IconButton(130, 110, 34.0f, kFill, kEdge, 5.0f, Icon::Pause, kIcon), pause);
    EXPECT_EQ(pause->texture->width(), 130);
    EXPECT_EQ(pause->texture->height(), 110);

    const auto bigger = IconButton(250, 250, 34.0f, kFill, kEdge, 5.0f, Icon::Pause, kIcon);
    ASSERT_NE(bigger, pause);
    EXPECT_EQ(bigger->texture->width(), 250);
    EXPECT_EQ(bigger->texture->height(), 250);

    // The middle of the pause sign is the gap between its bars (fill); the left arrow
    // covers it.
    const auto arrow = IconButton(130, 110, 34.0f, kFill, kEdge, 5.0f, Icon::ArrowLeft, kIcon);
    ASSERT_NE(arrow, pause);
    EXPECT_GT(arrow->texture->GetPixel(65, 55).r, 0.9f);
    EXPECT_LT(pause->texture->GetPixel(65, 55).r, 0.5f);

    const Color black(0.0f, 0.0f, 0.0f, 1.0f);
    const auto dark = IconButton(130, 110, 34.0f, kFill, kEdge, 5.0f, Icon::ArrowLeft, black);
    ASSERT_NE(dark, arrow);
    EXPECT_LT(dark->texture->GetPixel(65, 55).r, 0.1f);
}

TEST(UISprites, AGradientIsDrawnAgainForOtherColours) {
    const Color a(1.0f, 0.0f, 0.0f, 1.0f), b(0.0f, 0.0f, 1.0f, 1.0f);
    const auto down = VerticalGradient(a, b);
    EXPECT_EQ(VerticalGradient(a, b), down);
    const auto up = VerticalGradient(b, a);
    ASSERT_NE(up, down);
    // Texture rows run top-down: the top row is the first colour.
    EXPECT_GT(down->texture->GetPixel(0, 0).r, 0.9f);
    EXPECT_GT(up->texture->GetPixel(0, 0).b, 0.9f);
}
