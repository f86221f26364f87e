// The options panel's pages and rows, laid out on the reference screen. Every control is
// a button, so the arrow keys and the d-pad move between them like on the other panels;
// the volume sliders also take the pointer and are passed over by the keys.

#include "content/ui/OptionsPanel.h"

#include <string>

#include "content/ui/Bind.h"
#include "content/ui/CardPopClip.h"
#include "content/ui/LanguageRow.h"
#include "content/ui/UISprites.h"
#include "content/ui/UIStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/ButtonEvent.h"
#include "game/ui/OptionsPanelHandler.h"

namespace content::ui {

namespace {

using engine::Vector2;
using Tarnwick::ButtonEvent;
using Tarnwick::ControlBindings;
using Tarnwick::Localization::Phrase;
using Tarnwick::UI::OptionsPanelHandler;
using Setting = OptionsPanelHandler::Setting;

// Builds the options screen as one tree: a dimmed root, a card with five tabs, five pages of the
// same size stacked in it, and a back button. The code here only places controls and wires them;
// OptionsPanelHandler on the root does the work. Clicks and drags go to it through listeners, and
// it reaches the controls through the pointers stored in it while building: value texts, sliders,
// binding texts, tab marks, pages and the message. It must therefore exist before any page is
// built. Closing goes through ButtonEvent instead.
constexpr Vector2 kCardSize{1600.0f, 980.0f};  // canvas units
// Shared by all the pages, so their first lines match. The tabs are centred at -170 and 76 high,
// so they end at -208; a row centred here starts at -254.
constexpr float kFirstRowY = -290.0f;           // canvas units from the card's top
// Seven rows, the longest list, end with a centre at -290 - 6 * 84 = -794 and a lower edge at
// -830. The back button's top is at -857, so an eighth row would run into it.
constexpr float kRowStep = 84.0f;               // canvas units between rows
constexpr float kRowHeight = 72.0f;             // canvas units
constexpr Vector2 kArrowSize{90.0f, kRowHeight};

// One line of a settings page. The setting is also the index of the row's slots in the handler's
// valueTexts and sliders, so a setting should appear in one row only; a second row would overwrite
// the first one's pointers.
struct Row {
    Setting setting;
    const char* label;
};

// A click that calls `call(handler)` while the handler lives.
template <class Call>
void OnClickDo(engine::ui::Button& button, OptionsPanelHandler* handler, Call call) {
    // The button keeps a Ref instead of the raw pointer, and the listener looks it up at each
    // click, so a click after the handler is gone does nothing.
    engine::Ref<OptionsPanelHandler> ref(handler);
    button.onClick.AddListener([ref, call] {
        if (OptionsPanelHandler* h = ref.Get()) call(*h);
    });
}

// Passes no phrase to AddButton and adds the glyph as plain text, since "<" and ">" need no
// translation. The position is measured from the middle of the page's top edge.
engine::ui::Button* ArrowButton(engine::GameObject* page, const std::string& name, const char* glyph, Vector2 position) {
    engine::ui::Button* button =
        AddButton(page, name, nullptr, {0.5f, 1.0f}, position, kArrowSize, ButtonStyle::Secondary);
    AddText(*FullElement("Label", button->gameObject()), glyph, kButtonTextSize, kWhite);
    return button;
}

// Spans x from -760 to -80, which leaves the right part of the card to the arrows and the value.
// The alignment is set on the Text that AddPhrase puts on the object, so it has to come after that
// call.
engine::GameObject* Label(engine::GameObject* page, const char* phrase, float y) {
    engine::GameObject* label = Element("Label", page, {0.5f, 1.0f}, {0.5f, 1.0f}, {-420.0f, y}, {680.0f, kRowHeight});
    AddPhrase(*label, phrase, kBodySize, kWhite)->Refresh();
    label->GetComponent<engine::ui::Text>()->horizontalAlignment = engine::ui::HorizontalAlignment::Left;
    return label;
}

// A volume's slider: a dark track and a sunny fill that the pointer drags, 0..100.
void AddVolumeSlider(engine::GameObject* row, OptionsPanelHandler* handler, Setting setting, float y) {
    // Centred at x 350, it covers 170 to 530 and fits between the arrows, whose inner edges are at
    // 155 and 545.
    const Vector2 size{360.0f, 40.0f};
    engine::GameObject* bar = Element("Slider", row, {0.5f, 1.0f}, {0.5f, 1.0f}, {350.0f, y}, size);
    auto* track = bar->AddComponent<engine::ui::Image>();
    track->SetSprite(RoundedRect(360, 40, 20.0f, engine::Color(0.05f, 0.04f, 0.12f, 0.9f), kInk, 4.0f));
    // Stretched over the track but 10 units smaller each way, which leaves a rim of 5 units and
    // gives the fill the 350 by 30 of its sprite.
    engine::GameObject* area = Element("FillArea", bar, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-10.0f, -10.0f});
    engine::GameObject* fill = FullElement("Fill", area);
    auto* fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage->SetSprite(RoundedRect(350, 30, 15.0f, kPrimary, engine::Color(1.0f, 0.9f, 0.4f, 1.0f), 3.0f));
    fillImage->raycastTarget = false;
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(100.0f);
    slider->SetWholeNumbers(true);
    slider->SetFillRect(engine::ui::RectTransform::Ensure(fill));
    slider->focusable = false;  // the arrows beside it step it for keys and controllers
    slider->transition = engine::ui::Selectable::Transition::None;
    engine::Ref<OptionsPanelHandler> ref(handler);
    // Added after the range is set, so no change raised by that setup can reach the handler and be
    // taken for the player's choice.
    slider->onValueChanged.AddListener([ref, setting](float value) {
        if (OptionsPanelHandler* h = ref.Get()) h->SetVolume(setting, value);
    });
    handler->sliders[static_cast<std::size_t>(setting)] = slider;
}

// Label, the step arrows and the value between them (or after them, beside a slider).
void AddSettingRow(engine::GameObject* page, OptionsPanelHandler* handler, const Row& row, float y, bool slider) {
    // The row object fills the page instead of being a strip at y, so its children can still be
    // placed from the card's top. Moving it to y as well would count the offset twice.
    engine::GameObject* object = Element(std::string("Row_") + std::to_string(static_cast<int>(row.setting)), page,
                                         {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Label(object, row.label, y);
    engine::ui::Button* less = ArrowButton(object, "Less", "<", {110.0f, y});
    engine::ui::Button* more = ArrowButton(object, "More", ">", {590.0f, y});
    const Setting setting = row.setting;
    OnClickDo(*less, handler, [setting](OptionsPanelHandler& h) { h.Step(setting, -1); });
    OnClickDo(*more, handler, [setting](OptionsPanelHandler& h) { h.Step(setting, +1); });
    // With a slider between the arrows the value moves to the right of ">": centred at 715 and 150
    // wide, it covers 640 to 790, inside the card's edge at 800.
    const Vector2 valueAt = slider ? Vector2{715.0f, y} : Vector2{350.0f, y};
    engine::GameObject* value = Element("Value", object, {0.5f, 1.0f}, {0.5f, 1.0f}, valueAt,
                                        {slider ? 150.0f : 360.0f, kRowHeight});
    AddText(*value, "", kBodySize, kTitle);
    auto* localizer = value->AddComponent<Tarnwick::Localization::TextLocalizer>();
    localizer->PhraseKey = "{Value}";  // a value, not a phrase: the handler fills it in its own words
    handler->valueTexts[static_cast<std::size_t>(row.setting)] = localizer;
    if (slider) AddVolumeSlider(object, handler, row.setting, y);
}

// Every page fills the whole card and overlaps the others, so only one is meant to be visible at a
// time. Row positions can be measured from the card's top because the page's edges are the card's.
engine::GameObject* Page(engine::GameObject* card, const char* name) {
    engine::GameObject* page = FullElement(name, card);
    return page;
}

// Sound itself is stepped by the arrows alone; the three volumes also get a slider, and both ways
// of changing them end in the same handler. The rows are centred at -290, -374, -458 and -542.
void BuildSoundPage(engine::GameObject* page, OptionsPanelHandler* handler) {
    const Row rows[] = {{Setting::Sound, Phrase("SOUND")},
                        {Setting::MasterVolume, Phrase("MASTER VOLUME")},
                        {Setting::MusicVolume, Phrase("MUSIC VOLUME")},
                        {Setting::EffectsVolume, Phrase("EFFECTS VOLUME")}};
    float y = kFirstRowY;
    for (const Row& row : rows) {
        AddSettingRow(page, handler, row, y, row.setting != Setting::Sound);
        y -= kRowStep;
    }
}

// All of these are stepped with the arrows, so the value sits between them. The order here is only
// the order on screen, because the handler finds each row by its setting.
void BuildPicturePage(engine::GameObject* page, OptionsPanelHandler* handler) {
    const Row rows[] = {{Setting::Preset, Phrase("QUALITY PRESET")},
                        {Setting::FullScreen, Phrase("FULL SCREEN")},
                        {Setting::VSync, Phrase("VERTICAL SYNC")},
                        {Setting::FrameCap, Phrase("FRAME RATE CAP")},
                        {Setting::ResolutionScale, Phrase("RESOLUTION SCALE")},
                        {Setting::Shadows, Phrase("SHADOWS")},
                        {Setting::ScreenEffects, Phrase("SCREEN EFFECTS")}};
    float y = kFirstRowY;
    for (const Row& row : rows) {
        AddSettingRow(page, handler, row, y, false);
        y -= kRowStep;
    }
}

// Uses the same start and step as the other lists, so rows stay in place when the player changes
// tabs.
void BuildControllerPage(engine::GameObject* page, OptionsPanelHandler* handler) {
    const Row rows[] = {{Setting::Vibration, Phrase("VIBRATION")}, {Setting::StickDeadZone, Phrase("STICK DEAD ZONE")}};
    float y = kFirstRowY;
    for (const Row& row : rows) {
        AddSettingRow(page, handler, row, y, false);
        y -= kRowStep;
    }
}

// The table of actions: two keys and the controller's input each, a press to rebind.
void BuildControlsPage(engine::GameObject* page, OptionsPanelHandler* handler) {
    // One entry per handler column: both arrays and the headings are indexed up to kColumns, so
    // raising that constant needs a new entry in all three. The columns cover -135 to 155, 175 to
    // 465 and 490 to 750.
    constexpr float kColumnX[] = {10.0f, 320.0f, 620.0f};     // canvas units from the card's middle
    constexpr float kColumnWidth[] = {290.0f, 290.0f, 260.0f};  // canvas units
    const char* headings[] = {Phrase("KEY"), Phrase("SECOND KEY"), Phrase("CONTROLLER")};
    constexpr float kStep = 72.0f, kHeight = 62.0f;  // canvas units
    // Headings are centred at -270 and the first action at -332. With a step of 72 the seventh
    // action ends at -795, just above the message, whose top is at -808; an eighth would overlap
    // it.
    float y = kFirstRowY + 20.0f;
    for (int c = 0; c < OptionsPanelHandler::kColumns; ++c) {
        engine::GameObject* heading = Element("Heading", page, {0.5f, 1.0f}, {0.5f, 1.0f}, {kColumnX[c], y},
                                              {kColumnWidth[c], 50.0f});
        AddPhrase(*heading, headings[c], kSmallSize, kTitle);
    }
    y -= 62.0f;
    for (int a = 0; a < ControlBindings::kActions; ++a) {
        // Relies on the actions being numbered from 0 without holes, as the same number also picks
        // the slot in bindingTexts.
        const auto action = static_cast<ControlBindings::Action>(a);
        engine::GameObject* label = Element("Label", page, {0.5f, 1.0f}, {0.5f, 1.0f}, {-470.0f, y}, {580.0f, kHeight});
        AddPhrase(*label, ControlBindings::ActionPhrase(action), kBodySize - 4.0f, kWhite);
        label->GetComponent<engine::ui::Text>()->horizontalAlignment = engine::ui::HorizontalAlignment::Left;
        for (int c = 0; c < OptionsPanelHandler::kColumns; ++c) {
            engine::ui::Button* button =
                AddButton(page, std::string(ControlBindings::ActionName(action)) + "_" + std::to_string(c), nullptr,
                          {0.5f, 1.0f}, {kColumnX[c], y}, {kColumnWidth[c], kHeight}, ButtonStyle::Secondary);
            engine::GameObject* name = FullElement("Label", button->gameObject());
            handler->bindingTexts[static_cast<std::size_t>(a)][static_cast<std::size_t>(c)] =
                AddText(*name, "", kSmallSize + 2.0f, kWhite);
            // Action and column are captured by value, because the loop variables are gone by the
            // time of a click.
            OnClickDo(*button, handler, [action, c](OptionsPanelHandler& h) { h.Listen(action, c); });
        }
        y -= kStep;
    }
    engine::GameObject* message = Element("Message", page, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 152.0f}, {1480.0f, 40.0f});
    AddText(*message, "", kSmallSize + 2.0f, kTitle);
    handler->message = message->AddComponent<Tarnwick::Localization::TextLocalizer>();
    // Reaches from x -760 to -240, clear of the back button, which starts at -210 at the same
    // height.
    engine::ui::Button* reset = AddButton(page, "ResetButton", Phrase("RESET TO DEFAULTS"), {0.5f, 0.0f},
                                          {-500.0f, 75.0f}, {520.0f, 80.0f}, ButtonStyle::Warning);
    OnClickDo(*reset, handler, [](OptionsPanelHandler& h) { h.ResetControls(); });
}

// Takes no handler, because each toggle carries its own LanguageToggle. The holder is centred at
// -400 and the toggles are centred in it.
void BuildLanguagePage(engine::GameObject* page) {
    engine::GameObject* heading = Element("Heading", page, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, kFirstRowY}, {1200.0f, 70.0f});
    AddPhrase(*heading, Phrase("LANGUAGE"), kBodySize, kWhite);
    engine::GameObject* middle = Element("Row", page, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, kFirstRowY - 110.0f},
                                         {1200.0f, 100.0f});
    AddLanguageRow(middle, {0.0f, 0.0f});
}

engine::GameObject* BuildOptionsPanel() {
    engine::GameObject* root = engine::GameObject::Create("OptionsPanel");
    engine::ui::RectTransform::Ensure(root)->StretchToParent();
    AddDim(root);
    auto* handlers = root->AddComponent<ButtonEvent>();
    auto* scope = root->AddComponent<engine::ui::FocusScope>();
    // Cancel closes the panel through the same method as the back button, so both ways out behave
    // alike.
    OnCancel(*scope, handlers, &ButtonEvent::OptionsClose);
    auto* handler = root->AddComponent<OptionsPanelHandler>();
    engine::GameObject* card = AddCard(root, {0.0f, 0.0f}, kCardSize);

    engine::GameObject* title = Element("Title", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}, {1400.0f, 90.0f});
    AddPhrase(*title, Phrase("OPTIONS"), kHeadingSize, kTitle);

    const char* tabs[] = {Phrase("SOUND"), Phrase("PICTURE"), Phrase("CONTROLS"), Phrase("CONTROLLER"),
                          Phrase("LANGUAGE")};
    constexpr float kTabWidth = 286.0f, kTabGap = 14.0f;  // canvas units
    // Centre of the first tab: the five tabs and four gaps take 5 * 286 + 4 * 14 = 1486, so it is
    // -743 + 143 = -600, and the others follow every 300 up to 600. The 5 is repeated in the loop
    // and must match the tabs array.
    const float tabsLeft = -(5 * kTabWidth + 4 * kTabGap) * 0.5f + kTabWidth * 0.5f;
    engine::ui::Button* firstTab = nullptr;
    for (int i = 0; i < 5; ++i) {
        const Vector2 at{tabsLeft + i * (kTabWidth + kTabGap), -170.0f};
        engine::ui::Button* tab = AddButton(card, std::string("Tab_") + std::to_string(i), tabs[i], {0.5f, 1.0f}, at,
                                            {kTabWidth, 76.0f}, ButtonStyle::Secondary);
        // The tab's index is all that ShowPage receives, so i is copied into the listener.
        OnClickDo(*tab, handler, [i](OptionsPanelHandler& h) { h.ShowPage(i); });
        // The shown page's tab wears a sunny bar under it.
        engine::GameObject* mark = Element("Shown", tab->gameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, -8.0f},
                                           {kTabWidth - 40.0f, 10.0f});
        auto* bar = mark->AddComponent<engine::ui::Image>();
        bar->SetSprite(RoundedRect(246, 10, 5.0f, kTitle, kTitle, 0.0f));
        bar->raycastTarget = false;
        handler->tabMarks.emplace_back(mark);
        if (!firstTab) firstTab = tab;
    }
    scope->firstSelected = firstTab;

    engine::GameObject* sound = Page(card, "SoundPage");
    BuildSoundPage(sound, handler);
    engine::GameObject* picture = Page(card, "PicturePage");
    BuildPicturePage(picture, handler);
    engine::GameObject* controls = Page(card, "ControlsPage");
    BuildControlsPage(controls, handler);
    engine::GameObject* controller = Page(card, "ControllerPage");
    BuildControllerPage(controller, handler);
    engine::GameObject* language = Page(card, "LanguagePage");
    BuildLanguagePage(language);
    // The order must match the tabs array, since tabs, marks and pages are paired by index alone:
    // tab 2 is CONTROLS and pages[2] the controls page.
    for (engine::GameObject* page : {sound, picture, controls, controller, language}) handler->pages.emplace_back(page);

    engine::ui::Button* back = AddButton(card, "BackButton", Phrase("BACK"), {0.5f, 0.0f}, {0.0f, 75.0f},
                                         {420.0f, 96.0f}, ButtonStyle::Primary);
    OnClick(*back, handlers, &ButtonEvent::OptionsClose);

    AddCardPop(*root);
    return root;
}

}  // namespace

// Only names the panel and passes the builder along; the tree is made when the template calls it.
engine::Template OptionsPanelTemplate() { return engine::Template("OptionsPanel", &BuildOptionsPanel); }

}  // namespace content::ui
