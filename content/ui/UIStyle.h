#pragma once
// The one look of the interface, laid out on the 1920 x 1080 reference screen: deep
// night-blue cards with a sunny outline, bold white words with a dark outline, orange
// main buttons and blue secondary ones, and a white ring round the button the keys
// have focused. The helpers build the pieces every panel is made of.

#include <optional>
#include <string>

#include "engine/math/Types.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
namespace Tarnwick::Localization {
class TextLocalizer;
}

namespace content::ui {

// Colours, RGBA in [0, 1].
inline constexpr engine::Color kInk{0.08f, 0.03f, 0.12f, 1.0f};         // outlines and shadows
inline constexpr engine::Color kCard{0.10f, 0.09f, 0.24f, 0.94f};       // panel cards
inline constexpr engine::Color kCardEdge{1.0f, 0.84f, 0.12f, 1.0f};     // the cards' outline
inline constexpr engine::Color kDim{0.02f, 0.01f, 0.06f, 0.55f};        // behind a modal panel
inline constexpr engine::Color kPrimary{1.0f, 0.55f, 0.08f, 1.0f};      // main buttons
inline constexpr engine::Color kSecondary{0.16f, 0.46f, 0.86f, 1.0f};   // other buttons
inline constexpr engine::Color kWarning{0.78f, 0.18f, 0.24f, 1.0f};     // decline, withdraw
inline constexpr engine::Color kTitle{1.0f, 0.84f, 0.12f, 1.0f};        // titles
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kLink{0.45f, 0.85f, 1.0f, 1.0f};         // links inside texts

inline constexpr float kReferenceWidth = 1920.0f;   // canvas units
inline constexpr float kReferenceHeight = 1080.0f;  // canvas units

// Font sizes, canvas units.
inline constexpr float kTitleSize = 84.0f;
inline constexpr float kHeadingSize = 64.0f;
inline constexpr float kButtonTextSize = 44.0f;
inline constexpr float kBodySize = 34.0f;
inline constexpr float kSmallSize = 26.0f;

enum class ButtonStyle { Primary, Secondary, Warning };

// A root canvas scaled from the reference screen, drawn above canvases of lower order.
engine::ui::Canvas* AddScaledCanvas(engine::GameObject& object, int sortingOrder);

// A child of `parent` placed by anchors (fractions of the parent), the pivot's offset
// from them and its size, canvas units.
engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size);
// A child covering its parent.
engine::GameObject* FullElement(const std::string& name, engine::GameObject* parent);

// A text in the interface's face: outlined, with a shadow.
engine::ui::Text* AddText(engine::GameObject& object, const std::string& text, float fontSize,
                          const engine::Color& color);
// The same showing the translation of an English phrase (written Phrase("...")).
Tarnwick::Localization::TextLocalizer* AddPhrase(engine::GameObject& object, const char* phrase, float fontSize,
                                                 const engine::Color& color);

// A dark rounded plate behind the text on `textObject`, for a text drawn straight over
// the world, so it reads on sand and snow alike. Call it right after creating the
// text's element: the plate goes just before it among its siblings.
engine::GameObject* AddBacking(engine::GameObject& textObject);

// Places `object` (anchored at its parent's middle) at `landscapeAt` on a landscape
// screen and `portraitAt` on a portrait one, canvas units from the middle; the sizes
// are its current size unless given.
void PlaceByOrientation(engine::GameObject& object, engine::Vector2 landscapeAt, engine::Vector2 portraitAt);
void PlaceByOrientation(engine::GameObject& object, engine::Vector2 landscapeAt, engine::Vector2 portraitAt,
                        engine::Vector2 landscapeSize, engine::Vector2 portraitSize);

// A dark see-through layer over the whole parent that catches every pointer.
engine::GameObject* AddDim(engine::GameObject* parent);
// A rounded card ("Card") of the given size, canvas units, centred at `position`, in a
// holder (kCardFitName) that shrinks it to fit screens smaller than the reference.
inline constexpr const char* kCardFitName = "CardFit";
// With `portraitSize` the card takes that size on a portrait screen.
engine::GameObject* AddCard(engine::GameObject* parent, engine::Vector2 position, engine::Vector2 size,
                            std::optional<engine::Vector2> portraitSize = std::nullopt);

// A rounded button with a localized label; its sprites show hover, press and focus.
engine::ui::Button* AddButton(engine::GameObject* parent, const std::string& name, const char* phrase,
                              engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                              ButtonStyle style);
// Canvas units a button's label keeps free at each side.
inline constexpr float kLabelMargin = 22.0f;
// A button's label on one line, shrunk to fit its button with kLabelMargin to spare.
void FitLabel(engine::ui::Text& label);

// A white ring over the button, shown while it has the focus.
void AddFocusRing(engine::ui::Button& button, engine::Vector2 size);
// The sprites of a button of that size and style on `button` (background and states).
void StyleButton(engine::ui::Button& button, engine::ui::Image& image, engine::Vector2 size, ButtonStyle style);

}  // namespace content::ui
