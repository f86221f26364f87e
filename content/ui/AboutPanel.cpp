// The about panel: who made the game, the music's credit, links to both, the version,
// and back (focused; also the back key).

#include "content/ui/Bind.h"
#include "content/ui/CardPopClip.h"
#include "content/ui/InterfacePanels.h"
#include "content/ui/UIStyle.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"
#include "game/core/Common.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/ButtonEvent.h"
#include "game/ui/LinkHandler.h"
#include "game/ui/VersionText.h"

namespace content::ui {

namespace {

using Tarnwick::ButtonEvent;
using Tarnwick::Common;
using Tarnwick::Localization::Phrase;

// Builds the whole panel in code and wires it to one ButtonEvent on the root, which both ways of
// closing the panel go through.
engine::GameObject* BuildAboutPanel() {
    engine::GameObject* root = engine::GameObject::Create("AboutPanel");
    engine::ui::RectTransform::Ensure(root)->StretchToParent();
    AddDim(root);
    auto* handlers = root->AddComponent<ButtonEvent>();
    auto* scope = root->AddComponent<engine::ui::FocusScope>();
    // The back key calls the same handler as the back button below, so a change to how the panel
    // closes belongs in AboutClose.
    OnCancel(*scope, handlers, &ButtonEvent::AboutClose);
    // Upright, a narrower and taller card: the words wrap onto more lines.
    engine::GameObject* card = AddCard(root, {0.0f, 0.0f}, {1240.0f, 760.0f}, engine::Vector2(1000.0f, 1000.0f));

    engine::GameObject* title = Element("Title", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 110.0f});
    AddPhrase(*title, Phrase("ABOUT"), kHeadingSize, kTitle);

    engine::GameObject* body = Element("Body", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {1080.0f, 330.0f});
    // The first position and size repeat the ones given to Element; the second pair is for the
    // upright card. The body leaves (1240 - 1080) / 2 = 80 units free at each side of the wide
    // card and (1000 - 880) / 2 = 60 on the upright one, so resize card and body together.
    PlaceByOrientation(*body, {0.0f, 40.0f}, {0.0f, 70.0f}, {1080.0f, 330.0f}, {880.0f, 520.0f});
    // The names in braces are placeholders, filled from the localizer's Fields; each must match a
    // key set below exactly, in every translation too.
    auto* localizer = AddPhrase(*body,
                                Phrase("Stunt Car is made by Tarnwick Games: ramps, rolls and wrecks for everyone.<br>"
                                       "Visit <link=\"{HomepageUrl}\"><color=#73D9FF>our website</color></link>.<br>"
                                       "The music is credited on <link=\"{MusicUrl}\"><color=#73D9FF>its own "
                                       "page</color></link>."),
                                kBodySize + 2.0f, kWhite);
    localizer->Fields["HomepageUrl"] = [] { return Common::URL_HOMEPAGE; };
    localizer->Fields["MusicUrl"] = [] { return Common::URL_MUSIC; };
    // Comes after both fields are set, so that the text is formed again with the two link targets
    // in place.
    localizer->Refresh();
    auto* text = body->GetComponent<engine::ui::Text>();
    text->lineSpacing = 1.25f;
    text->raycastTarget = true;  // the links take clicks
    // Sits on the same object as the text whose links it handles.
    body->AddComponent<LinkHandler>();

    engine::GameObject* version = Element("Version", card, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 215.0f}, {800.0f, 50.0f});
    // Plain text, not a phrase, as there is nothing to translate: version "1.2" with code 34 would
    // read "v1.2-34".
    AddText(*version,
            std::string("v").append(engine::Application::version()).append("-").append(
                std::to_string(Tarnwick::UI::VersionText::GetVersionCode())),
            kSmallSize, engine::Color(0.8f, 0.8f, 0.9f, 1.0f));

    engine::ui::Button* back = AddButton(card, "BackButton", Phrase("BACK"), {0.5f, 0.0f}, {0.0f, 110.0f},
                                         {420.0f, 110.0f}, ButtonStyle::Primary);
    OnClick(*back, handlers, &ButtonEvent::AboutClose);
    // Set this late because the button has to exist first; the scope was made before the card.
    scope->firstSelected = back;

    AddCardPop(*root);
    return root;
}

}  // namespace

engine::Template AboutPanelTemplate() { return engine::Template("AboutPanel", &BuildAboutPanel); }

}  // namespace content::ui
