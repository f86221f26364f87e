// CPU textures, images and PNG files.

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/PngFile.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;

TEST(Texture2DPixels, RowsRunFromTheTopAndApplyBumpsTheVersion) {
    Texture2D t(3, 2);
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    t.SetPixel32(2, 0, {10, 20, 30, 40});  // top-right
    // Each pixel is four bytes and each row three pixels, so (2, 0) starts at byte 8 and index 9
    // is its green value.
    EXPECT_EQ(t.rawData()[(0 * 3 + 2) * 4 + 1], 20);
    EXPECT_EQ(t.GetPixel32(2, 0), (Color32{10, 20, 30, 40}));
    t.SetPixel32(5, 5, {1, 1, 1, 1});  // outside: ignored
    EXPECT_EQ(t.GetPixel32(5, 5), (Color32{0, 0, 0, 0}));
    const auto before = t.version();
    t.Apply();
    EXPECT_GT(t.version(), before);
    // A 3 x 2 texture takes exactly 6 colours, so a list of 5 is refused with false.
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(5)));
    EXPECT_TRUE(t.SetPixels32(std::vector<Color32>(6, Color32{1, 2, 3, 4})));
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{1, 2, 3, 4}));
    // Channels are clamped, then rounded: 2.0 becomes 255, and 0.5 gives 127.5, which is stored as
    // 128.
    EXPECT_EQ(Color32::FromColor(Color(1.0f, 0.5f, 0.0f, 2.0f)), (Color32{255, 128, 0, 255}));
}

TEST(Texture2DPixels, PixelRectangleFromTheTopMapsToUvFromTheBottom) {
    Texture2D atlas(100, 50);
    Vector2 lo, hi;
    // Rows count down while v counts up. The cell's top edge, row 0, becomes 1 - 0/50 = 1.0 and
    // its bottom edge, row 10, becomes 1 - 10/50 = 0.8, so lo is the lower-left corner.
    atlas.PixelRectToUv(10, 0, 20, 10, lo, hi);  // a cell in the top row
    EXPECT_FLOAT_EQ(lo.x, 0.1f);
    EXPECT_FLOAT_EQ(hi.x, 0.3f);
    EXPECT_FLOAT_EQ(hi.y, 1.0f);
    EXPECT_FLOAT_EQ(lo.y, 0.8f);
}

TEST(PngFiles, RoundTripKeepsEveryPixelAndReportsErrors) {
    testsupport::TempFolder scratch("stuntcar-render-png");
    const std::filesystem::path dir = scratch.Path();
    Image image;
    image.width = 5;
    image.height = 3;
    // No two pixels are alike and each channel follows its own formula, so swapped rows or
    // channels would show. Pixel 0 has alpha 0 but green 255, which also catches colour lost under
    // full transparency.
    for (int i = 0; i < 15; ++i) {
        image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(255 - i),
                                             static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 10)});
    }
    std::string error;
    const std::string path = (dir / "round.png").string();
    ASSERT_TRUE(PngFile::Write(path, image, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    Image back;
    ASSERT_TRUE(PngFile::Read(path, back, error)) << error;
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, image.rgba);

    auto texture = Texture2D::LoadPng(path, error);
    ASSERT_TRUE(texture);
    // Pixel 1 of the top row: 1 * 17, 255 - 1, 1 and 1 * 10.
    EXPECT_EQ(texture->GetPixel32(1, 0), (Color32{17, 254, 1, 10}));

    // Cleared so that the file name found below can only come from this failed read.
    error.clear();
    EXPECT_FALSE(PngFile::Read((dir / "missing.png").string(), back, error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    std::FILE* junk = std::fopen((dir / "junk.png").string().c_str(), "wb");
    std::fputs("not a picture", junk);
    std::fclose(junk);
    EXPECT_FALSE(PngFile::Read((dir / "junk.png").string(), back, error));
    Image wrong;
    wrong.width = 2;
    wrong.height = 2;  // no pixels
    EXPECT_FALSE(PngFile::Write((dir / "wrong.png").string(), wrong, error));
    // Missing parent folders make the write fail; they are not created for it.
    EXPECT_FALSE(PngFile::Write((dir / "no" / "such" / "dir.png").string(), image, error));
}

}  // namespace
