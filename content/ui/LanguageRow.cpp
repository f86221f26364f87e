// The row of language toggles: one per language the game offers, the current one on
// and wearing the sunny edge.

#include "content/ui/LanguageRow.h"

#include <iterator>

#include "content/ui/UISprites.h"
#include "content/ui/UIStyle.h"
#include "engine/core/GameObject.h"
#include "engine/services/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ui/LanguageToggle.h"

namespace content::ui {

// Lays out six toggles side by side in one ToggleGroup, so that picking a language releases the
// one picked before. Each pass of the loop builds one item: the button sprites, a ring that shows
// while the toggle is on, the label, and a LanguageToggle that carries the language code. The
// starting state comes from the locale selected when the row is built and is set silently, so that
// building a row does not count as choosing a language.
void AddLanguageRow(engine::GameObject* parent, engine::Vector2 position) {
    struct Language {
        const char* code;
        const char* label;
    };
    static constexpr Language kLanguages[] = {{"en", "EN"}, {"de", "DE"}, {"es", "ES"},
                                              {"fr", "FR"}, {"it", "IT"}, {"pt", "PT"}};
    constexpr float kWidth = 96.0f, kGap = 14.0f;  // canvas units
    // Six widths and five gaps: 6 * 96 + 5 * 14 = 646. The first centre is then -323 + 48 = -275
    // and the last 275, 110 apart.
    const float total = std::size(kLanguages) * kWidth + (std::size(kLanguages) - 1) * kGap;
    engine::GameObject* row = Element("Languages", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {total, 84.0f});
    auto* group = row->AddComponent<engine::ui::ToggleGroup>();
    const auto selected = engine::services::Localization::Instance().SelectedLocale();
    // Without a selected locale English is marked. A code missing from the table matches no entry,
    // so no toggle is set on below.
    const std::string current = selected ? selected->code : "en";
    for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
        const float x = -total * 0.5f + kWidth * 0.5f + i * (kWidth + kGap);
        engine::GameObject* item = Element(std::string("Language_") + kLanguages[i].code, row, {0.5f, 0.5f},
                                           {0.5f, 0.5f}, {x, 0.0f}, {kWidth, 84.0f});
        auto* image = item->AddComponent<engine::ui::Image>();
        auto* toggle = item->AddComponent<engine::ui::Toggle>();
        toggle->transition = engine::ui::Selectable::Transition::SpriteSwap;
        image->SetSprite(RoundedRect(112, 84, 22.0f, kSecondary, kInk, 5.0f));
        toggle->spriteState.highlightedSprite = RoundedRect(112, 84, 22.0f, engine::Color(0.25f, 0.58f, 0.98f, 1.0f), kInk, 5.0f);
        toggle->spriteState.pressedSprite = RoundedRect(112, 84, 22.0f, engine::Color(0.1f, 0.32f, 0.62f, 1.0f), kInk, 5.0f);
        toggle->spriteState.selectedSprite = RoundedRect(112, 84, 22.0f, kSecondary, kWhite, 9.0f);
        // The chosen language wears the sunny edge.
        engine::GameObject* mark = FullElement("On", item);
        auto* ring = mark->AddComponent<engine::ui::Image>();
        ring->SetSprite(RoundedRect(112, 84, 22.0f, kPrimary, kTitle, 7.0f));
        // The ring covers the whole item, so it must let the pointer through to the toggle's own
        // image.
        ring->raycastTarget = false;
        engine::GameObject* label = FullElement("Label", item);
        AddText(*label, kLanguages[i].label, kBodySize, kWhite);
        toggle->SetIsOnWithoutNotify(current == kLanguages[i].code);
        toggle->SetGraphic(ring);
        toggle->SetGroup(group);
        item->AddComponent<LanguageToggle>()->_language = kLanguages[i].code;
    }
}

}  // namespace content::ui
