/*
 * Builds the shared pieces of the interface: scaled canvases, placed elements, outlined and
 * translated texts, dims, cards and buttons. Element is the base for most of them, creating an
 * object, attaching it to its parent and setting its rectangle. AddButton goes on from there to
 * StyleButton for the pictures of each state, then to AddPhrase and FitLabel for the words, and
 * AddPhrase itself starts with AddText. The rounded pictures come from RoundedRect, which keeps
 * what it has drawn, so buttons of equal size and style share their sprites.
 */
#include "content/ui/UIStyle.h"

#include <algorithm>
#include <cmath>

#include "content/ui/UISprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScaleToFit.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/services/TextLocalizer.h"

namespace content::ui {

using engine::Color;
using engine::Vector2;

namespace {

Color Scaled(const Color& c, float f) { return Color(glm::min(glm::vec3(c) * f, glm::vec3(1.0f)), c.a); }

Color FillOf(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary: return kPrimary;
        case ButtonStyle::Secondary: return kSecondary;
        case ButtonStyle::Warning: return kWarning;
    }
    // Reached only by a value outside the three styles. With no default label in the switch,
    // compilers that check enums can warn when a new style is not handled.
    return kSecondary;
}

}  // namespace

engine::ui::Canvas* AddScaledCanvas(engine::GameObject& object, int sortingOrder) {
    auto* canvas = object.AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Expand, turned on portrait screens: the reference screen always fits.
    object.AddComponent<engine::ui::CanvasScaler>()->referenceResolution = Vector2(kReferenceWidth, kReferenceHeight);
    return canvas;
}

// With equal anchors, size is the element's own size. With anchors apart, it is added to the
// stretched size, so -80 means 80 units less than the parent. A null parent leaves the object at
// the top level.
engine::GameObject* Element(const std::string& name, engine::GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 position, Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name);
    if (parent) object->transform()->SetParent(parent->transform(), false);
    auto* rect = engine::ui::RectTransform::Ensure(object);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

engine::GameObject* FullElement(const std::string& name, engine::GameObject* parent) {
    return Element(name, parent, Vector2(0.0f), Vector2(1.0f), Vector2(0.0f), Vector2(0.0f));
}

engine::ui::Text* AddText(engine::GameObject& object, const std::string& text, float fontSize, const Color& color) {
    auto* label = object.AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->SetColor(color);
    label->horizontalAlignment = engine::ui::HorizontalAlignment::Center;
    label->verticalAlignment = engine::ui::VerticalAlignment::Middle;
    label->raycastTarget = false;
    // Outline and shadow follow the font size so that large and small texts look alike. At size 50
    // the outline is 3.5 rounded to 4, and the shadow falls 2 to the right and 3 down.
    label->outlineWidth = std::round(fontSize * 0.07f);
    label->minOutlinePixels = 1.5f;  // still edged in a small window
    label->outlineColor = kInk;
    label->shadow = true;
    label->shadowOffset = {fontSize * 0.04f, -fontSize * 0.06f};
    label->shadowColor = {0.0f, 0.0f, 0.0f, 0.45f};
    return label;
}

// The phrase serves as both the first text and the key for the translation. It must not be null,
// because it is turned into a std::string.
Tarnwick::Localization::TextLocalizer* AddPhrase(engine::GameObject& object, const char* phrase, float fontSize,
                                                 const Color& color) {
    AddText(object, phrase, fontSize, color);
    auto* localizer = object.AddComponent<Tarnwick::Localization::TextLocalizer>();
    localizer->PhraseKey = phrase;
    localizer->Refresh();
    return localizer;
}

// Copies the text's rectangle as it is now, so call this after the text has been placed; the plate
// does not follow later moves.
engine::GameObject* AddBacking(engine::GameObject& textObject) {
    engine::Transform* parent = textObject.transform()->parent();
    auto* textRect = engine::ui::RectTransform::Ensure(&textObject);
    engine::GameObject* plate = engine::GameObject::Create(textObject.name() + "Backing");
    if (parent) plate->transform()->SetParent(parent, false);
    auto* rect = engine::ui::RectTransform::Ensure(plate);
    rect->SetAnchors(textRect->anchorMin, textRect->anchorMax);
    rect->pivot = textRect->pivot;
    rect->anchoredPosition = textRect->anchoredPosition;
    rect->sizeDelta = textRect->sizeDelta;
    // Used for the picture only. A stretched text can have a size delta of zero or less, which
    // cannot be a texture size, so each side is at least 8 pixels.
    const engine::Vector2 size = glm::max(textRect->sizeDelta, engine::Vector2(8.0f));
    auto* image = plate->AddComponent<engine::ui::Image>();
    image->SetSprite(RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), size.y * 0.5f,
                                 Color(kInk.r, kInk.g, kInk.b, 0.62f), Color(kInk.r, kInk.g, kInk.b, 0.0f), 0.0f));
    image->raycastTarget = false;
    // Later siblings are drawn on top, and the plate was just added after the text. Moving the
    // text to the end puts it back in front, and also in front of its other siblings.
    textObject.transform()->SetAsLastSibling();
    return plate;
}

void PlaceByOrientation(engine::GameObject& object, Vector2 landscapeAt, Vector2 portraitAt) {
    // Reads the current size and uses it both ways up, so the size must be set before this call.
    const Vector2 size = engine::ui::RectTransform::Ensure(&object)->sizeDelta;
    PlaceByOrientation(object, landscapeAt, portraitAt, size, size);
}

void PlaceByOrientation(engine::GameObject& object, Vector2 landscapeAt, Vector2 portraitAt, Vector2 landscapeSize,
                        Vector2 portraitSize) {
    auto* place = object.AddComponent<engine::ui::OrientationPlacement>();
    place->landscape = {Vector2(0.5f), Vector2(0.5f), landscapeAt, landscapeSize};
    place->portrait = {Vector2(0.5f), Vector2(0.5f), portraitAt, portraitSize};
    // Applied at once, so the element is already in place before any change of orientation.
    place->Apply();
}

engine::GameObject* AddDim(engine::GameObject* parent) {
    engine::GameObject* dim = FullElement("Dim", parent);
    dim->AddComponent<engine::ui::Image>()->SetColor(kDim);  // raycast target: nothing behind is clicked
    return dim;
}

engine::GameObject* AddCard(engine::GameObject* parent, Vector2 position, Vector2 size,
                            std::optional<Vector2> portraitSize) {
    // The holder shrinks the card to fit a small or narrow screen; the card's own scale
    // stays free for the entry clip.
    engine::GameObject* fit = Element(kCardFitName, parent, Vector2(0.5f), Vector2(0.5f), position, size);
    fit->AddComponent<engine::ui::ScaleToFit>();
    // The position is the same both ways up; only the size changes. The card is stretched over the
    // holder and follows it.
    if (portraitSize) PlaceByOrientation(*fit, position, position, size, *portraitSize);
    engine::GameObject* card = FullElement("Card", fit);
    auto* image = card->AddComponent<engine::ui::Image>();
    // One rounded card sliced to any size: its corners and outline keep their width.
    static const std::shared_ptr<engine::ui::Sprite> sliced = [] {
        constexpr int kSide = 128;
        constexpr float kBorder = 56.0f;  // pixels: the corner radius and the outline, with room
        // The sprite RoundedRect returns has no border, so a second one is made over the same
        // texture. The 36-pixel corners and 6-pixel outline lie within the 56-pixel border, and
        // the middle 128 - 2 * 56 = 16 pixels are what stretches.
        return engine::ui::Sprite::Create(RoundedRect(kSide, kSide, 36.0f, kCard, kCardEdge, 6.0f)->texture, std::nullopt,
                                          engine::Vector4(kBorder));
    }();
    image->SetSprite(sliced);
    image->type = engine::ui::Image::Type::Sliced;
    return card;
}

// Keeps the words on one line and makes them smaller when they are too long, as a translation may
// be.
void FitLabel(engine::ui::Text& label) {
    label.wordWrapping = false;
    label.shrinkToFit = true;
    label.fitMargin = kLabelMargin;
}

void StyleButton(engine::ui::Button& button, engine::ui::Image& image, Vector2 size, ButtonStyle style) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Half the height gives fully round ends, up to a limit of 34: a button 60 high gets 30, one
    // 88 high gets 34 and keeps a straight piece at its sides.
    const float radius = std::min(size.y * 0.5f, 34.0f);
    const Color fill = FillOf(style);
    image.SetSprite(RoundedRect(w, h, radius, fill, kInk, 5.0f));
    button.transition = engine::ui::Selectable::Transition::SpriteSwap;
    button.spriteState.highlightedSprite = RoundedRect(w, h, radius, Scaled(fill, 1.15f), kInk, 5.0f);
    button.spriteState.pressedSprite = RoundedRect(w, h, radius, Scaled(fill, 0.75f), kInk, 5.0f);
    // Focus: a thick white ring, readable on every background.
    button.spriteState.selectedSprite = RoundedRect(w, h, radius, Scaled(fill, 1.1f), kWhite, 9.0f);
    button.spriteState.disabledSprite = RoundedRect(w, h, radius, Color(0.4f, 0.4f, 0.45f, 0.8f), kInk, 5.0f);
}

// The fill is fully transparent, so only the ring covers the button. It uses the radius rule of
// StyleButton to follow the same corners, and starts switched off until the button shows it as its
// focus graphic.
void AddFocusRing(engine::ui::Button& button, Vector2 size) {
    engine::GameObject* ring = FullElement("FocusRing", button.gameObject());
    auto* image = ring->AddComponent<engine::ui::Image>();
    image->SetSprite(RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), std::min(size.y * 0.5f, 34.0f),
                                 Color(1.0f, 1.0f, 1.0f, 0.0f), kWhite, 9.0f));
    image->raycastTarget = false;
    image->SetEnabled(false);
    button.focusGraphic = image;
}

engine::ui::Button* AddButton(engine::GameObject* parent, const std::string& name, const char* phrase, Vector2 anchor,
                              Vector2 position, Vector2 size, ButtonStyle style) {
    // One anchor serves as both minimum and maximum, so size is the real size of the button, and
    // StyleButton can draw its pictures to match.
    engine::GameObject* object = Element(name, parent, anchor, anchor, position, size);
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* button = object->AddComponent<engine::ui::Button>();
    StyleButton(*button, *image, size, style);
    if (phrase) {
        engine::GameObject* label = FullElement("Label", object);
        // Low buttons get smaller words: at a height of 88 the limit is 38.72, while on tall
        // buttons the fixed size takes over.
        AddPhrase(*label, phrase, std::min(kButtonTextSize + 6.0f, size.y * 0.44f), kWhite);
        FitLabel(*label->GetComponent<engine::ui::Text>());
    }
    return button;
}

}  // namespace content::ui
