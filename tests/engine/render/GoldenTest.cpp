// Pictures drawn by the OpenGL backend through the offscreen driver: the reference
// scenes compared with tests/golden (regenerate with scripts/update-golden), and
// checks of single pixels that say what the picture must show.
//
// Comparison: a pixel differs when any channel is off by more than kChannelTolerance
// (of 255); a picture matches when at most kAllowedFraction of its pixels differ.

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "GoldenCompare.h"
#include "GoldenScenes.h"
#include "RenderTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"

namespace {

using namespace engine;

using golden::ExpectMatchesReference;

// Tests what the OpenGL backend really draws, in two ways. The first tests pair a reference name
// with a render function from the shared scenes and leave the comparison to
// ExpectMatchesReference. The others use a small offscreen fixture: each builds a camera and
// objects, runs a frame, and reads single pixels of the last frame against colours worked out by
// hand. Points in the world are turned into pixels with the camera's own WorldToScreenPoint, so
// objects must be set up before the frame and pixels read after it.
TEST(GoldenPictures, LitShadowedScene) { ExpectMatchesReference("render_lit_scene", golden::RenderLitScene); }

TEST(GoldenPictures, OrthographicScene) {
    ExpectMatchesReference("render_orthographic_scene", golden::RenderOrthographicScene);
}

TEST(GoldenPictures, SilhouettesBehindAWall) {
    ExpectMatchesReference("render_silhouette_scene", golden::RenderSilhouetteScene);
}

TEST(GoldenPictures, ScreenDrawListPanel) { ExpectMatchesReference("render_screen_panel", golden::RenderScreenPanel); }

TEST(GoldenPictures, UICanvasPanel) { ExpectMatchesReference("ui_canvas_panel", golden::RenderCanvasPanel); }

// An offscreen OpenGL runtime of 160 x 120 pixels for single-pixel checks.
class GlRendering : public ::testing::Test {
protected:
    // Settings are reset before the system is installed and again in TearDown, because they are
    // static state that one test would otherwise pass on to the next.
    void SetUp() override {
        RenderSettings::Reset();
        RenderOptions options;
        options.backend = RenderBackendKind::OpenGL;
        options.window.offscreen = true;
        options.window.width = 160;
        options.window.height = 120;
        // At and some tests read system->lastFrame(), so the system is asked to keep the finished
        // picture.
        options.keepLastFrame = true;
        std::string error;
        system = RenderSystem::Install(runtime, options, error);
        // A null system means no context could be made. The fatal assertion in SetUp keeps the
        // test body from running and using the null pointer.
        ASSERT_NE(system, nullptr) << "cannot create the offscreen OpenGL context: " << error;
    }
    void TearDown() override { RenderSettings::Reset(); }

    // The colour at a screen point of a camera (bottom-left origin) in the last frame.
    Color32 At(const Vector3& screen) const {
        // Screen points count y from the bottom, image rows from the top, so y is flipped: in a
        // 120-row frame, screen y 60 becomes row 120 - 1 - 60 = 59. Fractions are cut off by the
        // casts. Points outside the picture are clamped, so they read the nearest border pixel
        // instead of memory beyond the image.
        const Image& frame = system->lastFrame();
        const int x = static_cast<int>(screen.x);
        const int y = frame.height - 1 - static_cast<int>(screen.y);
        const std::uint8_t* p = frame.Pixel(std::clamp(x, 0, frame.width - 1), std::clamp(y, 0, frame.height - 1));
        return {p[0], p[1], p[2], p[3]};
    }

    Runtime runtime;
    RenderSystem* system = nullptr;
};

// An unlit material, so the expected pixel is simply the material's colour and no light or shadow
// has to be worked out.
std::shared_ptr<Material> Flat(const Color& c) {
    auto m = std::make_shared<Material>("Unlit/Color");
    m->SetColor(c);
    return m;
}

// Compares red, green and blue only; alpha is ignored. The limit is inclusive and per channel, so
// 125 matches 128 with the default tolerance and 124 does not.
bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(GlRendering, PlusXIsDrawnOnTheRight) {
    Camera* camera = rendertest::MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    rendertest::MakeBox(Vector3(3, 0, 10), Flat(Color(1, 0, 0, 1)));
    rendertest::MakeBox(Vector3(-3, 0, 10), Flat(Color(0, 1, 0, 1)));
    runtime.Frame();
    const Vector3 red = camera->WorldToScreenPoint(Vector3(3, 0, 10));
    // 80 is the middle of the 160-pixel width. This catches a mirrored projection in
    // WorldToScreenPoint; the pixel checks below then catch a picture that is mirrored against it,
    // since red and green would swap places.
    ASSERT_GT(red.x, 80.0f);
    EXPECT_TRUE(Near(At(red), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(camera->WorldToScreenPoint(Vector3(-3, 0, 10))), Color32{0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(Vector3(80, 60, 0)), Color32{0, 0, 0, 255}));
}

// Flat colours make the blend exact: red at half opacity over the blue wall is (128, 0, 128).
TEST_F(GlRendering, SilhouettesShowOnlyWhereTheWorldHidesTheirRenderer) {
    Camera* camera = rendertest::MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    // The silhouette colour is set on every box, with or without the setting, so the flag alone
    // decides whether a silhouette may appear.
    const auto box = [](const Vector3& at, const Vector3& size, const Color& color, bool silhouette) {
        MeshRenderer* r = rendertest::MakeBox(at, Flat(color));
        r->transform()->SetLocalScale(size);
        r->SetSilhouetteWhenHidden(silhouette);
        r->SetSilhouetteColor(Color(1, 0, 0, 0.5f));
        return r;
    };
    box(Vector3(0, -2, 10), Vector3(40, 6, 0.2f), Color(0, 0, 1, 1), false);              // the wall, top at y = 1
    box(Vector3(-6, 0, 20), Vector3(2), Color(0, 1, 0, 1), true);                        // hidden, shown
    // Seen from the origin, the line to the sample point (-6.6, 0.6, 20) passes through both this
    // box and the one before it. Blending once gives (128, 0, 128); blending a second time would
    // give about (191, 0, 64) and fail the check.
    box(Vector3(-6.6f, 0.6f, 22), Vector3(2), Color(0, 1, 0, 1), true);                  // overlaps it, further
    box(Vector3(6, 0, 20), Vector3(2), Color(0, 1, 0, 1), false);                        // hidden, not shown
    box(Vector3(0, 0, 5), Vector3(1), Color(1, 1, 0, 1), true);                          // in front of the wall
    box(Vector3(3, 5, 20), Vector3(2), Color(1, 1, 1, 1), true);                         // above the wall, in plain view
    // Hidden by another renderer that has the setting itself, not by the world, so no silhouette
    // may be painted over the white box.
    box(Vector3(3.6f, 5.6f, 24), Vector3(2), Color(0, 1, 1, 1), true);                   // behind that one only
    // The centre of its front face, (-8, 7, 19), lies on the same line of sight as (-4, 3.5, 9.5),
    // the centre of the front face of the next box. The sample there must show that box's plain
    // magenta.
    box(Vector3(-8, 7, 20), Vector3(2), Color(0, 1, 0, 1), true);                        // up left, behind...
    box(Vector3(-4, 3.5f, 10), Vector3(1), Color(1, 0, 1, 1), false)->SetKeepsSilhouettesOff(true);  // ...a piece of it
    runtime.Frame();
    const auto at = [&](const Vector3& world) { return At(camera->WorldToScreenPoint(world)); };
    const Color32 shown{128, 0, 128, 255};
    // Sample points lie on front faces, which are half a size nearer than the centre: 20 - 1 = 19
    // for the boxes of size 2, 5 - 0.5 = 4.5 for the yellow one, 10 - 0.1 = 9.9 for the wall. For
    // hidden boxes the point projects onto the wall pixel that covers them.
    const struct {
        const char* what;
        Vector3 world;
        Color32 expected;
    } cases[] = {
        {"hidden box with the setting", Vector3(-6, 0, 19), shown},
        {"two hidden parts overlapping blend once", Vector3(-6.6f, 0.6f, 20), shown},
        {"hidden box without the setting", Vector3(6, 0, 19), Color32{0, 0, 255, 255}},
        {"box in front of the wall", Vector3(0, 0, 4.5f), Color32{255, 255, 0, 255}},
        {"plain view above the wall", Vector3(3, 5, 19), Color32{255, 255, 255, 255}},
        {"a part behind a part of its kind", Vector3(3.3f, 5.0f, 19), Color32{255, 255, 255, 255}},
        {"a piece that keeps silhouettes off, in front", Vector3(-4, 3.5f, 9.5f), Color32{255, 0, 255, 255}},
        {"the sky beside it", Vector3(0, 8, 20), Color32{0, 0, 0, 255}},
        {"the bare wall", Vector3(-2, -1, 9.9f), Color32{0, 0, 255, 255}},
    };
    // Non-fatal checks, so one wrong case still lets the others run and report the colour they
    // got.
    for (const auto& c : cases) {
        const Color32 got = at(c.world);
        EXPECT_TRUE(Near(got, c.expected)) << c.what << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
}

// An image effect that copies the camera's picture through the grey material. The material is a
// member, made once and used again for each frame's Blit.
class GrayEffect : public Behaviour {
public:
    GrayEffect() : _material(Shader::Find("Hidden/Grayscale")) { _material.SetFloat("_Blend", 1.0f); }
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        Graphics::Blit(source, destination, &_material);
    }

private:
    Material _material;
};

TEST_F(GlRendering, ImageEffectsTurnTheCameraPictureGrey) {
    Camera* camera = rendertest::MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    camera->SetBackgroundColor(Color(0, 0, 1, 1));
    rendertest::MakeBox(Vector3(0, 0, 3), Flat(Color(1, 0, 0, 1)));
    // The effect has to sit on the camera's own object to receive its picture. It gets the
    // background as well as the box, which is why a corner pixel is checked too.
    camera->gameObject()->AddComponent<GrayEffect>();
    runtime.Frame();
    // Red turns into its luminance: 0.299 * 255.
    EXPECT_TRUE(Near(At(Vector3(80, 60, 0)), Color32{76, 76, 76, 255})) << int(At(Vector3(80, 60, 0)).r);
    EXPECT_TRUE(Near(At(Vector3(2, 2, 0)), Color32{29, 29, 29, 255}));  // blue: 0.114 * 255
}

TEST_F(GlRendering, ACameraWithATargetTextureDrawsThere) {
    auto target = std::make_shared<RenderTexture>(32, 16);
    Camera* camera = rendertest::MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    camera->SetTargetTexture(target);
    // Green background and magenta box share no channel, so one channel is enough to tell them
    // apart in the raw pixels below.
    camera->SetBackgroundColor(Color(0, 1, 0, 1));
    rendertest::MakeBox(Vector3(0, 0, 3), Flat(Color(1, 0, 1, 1)));
    runtime.Frame();
    const Image pixels = target->ReadPixels();
    ASSERT_EQ(pixels.width, 32);
    ASSERT_EQ(pixels.height, 16);
    EXPECT_EQ(pixels.Pixel(0, 0)[1], 255);   // background in the corner
    EXPECT_EQ(pixels.Pixel(16, 8)[0], 255);  // the box in the middle
    EXPECT_EQ(pixels.Pixel(16, 8)[1], 0);
    // The only camera draws into the texture, so nothing of its green or magenta may reach the
    // screen.
    EXPECT_TRUE(Near(At(Vector3(80, 60, 0)), Color32{0, 0, 0, 255}));  // the screen stays black
}

TEST_F(GlRendering, AReplacementShaderDrawsWithTheMaterialsValues) {
    Camera* camera = rendertest::MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->SetIntensity(0.3f);
    auto lit = std::make_shared<Material>("Standard");
    lit->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    rendertest::MakeBox(Vector3(0, 0, 3), lit);
    runtime.Frame();
    // At returns the colour by value, so this one survives the second frame, which replaces the
    // last picture.
    const Color32 shaded = At(Vector3(80, 60, 0));
    camera->SetReplacementShader(Shader::Find("Unlit/Color"), "");
    runtime.Frame();
    EXPECT_TRUE(Near(At(Vector3(80, 60, 0)), Color32{255, 128, 0, 255}));
    // Guards the test itself: if the dimly lit Standard shader had already given the flat colour,
    // the check above would prove nothing about the replacement.
    EXPECT_FALSE(Near(shaded, Color32{255, 128, 0, 255}));
}

TEST_F(GlRendering, ChangedMeshesAndTexturesAreUploadedAgain) {
    Camera* camera = rendertest::MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    // A dynamic quad, rewritten between frames like a skid-mark strip.
    GameObject* strip = GameObject::Create("Strip");
    auto mesh = std::make_shared<Mesh>("strip");
    mesh->MarkDynamic();
    // Rewrites the whole quad around x. It is two units wide, so at -2 it covers -3 to -1 and at 2
    // it covers 1 to 3; the two places never overlap and each sample point sees one of them. The
    // triangles run clockwise as this camera sees them.
    const auto place = [&](float x) {
        mesh->SetVertices({Vector3(x - 1, -1, 5), Vector3(x + 1, -1, 5), Vector3(x + 1, 1, 5), Vector3(x - 1, 1, 5)});
        mesh->SetUV({Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)});
        mesh->SetTrianglesAll({0, 2, 1, 0, 3, 2});
    };
    place(-2.0f);
    strip->AddComponent<MeshFilter>(mesh);
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->Fill({255, 0, 0, 255});
    texture->Apply();
    auto material = std::make_shared<Material>("Unlit/Texture");
    material->SetMainTexture(texture);
    strip->AddComponent<MeshRenderer>(material);
    runtime.Frame();
    const Vector3 left = camera->WorldToScreenPoint(Vector3(-2, 0, 5));
    const Vector3 right = camera->WorldToScreenPoint(Vector3(2, 0, 5));
    EXPECT_TRUE(Near(At(left), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(right), Color32{0, 0, 0, 255}));
    // The mesh change shows in the next frame by itself, while new texture pixels wait for Apply.
    // Changing both at once and drawing before Apply shows that the two uploads do not depend on
    // each other.
    place(2.0f);
    texture->Fill({0, 0, 255, 255});
    runtime.Frame();  // not applied yet: the old pixels are drawn at the new place
    EXPECT_TRUE(Near(At(right), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(left), Color32{0, 0, 0, 255}));
    texture->Apply();
    runtime.Frame();
    EXPECT_TRUE(Near(At(right), Color32{0, 0, 255, 255}));
}

TEST_F(GlRendering, ScreenListDrawsOverTheCamerasTopLeftFirst) {
    Camera* camera = rendertest::MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    // Filled before the frame that should show it. The rectangle covers rows 0 to 9 from the top;
    // drawn upside down it would cover rows 110 to 119, and the check at row 115 would find it.
    system->screenDrawList().AddRect({0, 0, 20, 10}, Color(1, 1, 0, 1));
    runtime.Frame();
    // Read straight from the image instead of through At, because the list and the image both
    // count rows from the top.
    const Image& frame = system->lastFrame();
    EXPECT_EQ(frame.Pixel(5, 5)[0], 255);     // top-left of the image
    EXPECT_EQ(frame.Pixel(5, 5)[2], 0);
    EXPECT_EQ(frame.Pixel(5, 115)[0], 0);     // bottom-left stays black
    EXPECT_NE(system->rendererName().find("|"), std::string::npos);
}

}  // namespace
