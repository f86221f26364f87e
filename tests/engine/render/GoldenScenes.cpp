/*
 * Builds fixed scenes in code, draws one frame of each offscreen and returns the picture for
 * comparison with a stored reference. Each picture gets a fresh Runtime: the render system is
 * installed on it first, then the objects are created, one frame is run, and the kept frame is
 * taken into an Image before the Runtime goes out of scope. The lit and orthographic pictures
 * share one scene and differ in how the camera is set up, while the silhouette, screen panel and
 * canvas pictures build their own. A failure comes back as an empty Image, so callers test for
 * that and use the error text for the message.
 */
#include "GoldenScenes.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

#ifndef STUNTCAR_GOLDEN_DIR
#error "STUNTCAR_GOLDEN_DIR must name the folder of the reference pictures"
#endif

namespace golden {

using namespace engine;

namespace {

// The size is pinned to kWidth by kHeight because a comparison with a reference of another size
// counts as a complete mismatch. High DPI is off so that display scaling has no say in it.
// keepLastFrame is what lets the callers read lastFrame() after the frame has run.
RenderOptions OffscreenOptions() {
    RenderOptions options;
    options.backend = RenderBackendKind::OpenGL;
    options.window.offscreen = true;
    options.window.width = kWidth;
    options.window.height = kHeight;
    options.window.highDpi = false;
    options.keepLastFrame = true;
    return options;
}

// Angles are in degrees. Each call makes its own material, so recolouring one solid leaves the
// others as they are.
GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, const Color& color, const Vector3& position,
                  const Vector3& euler = Vector3(0.0f)) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>(std::move(mesh));
    auto material = std::make_shared<Material>("Standard");
    material->SetColor(color);
    go->AddComponent<MeshRenderer>(material);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(Rotation::Euler(euler));
    return go;
}

void BuildScene() {
    // The settings are static and outlive a Runtime, so they are reset before this scene's values
    // go in. A reset placed after the next two lines would wipe them out.
    RenderSettings::Reset();
    RenderSettings::SetAmbientLight(Color(0.35f, 0.37f, 0.42f, 1.0f));
    RenderSettings::current().shadowMapResolution = 1024;

    GameObject* sun = GameObject::Create("Sun");
    Light* light = sun->AddComponent<Light>();
    light->SetColor(Color(1.0f, 0.96f, 0.88f, 1.0f));
    light->SetIntensity(1.0f);
    sun->transform()->SetRotation(Rotation::Euler(50.0f, -35.0f, 0.0f));

    Solid("Ground", Primitives::Plane(40.0f, 40.0f, 4, 4), Color(0.55f, 0.6f, 0.5f, 1.0f), Vector3(0.0f));
    // The heights rest the solids on the ground at y = 0: half of 1.5 is 0.75 for the box, the
    // sphere sits at its radius of 1, and the cylinder at half of 2.
    Solid("Box", Primitives::Box(Vector3(1.5f)), Color(0.85f, 0.2f, 0.15f, 1.0f), Vector3(-2.5f, 0.75f, 5.0f),
          Vector3(0.0f, 25.0f, 0.0f));
    Solid("Sphere", Primitives::Sphere(1.0f, 24, 16), Color(0.2f, 0.35f, 0.9f, 1.0f), Vector3(1.0f, 1.0f, 6.0f));
    Solid("Cylinder", Primitives::Cylinder(0.6f, 2.0f, 24), Color(0.2f, 0.75f, 0.3f, 1.0f), Vector3(3.5f, 1.0f, 3.5f));
    Solid("Ramp", Primitives::WedgeRamp(2.5f, 1.2f, 4.0f), Color(0.95f, 0.8f, 0.2f, 1.0f), Vector3(-1.0f, 0.0f, 10.0f));
    Primitives::LoopTrackShape loop;
    loop.radius = 3.0f;
    loop.width = 1.5f;
    loop.lateralOffset = 2.0f;
    loop.segments = 48;
    Solid("Loop", Primitives::LoopTrack(loop), Color(0.8f, 0.8f, 0.85f, 1.0f), Vector3(6.0f, 0.0f, 12.0f),
          Vector3(0.0f, -90.0f, 0.0f));

    // A see-through box in front of the sphere, and a puff of smoke beside the box.
    GameObject* glass = Solid("Glass", Primitives::Box(Vector3(1.0f, 1.6f, 0.3f)), Color(0.6f, 0.9f, 1.0f, 0.45f),
                              Vector3(0.2f, 0.8f, 4.0f));
    // Solid() gave the glass a Standard material. The replacement starts without the colour passed
    // there, so the tint and its 0.45 alpha have to be set again on the new one.
    glass->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Transparent"));
    glass->GetComponent<MeshRenderer>()->sharedMaterial()->SetColor(Color(0.6f, 0.9f, 1.0f, 0.45f));
    GameObject* smoke = GameObject::Create("Smoke");
    smoke->transform()->SetPosition(Vector3(-4.0f, 0.5f, 3.0f));
    smoke->transform()->SetRotation(Rotation::Euler(-90.0f, 0.0f, 0.0f));  // emit upward
    ParticleSystem* ps = smoke->AddComponent<ParticleSystem>();
    ps->main().startSize = 0.6f;
    ps->main().startSpeed = 40.0f;
    ps->main().startColor = Color(0.9f, 0.9f, 0.9f, 0.8f);
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    // With no continuous emission, the smoke comes from the single Emit call below, which makes
    // the particle count independent of elapsed time. That call stays last so that the settings
    // above are in place when the particles are made.
    ps->emission().rateOverTime = 0.0f;
    ps->shape().angle = 15.0f;
    ps->shape().radius = 0.3f;
    ps->Emit(25);
}

// The callback runs once the scene stands and before the single frame, so it can still change
// anything that should show in the picture. It receives a camera that has its background colour
// but no position yet.
Image RenderWith(const std::function<void(Camera&)>& placeCamera, std::string& error) {
    Runtime runtime;
    RenderSystem* system = RenderSystem::Install(runtime, OffscreenOptions(), error);
    if (!system) return Image();
    BuildScene();
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0.45f, 0.6f, 0.8f, 1.0f));
    placeCamera(*camera);
    runtime.Frame();
    Image image = system->lastFrame();
    // Clears this scene's ambient light and shadow size so that they don't carry over into
    // whatever renders next in the same process. The picture has already been taken by then.
    RenderSettings::Reset();
    if (image.empty()) error = "the offscreen frame was not kept";
    return image;
}

}  // namespace

Image RenderLitScene(std::string& error) {
    return RenderWith(
        [](Camera& camera) {
            camera.transform()->SetPosition(Vector3(0.0f, 4.5f, -5.0f));
            camera.transform()->LookAt(Vector3(0.5f, 0.5f, 6.0f));
            camera.SetFieldOfView(55.0f);
        },
        error);
}

namespace {

// Shared by both orthographic pictures so that they have the same framing. Without perspective,
// the long distance to the target doesn't shrink the objects.
void PlaceOrthographicCamera(Camera& camera) {
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(9.0f);
    camera.transform()->SetPosition(Vector3(-25.0f, 35.0f, -20.0f));
    camera.transform()->LookAt(Vector3(1.0f, 0.0f, 7.0f));
}

}  // namespace

Image RenderOrthographicScene(std::string& error) { return RenderWith(PlaceOrthographicCamera, error); }

// The dress callback runs after the camera is placed, so it may override the view as well as add
// to it. Null is allowed and gives the same set-up as RenderOrthographicScene. Being a plain
// function pointer, it accepts a lambda only if that captures nothing.
Image RenderOrthographicSceneWith(void (*dress)(Camera&), std::string& error) {
    return RenderWith(
        [dress](Camera& camera) {
            PlaceOrthographicCamera(camera);
            if (dress) dress(camera);
        },
        error);
}

Image RenderSilhouetteScene(std::string& error) {
    Runtime runtime;
    RenderSystem* system = RenderSystem::Install(runtime, OffscreenOptions(), error);
    if (!system) return Image();
    RenderSettings::Reset();
    RenderSettings::SetAmbientLight(Color(0.35f, 0.37f, 0.42f, 1.0f));
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->SetColor(Color(1.0f, 0.96f, 0.88f, 1.0f));
    sun->transform()->SetRotation(Rotation::Euler(50.0f, -35.0f, 0.0f));
    Solid("Ground", Primitives::Plane(30.0f, 30.0f, 2, 2), Color(0.55f, 0.6f, 0.5f, 1.0f), Vector3(0.0f));
    // The wall must cover the two boxes behind it completely. Sight lines drop 15.5 over 28 units
    // of depth, about 0.55 per unit. The far top edge of a turned box lies near z = 3.6 at height
    // 1, and its sight line meets the wall's back at z = 0.2 at a height of about 2.9, just under
    // the top at 3. A lower wall or boxes farther back would bring them into plain view.
    Solid("Wall", Primitives::Box(Vector3(12.0f, 3.0f, 0.4f)), Color(0.8f, 0.8f, 0.85f, 1.0f), Vector3(0.0f, 1.5f, 0.0f));
    const auto showThrough = [](GameObject* go) {
        auto* renderer = go->GetComponent<MeshRenderer>();
        renderer->SetSilhouetteWhenHidden(true);
        renderer->SetSilhouetteColor(Color(1.0f, 0.6f, 0.55f, 0.55f));
    };
    showThrough(Solid("HiddenShown", Primitives::Box(Vector3(1.6f, 1.0f, 2.4f)), Color(0.85f, 0.2f, 0.15f, 1.0f),
                      Vector3(-3.0f, 0.5f, 2.2f), Vector3(0.0f, 20.0f, 0.0f)));
    // The counterpart of the box above: same size, mirrored position and turn, but without the
    // silhouette setting, so the picture shows both cases side by side.
    Solid("HiddenPlain", Primitives::Box(Vector3(1.6f, 1.0f, 2.4f)), Color(0.2f, 0.35f, 0.9f, 1.0f),
          Vector3(3.0f, 0.5f, 2.2f), Vector3(0.0f, -20.0f, 0.0f));
    // Sunk 5 cm into the ground, as a tyre is: its foot is in plain view, no silhouette.
    showThrough(Solid("InFront", Primitives::Box(Vector3(1.6f, 1.2f, 2.4f)), Color(0.85f, 0.2f, 0.15f, 1.0f),
                      Vector3(0.0f, 0.55f, -3.0f)));
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0.45f, 0.6f, 0.8f, 1.0f));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camera->transform()->SetPosition(Vector3(0.0f, 16.0f, -28.0f));
    camera->transform()->LookAt(Vector3(0.0f, 0.5f, 0.0f));
    runtime.Frame();
    Image image = system->lastFrame();
    RenderSettings::Reset();
    if (image.empty()) error = "the offscreen frame was not kept";
    return image;
}

Image RenderScreenPanel(std::string& error) {
    Runtime runtime;
    RenderSystem* system = RenderSystem::Install(runtime, OffscreenOptions(), error);
    if (!system) return Image();
    GameObject* eye = GameObject::Create("Camera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0.1f, 0.12f, 0.16f, 1.0f));

    // A 4x4 checker with a transparent cell, drawn with point filtering.
    auto checker = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Even sums are light: (0,0) is light and (1,0) is blue.
            const bool light = (x + y) % 2 == 0;
            checker->SetPixel32(x, y, light ? Color32{240, 240, 240, 255} : Color32{40, 90, 200, 255});
        }
    }
    // Overwrites a blue cell, so it has to follow the loop. A plain 4x4 checker looks the same
    // after a half turn, because (3-x)+(3-y) is even whenever x+y is; the one clear corner tells
    // the two apart. Its red would show up if alpha were ignored.
    checker->SetPixel32(3, 0, Color32{255, 0, 0, 0});
    checker->SetFilterMode(FilterMode::Point);
    checker->Apply();

    ScreenDrawList& list = system->screenDrawList();
    list.AddRect({20, 20, 280, 200}, Color(0.9f, 0.9f, 0.95f, 0.85f));                 // panel
    list.AddRect({30, 30, 120, 40}, Color(0.85f, 0.25f, 0.2f, 1.0f));                  // title bar
    // The list is handed a raw pointer, so the checker must stay alive until the frame has been
    // drawn. The local shared_ptr sees to that.
    list.AddRect({170, 30, 120, 120}, Color(1.0f), checker.get());                     // texture, upright
    list.AddRect({30, 80, 120, 60}, Color(0.1f, 0.6f, 0.2f, 0.5f));                    // half transparent
    // Rectangles are x, y, width, height. This one spans x 20 to 220 and y 160 to 200, the clip x
    // 40 to 140 and y 150 to 190, which leaves x 40 to 140 and y 160 to 190.
    list.AddRect({20, 160, 200, 40}, Color(0.2f, 0.3f, 0.9f, 1.0f), nullptr, Vector2(0), Vector2(1),
                 ScreenRect{40, 150, 100, 40});                                       // clipped to 100 x 30
    ScreenQuad diamond;
    // Four points, each 30 pixels from the centre (250,190), make a shape that AddRect, with its
    // upright sides, can't describe.
    diamond.corners = {Vector2(250, 160), Vector2(280, 190), Vector2(250, 220), Vector2(220, 190)};
    diamond.color = Color(1.0f, 0.8f, 0.1f, 1.0f);
    list.AddQuad(diamond);
    // Overlaps the panel's top left corner from 20 to 40 in both directions, and that patch is
    // where the drawing order of the two can be seen.
    list.AddRect({0, 0, 40, 40}, Color(0.0f, 0.0f, 0.0f, 1.0f), nullptr, Vector2(0), Vector2(1), std::nullopt, -1);
    runtime.Frame();
    Image image = system->lastFrame();
    if (image.empty()) error = "the offscreen frame was not kept";
    return image;
}

namespace {

// Parents the object before giving it a RectTransform, since the anchors are fractions of the
// parent's rectangle. The pivot is always the centre, so positions refer to an element's middle.
ui::RectTransform* PlaceElement(GameObject* go, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                                Vector2 position, Vector2 size) {
    go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->AddComponent<ui::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = Vector2(0.5f);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

}  // namespace

Image RenderCanvasPanel(std::string& error) {
    Runtime runtime;
    RenderSystem* system = RenderSystem::Install(runtime, OffscreenOptions(), error);
    if (!system) return Image();
    ui::UISystem::Install(runtime);
    GameObject* eye = GameObject::Create("Camera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0.25f, 0.45f, 0.7f, 1.0f));

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<ui::Canvas>();
    auto* scaler = canvasObject->AddComponent<ui::CanvasScaler>();
    // Matching the reference resolution to the window keeps one canvas unit equal to one pixel, so
    // the sizes below can be read as pixels.
    scaler->referenceResolution = Vector2(kWidth, kHeight);

    GameObject* panel = GameObject::Create("Panel");
    PlaceElement(panel, canvasObject, Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(260, 180));
    panel->AddComponent<ui::Image>()->SetColor(Color(0.08f, 0.08f, 0.12f, 0.8f));

    GameObject* title = GameObject::Create("Title");
    // Anchored to the middle of the panel's top edge: the centre lies 30 below it, so a title 40
    // high reaches from 10 to 50 below the edge.
    PlaceElement(title, panel, Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f), Vector2(0, -30), Vector2(240, 40));
    auto* text = title->AddComponent<ui::Text>();
    text->SetText("SWEET!");
    text->fontSize = 30.0f;
    text->horizontalAlignment = ui::HorizontalAlignment::Center;
    text->verticalAlignment = ui::VerticalAlignment::Middle;
    text->outlineWidth = 2.0f;
    text->SetColor(Color(1.0f, 0.85f, 0.1f, 1.0f));

    GameObject* button = GameObject::Create("Button");
    PlaceElement(button, panel, Vector2(0.5f), Vector2(0.5f), Vector2(0, -10), Vector2(140, 36));
    button->AddComponent<ui::Image>()->SetColor(Color(0.2f, 0.75f, 0.3f, 1.0f));
    button->AddComponent<ui::Button>();
    GameObject* label = GameObject::Create("Label");
    // Anchors from 0 to 1 with no extra size stretch the label over the whole button, which
    // centres the text on it.
    PlaceElement(label, button, Vector2(0.0f), Vector2(1.0f), Vector2(0.0f), Vector2(0.0f));
    auto* labelText = label->AddComponent<ui::Text>();
    labelText->SetText("PLAY");
    labelText->fontSize = 20.0f;
    labelText->horizontalAlignment = ui::HorizontalAlignment::Center;
    labelText->verticalAlignment = ui::VerticalAlignment::Middle;
    labelText->SetColor(Color(1.0f));

    GameObject* bar = GameObject::Create("BoostBar");
    PlaceElement(bar, panel, Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f), Vector2(0, 30), Vector2(200, 16));
    bar->AddComponent<ui::Image>()->SetColor(Color(0.3f, 0.3f, 0.35f, 1.0f));
    GameObject* fill = GameObject::Create("Fill");
    // Both horizontal anchors start at 0 with no added size, so the fill has no width of its own
    // and depends on the slider for it.
    auto* fillRect = PlaceElement(fill, bar, Vector2(0.0f), Vector2(0.0f, 1.0f), Vector2(0.0f), Vector2(0.0f));
    fill->AddComponent<ui::Image>()->SetColor(Color(1.0f, 0.4f, 0.1f, 1.0f));
    auto* slider = bar->AddComponent<ui::Slider>();
    // The fill rectangle is attached before the value is set, so the value has something to act
    // on. On a range of 0 to 1, 0.65 covers 130 of the bar's 200 units.
    slider->SetFillRect(fillRect);
    slider->SetValue(0.65f);

    runtime.Frame();
    Image image = system->lastFrame();
    if (image.empty()) error = "the offscreen frame was not kept";
    return image;
}

std::string ReferencePath(const std::string& name) { return std::string(STUNTCAR_GOLDEN_DIR) + "/" + name + ".png"; }

}  // namespace golden
