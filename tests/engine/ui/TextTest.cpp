/*
 * Checks rich text parsing, link hit testing, wrapping and alignment, the quads a text produces,
 * and that quads kept from an earlier frame do not go stale. Markup goes in through SetText; the
 * tests then read links and their rectangles from the text, or call ui.BuildQuads and inspect
 * ui.quads(). That list holds the last build, so a changed setting needs a new build before the
 * quads are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

class TextFixture : public UIFixture {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test here runs without a
    // font.
    void SetUp() override { ASSERT_NE(Font::Default(), nullptr) << "fonts-dejavu-core is needed"; }
    Text* MakeText(const std::string& content, Vector2 position, Vector2 size) {
        Text* text = Element("text", nullptr, {0, 0}, {0, 0}, {0, 0}, position, size)->AddComponent<Text>();
        text->fontSize = 40.0f;
        text->SetText(content);
        return text;
    }
    static Vector2 CentreOnScreen(const Rect& r) { return Screen(r.center().x, r.center().y); }
};

}  // namespace

TEST(RichTextParse, ReadsLinksColoursAndBreaksAndLeavesOtherTagsAsWritten) {
    struct Case {
        std::string markup;
        std::string shown;
        std::size_t links;
    };
    const Case cases[] = {
        {"Read <link=\"https://a.example\">the terms</link> now", "Read the terms now", 1},
        {"<link=plain>x</link><link=\"y\">y</link>", "xy", 2},
        {"<b>bold</b> <color=#FF0000>red</color>", "bold red", 0},
        {"one<br>two", "one\ntwo", 0},
        {"a < b and <unknown> stays", "a < b and <unknown> stays", 0},
        {"caf\xC3\xA9", "caf\xC3\xA9", 0},
    };
    for (const Case& c : cases) {
        const RichText parsed = RichText::Parse(c.markup);
        // characters holds whole code points, so it is encoded back to UTF-8 before the
        // comparison; the two bytes C3 A9 are one character in it.
        EXPECT_EQ(RichText::EncodeUtf8(parsed.characters), c.shown) << c.markup;
        EXPECT_EQ(parsed.links.size(), c.links) << c.markup;
    }
    const RichText link = RichText::Parse("Read <link=\"https://a.example\">the terms</link> now");
    EXPECT_EQ(link.links[0].id, "https://a.example");
    // begin and end index the text without tags, end excluded: "Read" and its space take 0 to 4,
    // so the nine characters of "the terms" run from 5 up to 14.
    EXPECT_EQ(link.characters.substr(link.links[0].begin, link.links[0].end - link.links[0].begin), U"the terms");
    const RichText red = RichText::Parse("<color=#FF000080>r</color>g");
    // colors runs parallel to characters: r has an entry with alpha 0x80, 128 / 255 = 0.502, and
    // g, after the closing tag, has none.
    ASSERT_TRUE(red.colors[0].has_value());
    EXPECT_NEAR(red.colors[0]->a, 0.502f, 1e-3f);
    EXPECT_FALSE(red.colors[1].has_value());
    EXPECT_EQ(RichText::Parse("<b>x</b>", false).characters, U"<b>x</b>");
}

TEST_F(TextFixture, LinkRectanglesAreHitByScreenPointsAndFollowTheElement) {
    Text* text = MakeText("Read our <link=\"https://privacy.example\">privacy policy</link> and "
                          "<link=\"https://terms.example\">terms</link>.",
                          {100, 100}, {1600, 200});
    ASSERT_EQ(text->linkCount(), 2);
    EXPECT_EQ(text->GetLinkID(0), "https://privacy.example");
    EXPECT_EQ(text->GetLinkText(1), "terms");
    EXPECT_EQ(text->GetLinkID(5), "");
    const Rect privacy = text->GetLinkRects(0).at(0);
    const Rect terms = text->GetLinkRects(1).at(0);
    EXPECT_LT(privacy.max().x, terms.min().x);

    EXPECT_EQ(text->FindIntersectingLink(CentreOnScreen(privacy)), 0);
    EXPECT_EQ(text->FindIntersectingLink(CentreOnScreen(terms)), 1);
    EXPECT_EQ(text->FindIntersectingLink(Screen(privacy.min().x - 30.0f, privacy.center().y)), -1);  // "our"
    EXPECT_EQ(text->FindIntersectingLink(Screen(terms.center().x, terms.max().y + 20.0f)), -1);       // above

    // Moved and shown on a smaller screen, the links are still where they are drawn.
    text->GetComponent<RectTransform>()->anchoredPosition = {300, 500};
    ui.SetScreenSize({1280, 720});
    // Resolved after the move and the resize, because the frame carries the placement and the
    // two-thirds scale that ToScreen applies; one taken earlier would give the old spot.
    const ElementFrame frame = UILayout::Resolve(*text->gameObject());
    const Rect moved = text->GetLinkRects(1).at(0);
    EXPECT_EQ(text->FindIntersectingLink(frame.ToScreen(moved.center())), 1);
    EXPECT_EQ(text->FindIntersectingLink(CentreOnScreen(terms)), -1);
}

TEST_F(TextFixture, AWrappedLinkHasARectanglePerLineAndEachIsHit) {
    Text* text = MakeText("Go <link=\"long\">here and there and everywhere</link>", {0, 0}, {300, 400});
    const auto rects = text->GetLinkRects(0);
    // Fatal, because rects[1] is read next. The 300 unit width at font size 40 forces the link
    // over more than one line.
    ASSERT_GE(rects.size(), 2u);
    EXPECT_GT(rects[0].y, rects[1].y);  // the second line is lower
    for (const Rect& r : rects) EXPECT_EQ(text->FindIntersectingLink(CentreOnScreen(r)), 0);
}

TEST_F(TextFixture, WordWrappingKeepsLinesInsideTheRectAndAlignmentPlacesThem) {
    Text* text = MakeText("the quick brown fox jumps over the lazy dog", {100, 100}, {300, 600});
    ui.BuildQuads();
    EXPECT_GT(text->lineCount(), 1);
    ASSERT_FALSE(ui.quads().empty());
    for (const ScreenQuad& q : ui.quads()) {
        // The rectangle spans x from 100 to 400; corners 0 and 2 are a quad's top-left and
        // bottom-right, and 2 pixels of slack allow for glyphs that overhang.
        EXPECT_GE(q.corners[0].x, 100.0f - 2.0f);
        EXPECT_LE(q.corners[2].x, 400.0f + 2.0f);
        EXPECT_LE(q.corners[0].y, q.corners[2].y);  // upright
    }
    // One line, centred and in the middle: equal margins both ways.
    text->SetText("centre");
    text->horizontalAlignment = HorizontalAlignment::Center;
    text->verticalAlignment = VerticalAlignment::Middle;
    ui.BuildQuads();
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const ScreenQuad& q : ui.quads()) {
        left = std::min(left, q.corners[0].x);
        right = std::max(right, q.corners[2].x);
        top = std::min(top, q.corners[0].y);
        bottom = std::max(bottom, q.corners[2].y);
    }
    EXPECT_NEAR((left - 100.0f) - (400.0f - right), 0.0f, 4.0f);
    // Canvas y runs from 100 to 700 here, so flipped on a 1080 screen the top edge is 380 and the
    // bottom 980.
    const float screenTop = 1080.0f - 700.0f, screenBottom = 1080.0f - 100.0f;
    EXPECT_NEAR((top - screenTop) - (screenBottom - bottom), 0.0f, 24.0f);  // glyph boxes are not the line box
    EXPECT_EQ(text->lineCount(), 1);
}

TEST_F(TextFixture, GlyphsComeFromTheFontAtlasAndHiddenTextDrawsNothing) {
    Text* text = MakeText("Hi", {0, 0}, {400, 100});
    text->SetFaceColor({1, 0.5f, 0, 1});
    ui.BuildQuads();
    ASSERT_EQ(ui.quads().size(), 2u);
    const ScreenQuad& h = ui.quads()[0];
    ASSERT_NE(h.texture, nullptr);
    EXPECT_EQ(h.color, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(text->faceColor(), text->color());
    // The atlas holds coverage under the quad's texture coordinates.
    const Texture2D& atlas = *h.texture;
    const Vector2 uv = (h.uvs[0] + h.uvs[2]) * 0.5f;
    int covered = 0;
    // Seven pixels across the middle of the glyph are sampled, as the exact centre might just miss
    // a stroke. Texture v counts from the bottom and pixel rows from the top, hence 1 - uv.y.
    for (int dx = -3; dx <= 3; ++dx) {
        const int x = static_cast<int>(uv.x * atlas.width()) + dx;
        const int y = static_cast<int>((1.0f - uv.y) * atlas.height());
        covered += atlas.GetPixel32(x, y).a > 128 ? 1 : 0;
    }
    EXPECT_GT(covered, 0);

    text->outlineWidth = 2.0f;
    text->shadow = true;
    ui.BuildQuads();
    // Each of the two glyphs gives one shadow, eight outline copies and one face: 2 x 10 = 20
    // quads.
    EXPECT_EQ(ui.quads().size(), 2u * (1 + 8 + 1));
    EXPECT_EQ(ui.quads().back().color, Color(1, 0.5f, 0, 1));  // the face is drawn last, on top

    text->SetEnabled(false);
    ui.BuildQuads();
    EXPECT_TRUE(ui.quads().empty());
}

namespace {

// Compares in order and with no tolerance of its own: a kept quad has to match a rebuilt one
// exactly. The size check comes first, so b[i] stays in range.
bool SameQuads(const std::vector<ScreenQuad>& a, const std::vector<ScreenQuad>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].corners != b[i].corners || a[i].uvs != b[i].uvs || a[i].color != b[i].color ||
            a[i].texture != b[i].texture || a[i].clip != b[i].clip || a[i].sortOrder != b[i].sortOrder) {
            return false;
        }
    }
    return true;
}

class KeptTextQuads : public TextFixture {
protected:
    // The quads of a text made afresh with `kept`'s settings in its place (nothing kept).
    std::vector<ScreenQuad> Fresh(const Text& kept) {
        // A sibling under the same parent gets the same parent placement and scale. A setting not
        // copied here, such as alignment or the text's own rotation, must stay at its default in
        // the kept text, or the comparison fails for the wrong reason.
        const auto* from = kept.GetComponent<RectTransform>();
        GameObject* go = Element("fresh", kept.transform()->parent()->gameObject(), from->anchorMin, from->anchorMax,
                                 from->pivot, from->anchoredPosition, from->sizeDelta);
        Text* fresh = go->AddComponent<Text>();
        fresh->fontSize = kept.fontSize;
        fresh->SetText(kept.text());
        fresh->SetColor(kept.color());
        fresh->SetTint(kept.tint());
        fresh->outlineWidth = kept.outlineWidth;
        fresh->outlineColor = kept.outlineColor;
        fresh->shadow = kept.shadow;
        fresh->shadowOffset = kept.shadowOffset;
        fresh->shadowColor = kept.shadowColor;
        ui.BuildQuads();
        // Copied before the object is switched off, which keeps it out of later builds.
        std::vector<ScreenQuad> quads = ui.quads();
        go->SetActive(false);
        return quads;
    }
    // The kept text drawn alone, then checked against a fresh one.
    void Check(Text& kept, const char* after) {
        ui.BuildQuads();
        const std::vector<ScreenQuad> drawn = ui.quads();
        // Two empty lists would compare equal, so an empty draw is stopped here; the failed ASSERT
        // leaves Check but not the test.
        ASSERT_FALSE(drawn.empty()) << after;
        // The kept text is off while Fresh builds, or its quads would be mixed with the new ones.
        kept.SetEnabled(false);
        const std::vector<ScreenQuad> want = Fresh(kept);
        kept.SetEnabled(true);
        EXPECT_TRUE(SameQuads(drawn, want)) << "after " << after;
    }
};

}  // namespace

// A text keeps last frame's quads while nothing they come from changes: every change
// must show at once, as a text made afresh would draw it.
TEST_F(KeptTextQuads, EveryChangeShowsInTheNextFrame) {
    GameObject* holder = Element("holder", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text* text = Element("text", holder, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 200})->AddComponent<Text>();
    text->fontSize = 40.0f;
    text->SetText("Score 10");
    Check(*text, "the first frame");
    Check(*text, "a frame without changes");
    text->SetText("Score 20");
    Check(*text, "a new text");
    text->GetComponent<RectTransform>()->anchoredPosition = {300, 50};
    Check(*text, "moving the text");
    // Changes add up, so the checks run with the earlier settings still in force. The parent's
    // move and scale must reach the text though its own fields are untouched.
    holder->GetComponent<RectTransform>()->anchoredPosition = {-40, 30};
    Check(*text, "moving its parent");
    holder->transform()->SetLocalScale({1.5f, 1.5f, 1.0f});
    Check(*text, "scaling its parent");
    text->SetColor({1.0f, 0.2f, 0.2f, 0.8f});
    Check(*text, "a new colour");
    text->SetTint({0.5f, 0.5f, 1.0f, 1.0f});
    Check(*text, "a new tint");
    text->outlineWidth = 3.0f;
    Check(*text, "an outline");
    text->outlineColor = {0.0f, 0.0f, 1.0f, 1.0f};
    Check(*text, "a new outline colour");
    text->shadow = true;
    Check(*text, "a shadow");
    text->shadowOffset = {4.0f, -6.0f};
    Check(*text, "a new shadow offset");
    text->fontSize = 60.0f;
    Check(*text, "a bigger font");
    holder->AddComponent<CanvasGroup>()->alpha = 0.5f;
    ui.BuildQuads();
    ASSERT_FALSE(ui.quads().empty());
    // The face is drawn last, so back() has the text's own alpha 0.8 times the tint's 1 and the
    // group's 0.5, which is 0.4.
    EXPECT_FLOAT_EQ(ui.quads().back().color.a, 0.8f * 0.5f);  // the group's alpha reaches the kept quads
}
