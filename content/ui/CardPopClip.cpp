/*
 * Builds the entry animation of modal cards once, on first use, and attaches that same clip to
 * each panel that asks for it, so a change made to the clip at run time would show on all of them.
 */
#include "content/ui/CardPopClip.h"

#include <string>

#include "content/tricks/TrickTextStyle.h"
#include "content/ui/UIStyle.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace content::ui {

std::shared_ptr<engine::AnimationClip> CardPopClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("CardPop");
        c->wrapMode = engine::WrapMode::Once;
        content::tricks::KeyProperty(*c, "", "CanvasGroup", "alpha", {{0.0f, 0.0f}, {0.15f, 1.0f}});
        // The path starts at the animated panel, so the scale only reaches a "Card" that sits
        // under a child named kCardFitName.
        content::tricks::KeyScale(*c, std::string(kCardFitName) + "/Card", {{0.0f, 0.85f}, {0.2f, 1.04f}, {0.3f, 1.0f}});
        return c;
    }();
    return clip;
}

void AddCardPop(engine::GameObject& panel) {
    panel.AddComponent<engine::ui::CanvasGroup>();
    auto* animation = panel.AddComponent<engine::Animation>();
    animation->playAutomatically = false;  // the menus play it when they show the panel
    animation->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animation->SetClip(CardPopClip());
}

}  // namespace content::ui
