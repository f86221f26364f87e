// The title shown while the scene starts: the game's name pops in over a dark sky,
// a "loading" line fades in, and the canvas fades out once the car is placed.

#include <memory>

#include "content/tricks/TrickTextStyle.h"
#include "content/ui/InterfacePanels.h"
#include "content/ui/UIStyle.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScaleToFit.h"
#include "content/ui/UISprites.h"
#include "game/core/Common.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/LoadingScreen.h"

namespace content::ui {

namespace {

using content::tricks::KeyProperty;
using content::tricks::KeyScale;
using Tarnwick::Localization::Phrase;

constexpr const char* kTextClip = "TitleScreenText";
constexpr float kFadeSeconds = 0.6f;

// Built on the first call and then shared by every title canvas, so a change made to the returned
// clip would show in all of them.
std::shared_ptr<engine::AnimationClip> TitleTextClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>(kTextClip);
        c->wrapMode = engine::WrapMode::Once;
        // The paths start at the object that carries the Animation and must match the element
        // names in BuildTitleCanvas; renaming an element there means changing its path here. The
        // scale overshoots to 1.15 and dips to 0.95 before it rests at 1, which gives the pop its
        // bounce.
        KeyScale(*c, "Words/Title", {{0.0f, 0.3f}, {0.35f, 1.15f}, {0.5f, 0.95f}, {0.62f, 1.0f}});
        KeyProperty(*c, "Words/Title", "Text", "color.a", {{0.0f, 0.0f}, {0.2f, 1.0f}});
        // The second zero key holds the subtitle hidden until 0.5 s. Without it the fade would
        // begin at once; with it the line is about half visible at 0.7 s.
        KeyProperty(*c, "Words/Subtitle", "Text", "color.a", {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.9f, 1.0f}});
        // Held hidden until 0.9 s, then one dip to half strength as a pulse. The last key sits at
        // the clip's end, so kTitleSeconds has to stay above 1.7 for the keys to remain in order.
        KeyProperty(*c, "Loading", "Text", "color.a", {{0.0f, 0.0f}, {0.9f, 0.0f}, {1.3f, 1.0f}, {1.7f, 0.5f}, {kTitleSeconds, 1.0f}});
        // The event falls on the clip's very end, and the length is set to the same moment, so the
        // two must change together.
        c->AddEvent(kTitleSeconds, LoadingScreen::TextFinishedEventName);
        c->SetLength(kTitleSeconds);
        return c;
    }();
    return clip;
}

// The clip and its event take their names from LoadingScreen, so both sides agree on them. The
// event comes at 0.6 s, when the alpha has reached zero.
std::shared_ptr<engine::AnimationClip> FadeoutClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>(LoadingScreen::FadeoutClipName);
        c->wrapMode = engine::WrapMode::Once;
        // The empty path means the animated object itself: one alpha on its CanvasGroup fades the
        // backdrop and all the words together.
        KeyProperty(*c, "", "CanvasGroup", "alpha", {{0.0f, 1.0f}, {kFadeSeconds, 0.0f}});
        c->AddEvent(kFadeSeconds, LoadingScreen::FadeoutFinishedEventName);
        return c;
    }();
    return clip;
}

engine::GameObject* BuildTitleCanvas() {
    engine::GameObject* root = engine::GameObject::Create("TitleCanvas");
    engine::ui::RectTransform::Ensure(root)->StretchToParent();
    root->SetTag(Tarnwick::Common::TAG_LOADINGSCREEN);
    // The fade-out clip drives this group, so it has to be on the same object as the Animation.
    root->AddComponent<engine::ui::CanvasGroup>();
    auto* backdrop = root->AddComponent<engine::ui::Image>();
    backdrop->raycastTarget = false;  // the menu under the fading title takes clicks at once
    backdrop->SetSprite(VerticalGradient(engine::Color(0.05f, 0.04f, 0.16f, 1.0f), engine::Color(0.42f, 0.12f, 0.30f, 1.0f)));

    // The words shrink together on a screen narrower than the reference (a phone held upright).
    engine::GameObject* words = Element("Words", root, {0.5f, 0.58f}, {0.5f, 0.58f}, {0.0f, -52.5f}, {1600.0f, 325.0f});
    words->AddComponent<engine::ui::ScaleToFit>();
    engine::GameObject* title = Element("Title", words, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -110.0f}, {1600.0f, 220.0f});
    AddPhrase(*title, Phrase("STUNT CAR"), 190.0f, kTitle);
    title->transform()->SetLocalScale(glm::vec3(0.3f, 0.3f, 1.0f));  // the clip's first pose
    // The title takes the top 220 units of the 325 and the subtitle the bottom 90, which leaves 15
    // between them.
    engine::GameObject* subtitle = Element("Subtitle", words, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 45.0f}, {1600.0f, 90.0f});
    AddPhrase(*subtitle, Phrase("RAMPS, ROLLS AND WRECKS"), kHeadingSize, kWhite);
    // A child of the root, not of Words, so it is not shrunk with them and its clip path is just
    // its name.
    engine::GameObject* loading = Element("Loading", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 110.0f}, {900.0f, 60.0f});
    AddPhrase(*loading, Phrase("LOADING..."), kBodySize, kWhite);

    root->AddComponent<LoadingScreen>();
    auto* animation = root->AddComponent<engine::Animation>();
    // Unscaled time keeps the title moving even when the game's time scale is slowed or zero.
    animation->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animation->SetClip(TitleTextClip());
    // Added beside the title clip without replacing it as the component's main clip.
    animation->AddClip(FadeoutClip());
    return root;
}

}  // namespace

engine::Template TitleCanvasTemplate() { return engine::Template("TitleCanvas", &BuildTitleCanvas); }

}  // namespace content::ui
