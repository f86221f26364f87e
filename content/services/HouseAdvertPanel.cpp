#include "content/services/HouseAdvertPanel.h"

#include "content/tricks/TrickTextStyle.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScaleToFit.h"
#include "engine/ui/Text.h"
#include "game/services/HouseAdvert.h"
#include "game/services/TextLocalizer.h"

namespace content::services {

namespace {
using engine::Color;
using engine::Vector2;
using Tarnwick::Localization::Phrase;

// Above every game panel: the advert covers the whole game.
constexpr int kAdvertSortingOrder = 1000;
constexpr Color kNight{0.06f, 0.07f, 0.16f, 1.0f};
constexpr Color kSky{0.16f, 0.22f, 0.45f, 1.0f};
constexpr Color kRamp{0.95f, 0.55f, 0.12f, 1.0f};
constexpr Color kCarRed{0.86f, 0.16f, 0.14f, 1.0f};
constexpr Color kGlass{0.55f, 0.8f, 0.95f, 1.0f};
constexpr Color kTyre{0.08f, 0.08f, 0.09f, 1.0f};

// Both anchors get the same point, so the rectangle keeps a fixed size and `position` is an offset
// from that point of the parent. The close button, with anchor {1, 1} and position {-110, -90}, is
// placed 110 to the left of and 90 below the parent's top right corner.
engine::GameObject* Element(const char* name, engine::GameObject* parent, Vector2 anchor, Vector2 position,
                            Vector2 size, float degrees = 0.0f) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    auto* rect = engine::ui::RectTransform::Ensure(object);
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    if (degrees != 0.0f) object->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, degrees));
    return object;
}

engine::ui::Image* Block(const char* name, engine::GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                         const Color& color, float degrees = 0.0f) {
    auto* image = Element(name, parent, anchor, position, size, degrees)->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    // Blocks are decoration and must not take pointer input. The backdrop and the close button add
    // their images directly instead, because they do have to receive it.
    image->raycastTarget = false;
    return image;
}

// A call-out styled text in its own rectangle; a localized phrase unless `phrase` is empty.
engine::ui::Text* PlacedText(const char* name, engine::GameObject* parent, Vector2 anchor, Vector2 position,
                             Vector2 size, const char* phrase, float fontSize, const Color& color) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    // The styling has to come before the placement below, or it would replace the anchors and size
    // chosen by the caller.
    engine::ui::Text* text = tricks::AddCallOutText(*object, phrase, fontSize, color);
    auto* rect = engine::ui::RectTransform::Ensure(object);  // the call-out style stretches it
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    // `phrase` must not be null, as its first character is read here. The close label passes an
    // empty string and so gets no localizer; its text component is handed to HouseAdvert instead.
    if (*phrase) object->AddComponent<Tarnwick::Localization::TextLocalizer>()->PhraseKey = phrase;
    return text;
}

// A stunt car in mid-air above a ramp, from plain blocks.
void BuildPicture(engine::GameObject* parent) {
    Block("Ramp", parent, {0.5f, 0.5f}, {-360.0f, -200.0f}, {520.0f, 60.0f}, kRamp, 18.0f);
    // The car is an element without an image that carries the 10 degree tilt. Its parts are placed
    // in its own frame, so they turn together and their positions can be given as if the car stood
    // level.
    engine::GameObject* car = Element("Car", parent, {0.5f, 0.5f}, {140.0f, -40.0f}, {420.0f, 200.0f}, 10.0f);
    Block("Body", car, {0.5f, 0.5f}, {0.0f, -20.0f}, {420.0f, 90.0f}, kCarRed);
    Block("Cabin", car, {0.5f, 0.5f}, {-10.0f, 55.0f}, {220.0f, 70.0f}, kCarRed);
    // The window shares the cabin's centre but measures 180 by 46 against 220 by 70, which leaves
    // a red frame 20 wide at the sides and 12 high above and below.
    Block("Window", car, {0.5f, 0.5f}, {-10.0f, 55.0f}, {180.0f, 46.0f}, kGlass);
    Block("RearWheel", car, {0.5f, 0.5f}, {-130.0f, -75.0f}, {90.0f, 90.0f}, kTyre);
    Block("FrontWheel", car, {0.5f, 0.5f}, {130.0f, -75.0f}, {90.0f, 90.0f}, kTyre);
    for (int i = 0; i < 3; ++i) {
        const float step = static_cast<float>(i);
        // Each line moves 40 to the left and 45 down from the one before: (-150, -10), (-190,
        // -55), (-230, -100). They have the car's tilt but hang on the backdrop, so moving the car
        // does not move them.
        Block("SpeedLine", parent, {0.5f, 0.5f}, {-150.0f - 40.0f * step, -10.0f - 45.0f * step}, {140.0f, 12.0f},
              tricks::kClockWhite, 10.0f);
    }
}
}  // namespace

engine::GameObject* BuildHouseAdvert(std::function<void()> close) {
    engine::GameObject* root = engine::GameObject::Create(kHouseAdvertName);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = kAdvertSortingOrder;
    root->AddComponent<engine::ui::CanvasScaler>();
    auto* advert = root->AddComponent<HouseAdvert>();
    advert->OnClosed = std::move(close);

    // The backdrop takes every pointer, so nothing of the game below can be pressed.
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop");
    backdrop->transform()->SetParent(root->transform(), false);
    engine::ui::RectTransform::Ensure(backdrop)->StretchToParent();
    backdrop->AddComponent<engine::ui::Image>()->SetColor(kNight);
    // The poster is laid out on the reference screen and shrinks to fit a narrower one
    // (a phone held upright); the badge and the close button keep to the corners.
    engine::GameObject* poster = Element("Poster", backdrop, {0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 1080.0f});
    poster->AddComponent<engine::ui::ScaleToFit>()->margin = 0.0f;
    Block("Sky", poster, {0.5f, 0.5f}, {0.0f, 60.0f}, {1920.0f, 620.0f}, kSky);

    BuildPicture(poster);
    PlacedText("Badge", backdrop, {0.0f, 1.0f}, {150.0f, -60.0f}, {260.0f, 60.0f}, Phrase("ADVERT"), 36.0f,
               tricks::kClockWhite);
    PlacedText("Title", poster, {0.5f, 1.0f}, {0.0f, -250.0f}, {1500.0f, 150.0f}, Phrase("STUNT CAR"),
               116.0f, tricks::kStuntYellow);
    PlacedText("Tagline", poster, {0.5f, 0.0f}, {0.0f, 200.0f}, {1700.0f, 90.0f},
               Phrase("Jump the ramps, loop the loop, wreck in style!"), 62.0f, tricks::kDriftCyan);
    PlacedText("Call", poster, {0.5f, 0.0f}, {0.0f, 95.0f}, {1700.0f, 80.0f}, Phrase("Free on your phone"), 50.0f,
               tricks::kClockWhite);

    engine::GameObject* closeObject = Element("Close", backdrop, {1.0f, 1.0f}, {-110.0f, -90.0f}, {180.0f, 110.0f});
    auto* closeImage = closeObject->AddComponent<engine::ui::Image>();
    closeImage->SetColor(tricks::kBannerPink);
    auto* button = closeObject->AddComponent<engine::ui::Button>();
    advert->CloseLabel =
        PlacedText("Label", closeObject, {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 100.0f}, "", 44.0f, tricks::kClockWhite);
    advert->CloseLabel->wordWrapping = false;
    advert->CloseLabel->shrinkToFit = true;  // "CLOSE" and its countdown in every language
    advert->CloseLabel->fitMargin = 12.0f;
    advert->CloseButton = button;
    // Keys and a controller work it too: once the countdown is over the close button takes
    // the focus (Enter, A), and the back key (Escape, B, a phone's back button) closes it.
    auto* scope = root->AddComponent<engine::ui::FocusScope>();
    scope->firstSelected = button;
    engine::Ref<HouseAdvert> self(advert);
    scope->onCancel.AddListener([self] {
        if (HouseAdvert* shown = self.Get()) shown->Close();
    });
    return root;
}

void InstallHouseAdvert() {
    engine::ads::LocalAdProvider::SetPresenter([](std::function<void()> close) { BuildHouseAdvert(std::move(close)); });
}

}  // namespace content::services
