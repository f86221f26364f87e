/*
 * Builds a canvas with two text labels, one for the speed and one for the keys' help. Only the
 * speed label changes later, through the SpeedDisplay put on it, which reads the body handed to
 * Build. The help text is set once.
 */
#include "content/playground/PlaygroundHud.h"

#include "content/playground/SpeedDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace playground {

using namespace engine;
using namespace engine::ui;

namespace {

// Anchor and pivot are the same point, so the offset runs from a canvas corner to the same corner
// of the label: {0, 1} with {24, -16} puts its top left 24 units in and 16 down.
Text* Label(const char* name, Transform* parent, const Vector2& anchor, const Vector2& offset, const Vector2& size,
            float fontSize) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    RectTransform* rect = RectTransform::Ensure(object);
    rect->SetAnchors(anchor, anchor);
    rect->pivot = anchor;
    rect->anchoredPosition = offset;
    rect->sizeDelta = size;
    Text* text = object->AddComponent<Text>();
    text->fontSize = fontSize;
    text->raycastTarget = false;  // the overlay never takes the pointer
    text->wordWrapping = false;
    text->outlineWidth = 2.0f;
    text->outlineColor = Color(0.05f, 0.06f, 0.08f, 0.85f);
    text->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    return text;
}

}  // namespace

PlaygroundHud PlaygroundHud::Build(Rigidbody* body) {
    PlaygroundHud hud;
    hud.canvas = GameObject::Create("Hud");
    hud.canvas->AddComponent<Canvas>()->sortingOrder = 10;
    auto* scaler = hud.canvas->AddComponent<CanvasScaler>();
    scaler->referenceResolution = Vector2(1280.0f, 720.0f);
    // In a window 1080 high the scale is 1080 / 720 = 1.5, so the 44 unit speed text is drawn at
    // 66 pixels.
    scaler->matchWidthOrHeight = 1.0f;  // text size follows the window's height

    hud.speed = Label("Speed", hud.canvas->transform(), {0.0f, 1.0f}, {24.0f, -16.0f}, {360.0f, 60.0f}, 44.0f);
    hud.speed->gameObject()->AddComponent<SpeedDisplay>()->SetBody(body);
    // Shows "0 km/h" until the first Update writes the real speed.
    hud.speed->SetText(SpeedDisplay::Format(0.0f));

    // With its 24 unit margin the label ends at 1224, inside the 1280 wide layout.
    hud.help = Label("Help", hud.canvas->transform(), {0.0f, 0.0f}, {24.0f, 14.0f}, {1200.0f, 34.0f}, 20.0f);
    hud.help->SetText(kHelpText);
    return hud;
}

}  // namespace playground
