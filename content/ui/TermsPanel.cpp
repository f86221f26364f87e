// The terms panel of the first start: what the player agrees to, with links to the
// privacy policy and the terms, and accept (focused) or decline.

#include "content/ui/Bind.h"
#include "content/ui/InterfacePanels.h"
#include "content/ui/UIStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"
#include "game/core/Common.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/LinkHandler.h"
#include "game/ui/TOSPanel.h"

namespace content::ui {

namespace {

using Tarnwick::Common;
using Tarnwick::Localization::Phrase;

// Unlike the pause panel, this one binds no cancel action to its focus scope, so the only handlers
// connected here are those of the accept and decline buttons.
engine::GameObject* BuildTermsPanel() {
    engine::GameObject* root = engine::GameObject::Create("TermsPanel");
    engine::ui::RectTransform::Ensure(root)->StretchToParent();
    AddDim(root);
    // Made before the buttons, since both of them call methods on this component.
    auto* terms = root->AddComponent<TOSPanel>();
    auto* scope = root->AddComponent<engine::ui::FocusScope>();
    // Upright, a narrower and taller card: the words wrap onto more lines.
    engine::GameObject* card = AddCard(root, {0.0f, 0.0f}, {1320.0f, 760.0f}, engine::Vector2(1000.0f, 1100.0f));

    engine::GameObject* title = Element("Title", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -90.0f}, {920.0f, 110.0f});
    AddPhrase(*title, Phrase("BEFORE YOU PLAY"), kHeadingSize, kTitle);

    engine::GameObject* body = Element("Body", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {1120.0f, 330.0f});
    // Replaces the placement given just above with one for each orientation. Upright, the text is
    // 880 units wide in a 1000-unit card instead of 1120 in 1320, and its height grows from 330 to
    // 600 to hold the extra lines. Change these sizes together with the card's.
    PlaceByOrientation(*body, {0.0f, 40.0f}, {0.0f, 60.0f}, {1120.0f, 330.0f}, {880.0f, 600.0f});
    auto* localizer = AddPhrase(*body,
                                Phrase("Stunt Car shows adverts and counts how the game is played. Please read our "
                                       "<link=\"{PrivacyUrl}\"><color=#73D9FF>privacy policy</color></link> and our "
                                       "<link=\"{TermsUrl}\"><color=#73D9FF>terms of service</color></link>, and "
                                       "accept them to play."),
                                kBodySize + 4.0f, kWhite);
    // The names must match the placeholders in the phrase exactly, in every translation too, since
    // the link targets are filled in through them.
    localizer->Fields["PrivacyUrl"] = [] { return Common::URL_PRIVACY; };
    // The path brings its own slash, so the homepage constant has to end without one.
    localizer->Fields["TermsUrl"] = [] { return Common::URL_HOMEPAGE + "/terms"; };
    // AddPhrase already refreshed once, when neither field was bound. This second refresh is what
    // puts the addresses into the links.
    localizer->Refresh();
    // These settings must follow AddPhrase, whose text starts out with the pointer switched off.
    auto* text = body->GetComponent<engine::ui::Text>();
    text->wordWrapping = true;
    text->lineSpacing = 1.2f;
    text->raycastTarget = true;  // the links take clicks
    body->AddComponent<LinkHandler>();

    // The two buttons sit 230 units either side of the middle and are 420 wide, so 40 units stay
    // free between them and the pair spans 880, which also fits the upright card's 1000.
    engine::ui::Button* accept = AddButton(card, "AcceptButton", Phrase("ACCEPT"), {0.5f, 0.0f}, {230.0f, 120.0f},
                                           {420.0f, 120.0f}, ButtonStyle::Primary);
    OnClick(*accept, terms, &TOSPanel::OkClick);
    engine::ui::Button* decline = AddButton(card, "DeclineButton", Phrase("DECLINE"), {0.5f, 0.0f}, {-230.0f, 120.0f},
                                            {420.0f, 120.0f}, ButtonStyle::Warning);
    OnClick(*decline, terms, &TOSPanel::CancelClick);
    scope->firstSelected = accept;
    return root;
}

}  // namespace

engine::Template TermsPanelTemplate() { return engine::Template("TermsPanel", &BuildTermsPanel); }

}  // namespace content::ui
