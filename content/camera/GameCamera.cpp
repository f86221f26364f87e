#include "content/camera/GameCamera.h"

#include "content/camera/CameraShaders.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraDeathLayer.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/ColorShader.h"
#include "game/camera/IsometricCameraFollow.h"

namespace content::camera {

namespace {

// The camera sits on the car and draws what lies along its view on both sides of it,
// which an orthographic camera can: the near plane is behind the camera.
constexpr float kNearPlane = -120.0f;  // metres
constexpr float kFarPlane = 260.0f;    // metres

// Orthographic half-heights: at 9 m a 720-pixel-high window shows the car about 150
// pixels long. Speeding up widens the view to 16 m (the car still about 90 pixels), so
// that in the worlds, where the pieces lie along the view's diagonals, a ramp comes into
// sight more than a second before a car at full speed reaches its lip.
constexpr float kMinDistance = 9.0f;   // metres
constexpr float kMaxDistance = 16.0f;  // metres

// The zoom's smoothing time in frames (about a second): quick enough that the view has
// widened by the time a car speeding up from a standstill meets its first ramp, and
// that it closes in on the wreck before the orbit begins.
constexpr float kZoomFrames = 60.0f;

// The view leads the car by half a second of its travel: in the worlds the course lies
// mostly up the screen, where the score block covers the top edge, and a centred car
// would see a ramp only at the last moment.
constexpr float kLookAhead = 0.5f;  // seconds

// After the death: from behind and above the wreck, in its own axes.
constexpr glm::vec3 kOrbitOffset{0.0f, 9.0f, -11.0f};  // metres

void BuildDeathLayer() {
    engine::GameObject* layer = engine::GameObject::Create(kDeathLayerName);
    layer->AddComponent<engine::ui::Canvas>()->sortingOrder = 15;  // over the HUD, under the stunt texts and end screen
    layer->AddComponent<engine::ui::CanvasScaler>();

    engine::GameObject* panel = engine::GameObject::Create(kDeathPanelName);
    panel->transform()->SetParent(layer->transform(), false);
    engine::ui::RectTransform::Ensure(panel)->StretchToParent();
    auto* veil = panel->AddComponent<engine::ui::Image>();
    veil->SetColor(engine::Color(0.12f, 0.02f, 0.02f, 0.35f));
    veil->raycastTarget = false;  // the end screen's buttons lie beneath it

    layer->AddComponent<CameraDeathLayer>()->DeathPanel = panel;
}

}  // namespace

engine::GameObject* BuildGameCamera() {
    RegisterCameraShaders();

    engine::GameObject* anchor = engine::GameObject::Create(kCameraAnchorName);

    engine::GameObject* object = engine::GameObject::Create(kCameraObjectName);
    object->SetTag("MainCamera");
    const glm::quat view = engine::Rotation::Euler(kViewPitch, kViewYaw, 0.0f);
    object->transform()->SetRotation(view);

    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kMinDistance);
    camera->SetNearClipPlane(kNearPlane);
    camera->SetFarClipPlane(kFarPlane);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0.55f, 0.72f, 0.88f, 1.0f));
    // The player hears the world from where they see it.
    object->AddComponent<engine::AudioListener>();

    // Before the isometric follow, so that its placement is the one drawn while alive.
    auto* chase = object->AddComponent<Tarnwick::Utils::CameraFollow>();
    chase->SetFollow(true);
    chase->target = anchor->transform();
    chase->offset = kOrbitOffset;
    chase->AllowRotation = false;  // the isometric view keeps its angle while alive
    chase->CameraMinHeight = 0.0f;
    chase->lerpPositionMultiplier = 1.5f;
    chase->lerpRoationMultiplier = 2.0f;
    // Until there is a car the chase part holds the camera over the world's origin.
    anchor->transform()->SetPosition(-kOrbitOffset);

    auto* follow = object->AddComponent<IsometricCameraFollow>();
    follow->SetFollow(true);
    follow->MinDistance = kMinDistance;
    follow->MaxDistance = kMaxDistance;
    follow->CameraZoomSpeed = kZoomFrames;
    follow->LookAhead = kLookAhead;

    auto* drain = object->AddComponent<Tarnwick::UI::ColorShader>();
    drain->CurrentShader = engine::Shader::Find(kColorShaderName);
    drain->SetEnabled(false);  // the isometric follow switches it on at the death

    BuildDeathLayer();
    return object;
}

}  // namespace content::camera
