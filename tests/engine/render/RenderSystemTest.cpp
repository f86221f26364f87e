// The render system's frame with the null backend: effect chains, visibility, draw
// lists, the screen list, captures and recording, temporary textures.

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "RenderTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/render/CameraPassBuilder.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/CrashReport.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;
using rendertest::MakeBox;
using rendertest::MakeCamera;
using rendertest::NullRenderTest;

// Checks the decisions the render system takes for a frame, which can be observed without any
// drawn pixels: which effects run and on which textures, what is visible, what a camera pass
// contains, what is queued for the screen and which files are written. Tests set up objects, run
// frames or build a pass directly from a camera, then inspect flags, stats, lists or the disk. For
// effect chains each test owns a log that its recording effects fill through a pointer; one index
// in its vectors stands for one call, in calling order.
struct EffectLog {
    std::vector<std::string> calls;
    std::vector<const RenderTexture*> sources, destinations;
    std::vector<std::uint64_t> sourceWrites;
};

// Notes each call before acting on its mode, so that a call that throws or writes nothing is
// logged as well.
class RecordingEffect : public Behaviour {
public:
    // Write copies source to destination, Skip returns with the destination untouched, Throw fails
    // after the call has been logged.
    enum class Mode { Write, Skip, Throw };
    RecordingEffect(std::string name, EffectLog* log, Mode mode) : _name(std::move(name)), _log(log), _mode(mode) {}
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        _log->calls.push_back(_name);
        _log->sources.push_back(&source);
        _log->destinations.push_back(&destination);
        // The count is taken at the time of the call, since later effects or frames may write to
        // the same texture.
        _log->sourceWrites.push_back(source.writeCount());
        if (_mode == Mode::Throw) throw std::runtime_error("effect failed");
        if (_mode == Mode::Write) Graphics::Blit(source, destination);
    }

private:
    std::string _name;
    // Not owned. The log is a local of the test while the effect lives on an object of the
    // runtime, so no frame may run once the test body has ended.
    EffectLog* _log;
    Mode _mode;
};

using RenderImageEffects = NullRenderTest;

TEST_F(RenderImageEffects, ChainInComponentOrderPassingOverThoseThatWriteNothing) {
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    EffectLog log;
    GameObject* go = camera->gameObject();
    go->AddComponent<RecordingEffect>("A", &log, RecordingEffect::Mode::Write);
    go->AddComponent<RecordingEffect>("B", &log, RecordingEffect::Mode::Skip);
    go->AddComponent<RecordingEffect>("C", &log, RecordingEffect::Mode::Write);
    // Disabled, so it must be missing from the calls altogether, unlike B, which is called but
    // writes nothing.
    go->AddComponent<RecordingEffect>("D", &log, RecordingEffect::Mode::Write)->SetEnabled(false);
    runtime.Frame();
    // Fatal, because the checks below index the log's vectors and need all three calls to be
    // there.
    ASSERT_EQ(log.calls, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_GT(log.sourceWrites[0], 0u);                  // A gets the camera's picture
    EXPECT_EQ(log.sources[1], log.destinations[0]);      // B gets what A wrote
    EXPECT_EQ(log.sources[2], log.destinations[0]);      // B wrote nothing: C gets A's too
    // An effect must never write to the texture it is reading.
    EXPECT_NE(log.destinations[2], log.sources[2]);
    EXPECT_EQ(log.sources[0]->width(), rendertest::kScreenWidth);
}

TEST_F(RenderImageEffects, AFailingEffectIsReportedAndTheChainGoesOn) {
    // The failure is expected, so its messages are kept out of the test output. The setting is
    // static and is switched back after the frames.
    services::Log::SetQuiet(true);
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    EffectLog log;
    camera->gameObject()->AddComponent<RecordingEffect>("A", &log, RecordingEffect::Mode::Throw);
    camera->gameObject()->AddComponent<RecordingEffect>("B", &log, RecordingEffect::Mode::Write);
    // Reports are kept across tests; clearing them makes the count below cover these two frames
    // alone.
    services::CrashReport::ClearForTests();
    runtime.Frame();
    runtime.Frame();
    services::Log::SetQuiet(false);
    // The second frame calls A again: a failing effect is neither disabled nor dropped, and B
    // still runs after it each time.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A", "B", "A", "B"}));
    EXPECT_EQ(log.sources[1], log.sources[0]);  // A's failure left the picture as it was
    const auto entries = services::CrashReport::Entries();
    const auto reported = std::count_if(entries.begin(), entries.end(), [](const auto& e) {
        return e.isException && e.where.find("OnRenderImage") != std::string::npos;
    });
    // One report per failing call: two frames give two entries, not one merged entry.
    EXPECT_EQ(reported, 2);
}

TEST_F(RenderImageEffects, OnlyStartedBehavioursOnTheCameraObjectTakePart) {
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    EffectLog log;
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    // Enabled and able to write, but on an object without the camera, so it stays out of the
    // chain.
    elsewhere->AddComponent<RecordingEffect>("Elsewhere", &log, RecordingEffect::Mode::Write);
    camera->gameObject()->AddComponent<RecordingEffect>("OnCamera", &log, RecordingEffect::Mode::Write);
    runtime.Frame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"OnCamera"}));
    camera->SetEnabled(false);
    runtime.Frame();
    EXPECT_EQ(log.calls.size(), 1u);  // a disabled camera draws nothing
}

using FrameVisibility = NullRenderTest;

// Visibility is worked out anew in each frame: the mark must go when the object is switched off or
// the camera is disabled, and come back when the object is active again.
TEST_F(FrameVisibility, RenderersSeenByACameraAreMarkedVisible) {
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    MeshRenderer* ahead = MakeBox(Vector3(0, 0, 10));
    MeshRenderer* behind = MakeBox(Vector3(0, 0, -10));
    MeshRenderer* hidden = MakeBox(Vector3(1, 0, 10));
    hidden->gameObject()->SetLayer(5);
    // Clears bit 5 only, so every layer but 5 is still drawn. The box on layer 5 stands in view at
    // z = 10, which leaves the mask as the sole reason for it to be unseen.
    camera->SetCullingMask(~(1 << 5));
    runtime.Frame();
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(system->stats().visibleRenderers, 1);
    ahead->gameObject()->SetActive(false);
    runtime.Frame();
    EXPECT_FALSE(ahead->isVisible());
    // Building a pass directly confirms that the inactive box is really left out of the draws, not
    // merely unmarked.
    EXPECT_TRUE(CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect()).opaque.empty());
    ahead->gameObject()->SetActive(true);
    runtime.Frame();
    EXPECT_TRUE(ahead->isVisible());
    camera->SetEnabled(false);
    runtime.Frame();
    EXPECT_FALSE(ahead->isVisible());
}

// World matrices and filters are kept between frames: what is seen and drawn must follow
// the objects as they are now.
TEST_F(FrameVisibility, AMovedObjectIsCulledAndDrawnWhereItIsNow) {
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    GameObject* holder = GameObject::Create("Holder");
    MeshRenderer* box = MakeBox(Vector3(0, 0, 10));
    // The holder is still at the origin, so the box's local and world positions are the same at
    // first.
    box->transform()->SetParent(holder->transform());
    runtime.Frame();
    EXPECT_TRUE(box->isVisible());
    box->transform()->SetLocalPosition(Vector3(0, 0, -10));
    runtime.Frame();
    EXPECT_FALSE(box->isVisible());
    // Moving the parent carries the child back in front of the camera.
    holder->transform()->SetPosition(Vector3(0, 0, 25));
    runtime.Frame();
    EXPECT_TRUE(box->isVisible());
    const CameraPass pass = CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect());
    ASSERT_EQ(pass.opaque.size(), 1u);
    // The world position is the parent's 25 plus the local -10, so 15. The fourth column of the
    // model matrix holds the translation, and with the camera at the origin looking along z the
    // view depth is the same number.
    EXPECT_FLOAT_EQ(pass.opaque[0].model[3].z, 15.0f);
    EXPECT_FLOAT_EQ(pass.opaque[0].viewDepth, 15.0f);
    // Half a turn about y changes the child's offset from -10 to +10, and 25 + 10 gives 35. The
    // check allows a small error because the rotation is not exact in floating point.
    holder->transform()->SetEulerAngles(Vector3(0, 180, 0));
    runtime.Frame();
    EXPECT_TRUE(box->isVisible());  // the child turned round the parent: now at z = 35
    EXPECT_NEAR(CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect()).opaque.at(0).viewDepth, 35.0f, 1e-3f);
}

TEST_F(FrameVisibility, TheMeshDrawnIsTheOneOnTheObjectNow) {
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    MeshRenderer* box = MakeBox(Vector3(0, 0, 10));
    runtime.Frame();
    const Mesh* first = box->drawMesh();
    ASSERT_NE(first, nullptr);
    auto* filter = box->GetComponent<MeshFilter>();
    auto sphere = Primitives::Sphere(0.5f);
    filter->SetSharedMesh(sphere);
    // No frame runs between the change and this check: a new mesh on the existing filter counts at
    // once.
    EXPECT_EQ(box->drawMesh(), sphere.get());
    // Removing and adding a filter is checked after a frame. Without a filter the renderer has no
    // mesh and must give no draw, instead of keeping the last mesh it knew.
    Destroy(filter);
    runtime.Frame();
    EXPECT_EQ(box->drawMesh(), nullptr);
    EXPECT_TRUE(CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect()).opaque.empty());
    auto cylinder = Primitives::Cylinder(0.5f, 1.0f);
    box->gameObject()->AddComponent<MeshFilter>(cylinder);
    runtime.Frame();
    EXPECT_EQ(box->drawMesh(), cylinder.get());
    const CameraPass pass = CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect());
    ASSERT_EQ(pass.opaque.size(), 1u);
    EXPECT_EQ(pass.opaque[0].mesh, cylinder.get());
}

using CameraPasses = NullRenderTest;

// Opaque draws may be reordered to put equal materials together, while transparent ones must go
// from far to near to blend correctly.
TEST_F(CameraPasses, OpaqueDrawsGroupAndTransparentOnesSortBackToFront) {
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    auto red = std::make_shared<Material>("Standard");
    auto blue = std::make_shared<Material>("Standard");
    auto glass = std::make_shared<Material>("Transparent");
    MakeBox(Vector3(0, 0, 5), red);
    // The blue box stands between the two red ones in depth, so sorting by depth alone would give
    // red, blue, red and fail. Which material comes first is left open.
    MakeBox(Vector3(0, 0, 6), blue);
    MakeBox(Vector3(0, 0, 7), red);
    MakeBox(Vector3(0, 0, 4), glass);
    MakeBox(Vector3(0, 0, 9), glass);
    MakeBox(Vector3(0, 0, 6.5f), glass);
    runtime.Frame();  // starts the objects
    const CameraPass pass = CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect());
    ASSERT_EQ(pass.opaque.size(), 3u);
    // The two red boxes are neighbours, so they draw as one batch.
    const bool redTogether = pass.opaque[0].material == pass.opaque[1].material ||
                             pass.opaque[1].material == pass.opaque[2].material;
    EXPECT_TRUE(redTogether);
    ASSERT_EQ(pass.transparent.size(), 3u);
    EXPECT_FLOAT_EQ(pass.transparent[0].viewDepth, 9.0f);
    EXPECT_FLOAT_EQ(pass.transparent[1].viewDepth, 6.5f);
    EXPECT_FLOAT_EQ(pass.transparent[2].viewDepth, 4.0f);
    // No light has been created in this scene.
    EXPECT_FALSE(pass.hasSun);
}

TEST_F(CameraPasses, SilhouettesListTheRenderersInViewThatAskForThemOnce) {
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    MeshRenderer* shown = MakeBox(Vector3(0, 0, 5));
    shown->SetSilhouetteWhenHidden(true);
    shown->SetSilhouetteColor(Color(1, 0.5f, 0.5f, 0.6f));
    // Two materials mean two opaque draws of the same renderer, which separates counting per
    // renderer from counting per draw.
    shown->SetMaterials({std::make_shared<Material>("Standard"), std::make_shared<Material>("Unlit/Color")});
    MakeBox(Vector3(1, 0, 5));                                  // without the setting
    MakeBox(Vector3(0, 0, -5))->SetSilhouetteWhenHidden(true);  // behind the camera
    MeshRenderer* clear = MakeBox(Vector3(-1, 0, 5));
    clear->SetSilhouetteWhenHidden(true);
    // With alpha 0 the silhouette could not be seen, so the renderer is left out as if the setting
    // were off.
    clear->SetSilhouetteColor(Color(1, 1, 1, 0));  // nothing to see
    const CameraPass pass = CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect());
    ASSERT_EQ(pass.silhouettes.size(), 1u) << "one per renderer, not per material";
    EXPECT_EQ(pass.silhouettes[0].mesh, shown->drawMesh());
    EXPECT_EQ(pass.silhouettes[0].color, Color(1, 0.5f, 0.5f, 0.6f));
    const auto marks = std::count_if(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& d) { return d.marksSilhouette; });
    // Counted over all opaque draws, so the boxes without a silhouette to show must not be marked
    // either.
    EXPECT_EQ(marks, 2) << "both of its draws mark their pixels as its own";
}

TEST_F(CameraPasses, ExtraMaterialsDrawTheLastSubmeshAgain) {
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    MeshRenderer* box = MakeBox(Vector3(0, 0, 5));
    // Three materials on a box whose only submesh is 0: each draws that submesh, the first two in
    // the opaque list and the third in the transparent one.
    box->SetMaterials({std::make_shared<Material>("Standard"), std::make_shared<Material>("Unlit/Color"),
                       std::make_shared<Material>("Transparent")});
    const CameraPass pass = CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect());
    ASSERT_EQ(pass.opaque.size(), 2u);
    EXPECT_EQ(pass.opaque[0].submesh, 0);
    EXPECT_EQ(pass.opaque[1].submesh, 0);
    EXPECT_EQ(pass.transparent.size(), 1u);
}

// A replacement changes the shader of a draw and, when a tag is named, also selects which draws
// remain. The material stays the same, so its values are still those used.
TEST_F(CameraPasses, ReplacementShaderTakesOverByTag) {
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    MakeBox(Vector3(0, 0, 5), std::make_shared<Material>("Standard"));
    MakeBox(Vector3(0, 0, 6), std::make_shared<Material>("Transparent"));
    Shader* flat = Shader::Find("Unlit/Color");  // tagged RenderType = Opaque

    camera->SetReplacementShader(flat, "");
    CameraPass pass = CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect());
    // Both boxes must still be drawn, whichever list the replacement shader puts them in.
    ASSERT_EQ(pass.opaque.size() + pass.transparent.size(), 2u);
    for (const auto* list : {&pass.opaque, &pass.transparent}) {
        for (const DrawItem& item : *list) EXPECT_EQ(item.shader, flat);
    }

    camera->SetReplacementShader(flat, "RenderType");
    pass = CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect());
    ASSERT_EQ(pass.opaque.size(), 1u);  // the transparent box's tag differs: skipped
    EXPECT_TRUE(pass.transparent.empty());
    EXPECT_EQ(pass.opaque[0].shader, flat);
    // The draw item carries the replacement next to the untouched material. Comparing pointers
    // works because Find gives the same shader for the same name.
    EXPECT_EQ(pass.opaque[0].material->shader(), Shader::Find("Standard"));  // its values stay

    camera->ResetReplacementShader();
    pass = CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect());
    EXPECT_EQ(pass.opaque[0].shader, Shader::Find("Standard"));
}

// Casters are chosen by whether their shadow can matter to the view, not by whether they are in
// view themselves.
TEST_F(CameraPasses, ShadowCastersIncludeWhatShadowsTheViewFromOutsideIt) {
    Camera* camera = MakeCamera(Vector3(0, 2, 0), Vector3(0, 0, 10));
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    // With light falling at 60 degrees, the shadow of a point 12 up at z = -1 lands 12 / tan(60°),
    // about 6.9, further on, near z = 5.9. That is in front of the camera although the box is not.
    sun->transform()->SetRotation(Rotation::Euler(60, 0, 0));  // from behind the camera, downward
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>(Primitives::Plane(60, 60));
    ground->AddComponent<MeshRenderer>(std::make_shared<Material>("Standard"));
    // Above and behind the camera: out of view, but its shadow falls ahead of it.
    MeshRenderer* overhead = MakeBox(Vector3(0, 12, -1));
    MeshRenderer* noCast = MakeBox(Vector3(0, 1, 8));
    noCast->SetCastShadows(false);
    MeshRenderer* glass = MakeBox(Vector3(1, 1, 8), std::make_shared<Material>("Transparent"));
    const CameraPass pass = CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect());
    ASSERT_TRUE(pass.hasSun);
    ASSERT_TRUE(pass.shadow.enabled);
    // The dot product with up is positive, about 0.866, so sunDirection points towards the sun and
    // not along its rays.
    EXPECT_NEAR(glm::dot(pass.sunDirection, Vector3(0, 1, 0)), std::sin(glm::radians(60.0f)), 1e-4f);
    // Looks casters up by renderer, since a caster's draw item need not match any item of the
    // opaque list.
    auto casts = [&](const Renderer* r) {
        return std::any_of(pass.shadow.casters.begin(), pass.shadow.casters.end(),
                           [r](const DrawItem& d) { return d.renderer == r; });
    };
    EXPECT_TRUE(casts(overhead));
    // Confirms the premise of the test: the box that casts is truly outside the camera's view.
    EXPECT_FALSE(camera->IsVisible(overhead->bounds()));
    EXPECT_FALSE(casts(noCast));
    EXPECT_FALSE(casts(glass));
    EXPECT_EQ(pass.shadow.casterDraws, static_cast<int>(pass.shadow.casters.size()));
    // The null backend's pass has no draw lists, but the same shadow and counts.
    const CameraPass counted = CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect(), true, PassContents::Counts);
    EXPECT_TRUE(counted.opaque.empty() && counted.transparent.empty() && counted.shadow.casters.empty());
    EXPECT_TRUE(counted.shadow.enabled);
    EXPECT_EQ(counted.shadow.viewProjection, pass.shadow.viewProjection);
    EXPECT_EQ(counted.shadow.casterDraws, pass.shadow.casterDraws);
    runtime.Frame();
    EXPECT_EQ(system->stats().shadowCasters, pass.shadow.casterDraws);
    // Each renderer in this scene has a single material, so the number of visible renderers equals
    // the number of draws in the two lists.
    EXPECT_EQ(system->stats().visibleRenderers, static_cast<int>(pass.opaque.size() + pass.transparent.size()));
    // Casting and being seen are separate: this box is visible without casting, and the overhead
    // one casts without being visible.
    EXPECT_TRUE(noCast->isVisible());
    EXPECT_FALSE(overhead->isVisible());
    // Turning off the light's shadows is enough to disable the shadow pass; the light itself
    // stays.
    sun->GetComponent<Light>()->SetShadows(LightShadows::None);
    EXPECT_FALSE(CameraPassBuilder::Build(*camera, nullptr, camera->pixelRect()).shadow.enabled);
}

using ScreenList = NullRenderTest;

TEST_F(ScreenList, IsClearedAfterEachFrameAndKeptForInspection) {
    // The last argument is the sort order. The two rectangles with order 2 are added around one
    // with the default order, so the result shows both rules: lower order first, and adding order
    // among equals.
    system->screenDrawList().AddRect({0, 0, 10, 10}, Color(1.0f), nullptr, Vector2(0), Vector2(1), std::nullopt, 2);
    system->screenDrawList().AddRect({5, 5, 10, 10}, Color(0.5f));
    system->screenDrawList().AddRect({6, 6, 10, 10}, Color(0.25f), nullptr, Vector2(0), Vector2(1), std::nullopt, 2);
    // The frame hands the list over to lastScreenDrawList and leaves the current one empty for the
    // next frame.
    runtime.Frame();
    EXPECT_TRUE(system->screenDrawList().empty());
    // The entries are pointers, so they are read here before the next frame replaces the list.
    const auto order = system->lastScreenDrawList().DrawOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->color, Color(0.5f));   // lowest sort order first
    EXPECT_EQ(order[1]->color, Color(1.0f));   // then the order of adding
    EXPECT_EQ(order[2]->color, Color(0.25f));
    // Corners go round the rectangle from the top left, so index 2 is the opposite one: 0 + 10 in
    // both directions.
    EXPECT_EQ(order[1]->corners[2], Vector2(10, 10));
    EXPECT_EQ(order[1]->uvs[0], Vector2(0, 1));  // top-left corner shows the texture's top row
    EXPECT_EQ(system->stats().screenQuads, 3);
    runtime.Frame();
    // Nothing was added for this frame, so the kept list is empty too; old rectangles are not
    // carried over.
    EXPECT_TRUE(system->lastScreenDrawList().empty());
}

// Gives each test a scratch folder of its own. The destructor body sets the static data path
// before the scratch member is destroyed, and dir is declared after scratch because it is
// initialised from it.
class Captures : public NullRenderTest {
protected:
    ~Captures() override { services::DataFolder::SetPersistentDataPath(""); }
    testsupport::TempFolder scratch{"stuntcar-render-capture"};
    std::filesystem::path dir = scratch.Path();
};

TEST_F(Captures, ScreenshotsLandAfterTheFrameRelativeToTheDataFolder) {
    services::DataFolder::SetPersistentDataPath((dir / "data").string());
    // This only files a request; the picture is written by the next frame. The relative name goes
    // to the data folder and the absolute one is used as it is. The test creates neither the data
    // nor the abs folder itself.
    ScreenCapture::CaptureScreenshot("shot.png");
    ScreenCapture::CaptureScreenshot((dir / "abs" / "other.png").string());
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "shot.png"));
    runtime.Frame();
    Image image;
    std::string error;
    ASSERT_TRUE(PngFile::Read((dir / "data" / "shot.png").string(), image, error)) << error;
    EXPECT_EQ(image.width, rendertest::kScreenWidth);
    EXPECT_EQ(image.height, rendertest::kScreenHeight);
    EXPECT_EQ(image.Pixel(7, 7)[3], 255);  // opaque black on the null backend
    EXPECT_TRUE(std::filesystem::exists(dir / "abs" / "other.png"));
    // With the first file deleted, a request that was still pending would bring it back in the
    // next frame.
    std::filesystem::remove(dir / "data" / "shot.png");
    runtime.Frame();
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "shot.png"));  // one picture per request
}

TEST_F(Captures, RecordingWritesNumberedFrames) {
    std::string error;
    ASSERT_TRUE(system->StartRecording((dir / "frames").string(), error)) << error;
    // Numbering starts at 1 and is padded to five digits, so three frames end at frame_00003.png.
    // The frame run after StopRecording must add neither a file nor to the count.
    runtime.RunFrames(3);
    system->StopRecording();
    runtime.Frame();
    EXPECT_EQ(system->recordedFrames(), 3);
    EXPECT_TRUE(std::filesystem::exists(dir / "frames" / "frame_00001.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "frames" / "frame_00003.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "frames" / "frame_00004.png"));
    EXPECT_EQ(system->lastFrame().width, rendertest::kScreenWidth);
}

using RenderSystemSetup = NullRenderTest;

TEST_F(RenderSystemSetup, ScreenSizeComesFromTheBackendOrTheFallback) {
    EXPECT_EQ(Screen::width(), rendertest::kScreenWidth);
    EXPECT_EQ(Screen::height(), rendertest::kScreenHeight);
    // The size can be changed on the null backend, and Screen follows at once without a frame.
    system->SetScreenSize(800, 600);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_TRUE(system->isNull());
    // Ensure returns the system that is already installed, while a second Install on the same
    // runtime is refused with a null result and a message.
    EXPECT_EQ(&RenderSystem::Ensure(), system);
    std::string error;
    EXPECT_EQ(RenderSystem::Install(runtime, RenderOptions{}, error), nullptr);
    EXPECT_FALSE(error.empty());
}

// Uses no fixture, because the fixture would already have installed a system. Until Ensure is
// called there is no current system, and Screen answers with its fallback width.
TEST(RenderSystemLazy, EnsureAddsANullSystemOnce) {
    Runtime runtime;
    EXPECT_EQ(RenderSystem::Current(), nullptr);
    EXPECT_EQ(Screen::width(), 1280);  // the fallback
    RenderSystem& first = RenderSystem::Ensure();
    EXPECT_EQ(&RenderSystem::Ensure(), &first);
    EXPECT_TRUE(first.isNull());
}

TEST_F(RenderSystemSetup, TemporaryTexturesAreReusedBySize) {
    RenderTexture* a = RenderTexture::GetTemporary(64, 32);
    RenderTexture* b = RenderTexture::GetTemporary(64, 32);
    // The first texture has not been released yet, so a second request for the same size must get
    // a different one.
    EXPECT_NE(a, b);
    RenderTexture::ReleaseTemporary(a);
    // Once released, the texture is handed out again for the same size: the very same object, not
    // an equal one.
    EXPECT_EQ(RenderTexture::GetTemporary(64, 32), a);
    // Both earlier textures are in use and of another size, so this request has to yield a third.
    RenderTexture* c = RenderTexture::GetTemporary(16, 16);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(c->width(), 16);
}

}  // namespace
