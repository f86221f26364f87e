// The end screen: how the run ended, its score, the best score and the time, the points
// of each trick, and continue (focused), which starts the next run.

#include <memory>

#include "content/tricks/TrickTextStyle.h"
#include "content/ui/Bind.h"
#include "content/ui/CardPopClip.h"
#include "content/ui/InterfacePanels.h"
#include "content/ui/UIStyle.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Common.h"
#include "game/services/GameEndScreen.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/ButtonEvent.h"
#include "game/ui/GameEndHighScoreText.h"
#include "game/ui/GameEndScoreText.h"
#include "game/ui/GameEndTimeText.h"
#include "game/ui/EndScreenHeading.h"
#include "game/ui/NewBestBanner.h"
#include "game/ui/ReasonText.h"
#include "game/ui/ResultPanelScore.h"

namespace content::ui {

namespace {

using ScoreType = Tarnwick::Common::Score::ScoreType;
using Tarnwick::ButtonEvent;
using Tarnwick::Localization::Phrase;

// The card is 1000 units wide when upright, so 960 leaves 40 to spare.
constexpr float kLineWidth = 960.0f;  // canvas units: within the card upright too

// A templated line whose field the component on the same object fills.
template <class Filler>
void AddFilledLine(engine::GameObject* card, const char* name, const char* phrase, const char* field,
                   std::string Filler::*member, float y, float size, const engine::Color& color) {
    // Anchored to the middle of the card's top edge, so a negative y moves the line down; the box
    // is 1.4 times the font size high, which leaves room around the letters.
    engine::GameObject* line = Element(name, card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {kLineWidth, size * 1.4f});
    auto* filler = line->AddComponent<Filler>();
    auto* localizer = AddPhrase(*line, phrase, size, color);
    engine::Ref<Filler> ref(filler);
    // The localizer calls this for the field's value, so it reads the member's current text rather
    // than a copy made now. The filler is held weakly: once it is gone, the field becomes an empty
    // string.
    localizer->Fields[field] = [ref, member] {
        const Filler* f = ref.Get();
        return f ? f->*member : std::string();
    };
    // The field was registered only after AddPhrase had set the phrase, so the text is worked out
    // again with the field in place.
    localizer->Refresh();
}

// Two columns of trick rows: the trick's name and its points.
void AddResultRows(engine::GameObject* card) {
    struct Row {
        const char* phrase;
        ScoreType type;
    };
    // The order here is the order on screen: in the two-column layout the first five entries fill
    // the left column and the rest the right one.
    static const Row kRows[] = {
        {Phrase("AIR TIME"), ScoreType::Airtime},       {Phrase("TWO WHEELS"), ScoreType::TwoWheels},
        {Phrase("ROLLS"), ScoreType::Rolling},          {Phrase("LOOPS"), ScoreType::Looping},
        {Phrase("LOOP-THE-LOOP"), ScoreType::LoopTheLoop}, {Phrase("UNDER RAMPS"), ScoreType::Under},
        {Phrase("DRIFTS"), ScoreType::Drifting},        {Phrase("PARTS LOST"), ScoreType::PartRemove},
        {Phrase("PROPS SMASHED"), ScoreType::TerrainProp}, {Phrase("SURVIVAL"), ScoreType::Time},
    };
    // Two columns of five, or one of ten on a portrait screen.
    engine::GameObject* panel = Element("ResultPanel", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -120.0f}, {1120.0f, 300.0f});
    // The first position and size are for landscape, the second for portrait, where ten rows at a
    // pitch of 60 need the full height of 600.
    PlaceByOrientation(*panel, {0.0f, -120.0f}, {0.0f, -130.0f}, {1120.0f, 300.0f}, {560.0f, 600.0f});
    constexpr int kPerColumn = 5;
    // The loop follows the table's size, but the layout holds ten rows. An eleventh (i = 10) would
    // get x = 300 and y = 120, right on top of the sixth, and in portrait y = -330, outside the
    // panel's 600 units.
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
        const float x = i < kPerColumn ? -300.0f : 300.0f;
        // The remainder restarts the count at the top of each column: row 7 has x = 300 and 7 % 5
        // = 2, so y = 120 - 2 * 60 = 0. Rows are 56 high at a pitch of 60, which leaves a gap of
        // 4.
        const float y = 120.0f - (i % kPerColumn) * 60.0f;
        engine::GameObject* row = Element(std::string("Row_") + kRows[i].phrase, panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                                          {x, y}, {500.0f, 56.0f});
        // In portrait the column index plays no part: the rows run straight down from 270 for the
        // first to 270 - 9 * 60 = -270 for the tenth.
        PlaceByOrientation(*row, {x, y}, {0.0f, 270.0f - i * 60.0f});
        // The anchors stretch the name over the left 70% of the row and the points over the
        // remaining 30%; with a zero size on top, that is 350 and 150 of the 500 units.
        engine::GameObject* name = Element("Name", row, {0.0f, 0.0f}, {0.7f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        AddPhrase(*name, kRows[i].phrase, kSmallSize + 2.0f, kWhite);
        name->GetComponent<engine::ui::Text>()->horizontalAlignment = engine::ui::HorizontalAlignment::Left;
        engine::GameObject* points = Element("Points", row, {0.7f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        auto* pointsText = AddText(*points, "0", kSmallSize + 6.0f, kTitle);
        pointsText->horizontalAlignment = engine::ui::HorizontalAlignment::Right;
        // The component needs both values: the type says which trick's points to show, the text is
        // where they go. Until it writes there, the row reads "0".
        auto* result = row->AddComponent<ResultPanelScore>();
        result->ScoreType = kRows[i].type;
        result->ScoreText = pointsText;
    }
}

// "NEW BEST!" stuck on the card's top right corner, beside the title, pulsing, shown
// only when the run beat the best score.
void AddNewBestBanner(engine::GameObject* root, engine::GameObject* card) {
    engine::GameObject* banner = Element("NewBest", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {455.0f, -55.0f}, {420.0f, 70.0f});
    AddPhrase(*banner, Phrase("NEW BEST!"), 46.0f, content::tricks::kBannerPink);
    banner->GetComponent<engine::ui::Text>()->wordWrapping = false;  // one line in every language
    banner->transform()->SetLocalEulerAngles({0.0f, 0.0f, -10.0f});
    // The clip is static, so it is built with the first banner and shared by the banners of later
    // end screens.
    static const auto pulse = [] {
        auto clip = std::make_shared<engine::AnimationClip>("NewBestPulse");
        clip->wrapMode = engine::WrapMode::Loop;
        // The last key equals the first, so the loop starts over without a jump in size.
        content::tricks::KeyScale(*clip, "", {{0.0f, 1.0f}, {0.35f, 1.12f}, {0.7f, 1.0f}});
        return clip;
    }();
    auto* animation = banner->AddComponent<engine::Animation>();
    animation->SetClip(pulse);
    animation->playAutomatically = true;
    // The component sits on the root and only points to the banner, so it does not depend on the
    // banner object being active.
    root->AddComponent<NewBestBanner>()->Banner = banner;
}

engine::GameObject* BuildEndScreen() {
    engine::GameObject* root = engine::GameObject::Create("GameEndScreen");
    engine::ui::RectTransform::Ensure(root)->StretchToParent();
    // Lighter than other panels' dim: the world behind is already drained and veiled,
    // and the camera circling the wreck should still show round the card.
    engine::Color dim = kDim;
    // Only the local copy is changed; kDim keeps its own alpha for the other panels.
    dim.a = 0.25f;
    AddDim(root)->GetComponent<engine::ui::Image>()->SetColor(dim);
    auto* handlers = root->AddComponent<ButtonEvent>();
    root->AddComponent<GameEndScreen>();
    auto* scope = root->AddComponent<engine::ui::FocusScope>();
    engine::GameObject* card = AddCard(root, {0.0f, 0.0f}, {1280.0f, 900.0f}, engine::Vector2(1000.0f, 1300.0f));

    engine::GameObject* title = Element("Title", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -85.0f}, {kLineWidth, 110.0f});
    AddPhrase(*title, Phrase("WRECKED!"), kTitleSize, kTitle);
    // The title starts out as "WRECKED!", and the heading component is given both phrases so that
    // it can set either one.
    auto* heading = title->AddComponent<EndScreenHeading>();
    heading->Wrecked = Phrase("WRECKED!");
    heading->Restarted = Phrase("RESTARTED!");
    engine::GameObject* reason = Element("Reason", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -165.0f}, {kLineWidth, 50.0f});
    AddText(*reason, "", kBodySize - 2.0f, engine::Color(1.0f, 0.75f, 0.75f, 1.0f));
    reason->AddComponent<ReasonText>();

    // The field name must match the placeholder in the phrase, here "ScoreText" for {ScoreText},
    // and the member pointer names the string that the filler component on that line keeps up to
    // date.
    AddFilledLine<GameEndScoreText>(card, "Score", Phrase("SCORE {ScoreText}"), "ScoreText", &GameEndScoreText::ScoreText,
                                    -255.0f, kHeadingSize + 6.0f, kWhite);
    AddFilledLine<GameEndHighScoreText>(card, "BestScore", Phrase("BEST {BestScore}"), "BestScore",
                                        &GameEndHighScoreText::BestScore, -345.0f, kBodySize + 4.0f, kTitle);
    AddFilledLine<GameEndTimeText>(card, "Time", Phrase("TIME {TimeText}"), "TimeText", &GameEndTimeText::TimeText,
                                   -405.0f, kBodySize + 4.0f, kWhite);
    AddResultRows(card);
    AddNewBestBanner(root, card);

    engine::ui::Button* next = AddButton(card, "ContinueButton", Phrase("CONTINUE"), {0.5f, 0.0f}, {0.0f, 100.0f},
                                         {520.0f, 120.0f}, ButtonStyle::Primary);
    // The click holds the handlers weakly, which is enough here because they sit on the same root
    // as the button and live as long as it does.
    OnClick(*next, handlers, &ButtonEvent::GameEndClose);
    // With the button selected from the start, a player on keys or a controller can continue
    // without moving the focus first.
    scope->firstSelected = next;

    AddCardPop(*root);
    // This has to follow AddCardPop, which adds the animation and switches automatic play off; the
    // other way round there would be no animation to find, and the card would stay at its start
    // pose.
    root->GetComponent<engine::Animation>()->playAutomatically = true;  // shown without a play call
    return root;
}

}  // namespace

// Nothing is built at this point: the template only takes the function, which makes the screen
// when the template is instantiated.
engine::Template EndScreenTemplate() { return engine::Template("GameEndScreen", &BuildEndScreen); }

}  // namespace content::ui
