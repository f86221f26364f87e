/*
 * Turns each incoming score message into a text message on the same hub. One table pairs score
 * types with phrases, and the lookup, the phrase list and the finished text all draw on it. The
 * handler builds the text and publishes only if it is not empty, so a type absent from the table
 * stays silent. Messages arrive between Start and OnDestroy.
 */
#include "game/tricks/ScoreCallOut.h"

#include <vector>

#include "game/core/messages/DisplayTextMessage.h"
#include "game/services/TextLocalizer.h"
#include "game/tricks/TrickContext.h"

namespace Tarnwick::UI::Tricks {

using Tarnwick::Localization::Phrase;
using ScoreType = Common::Score::ScoreType;
using namespace Tarnwick::Messages;

namespace {

// One table row; the phrase must contain kField, because TextFor replaces it without checking that
// it was found.
struct Named {
    ScoreType type;
    const char* phrase;
};

// The same words as the end screen's rows, for one stunt. The toilet-roll gates score
// without a type of their own.
constexpr Named kNames[] = {
    {ScoreType::Airtime, Phrase("AIR TIME +{Points}")},
    {ScoreType::TwoWheels, Phrase("TWO WHEELS +{Points}")},
    {ScoreType::Rolling, Phrase("ROLL +{Points}")},
    {ScoreType::Looping, Phrase("LOOP +{Points}")},
    {ScoreType::LoopTheLoop, Phrase("LOOP-THE-LOOP +{Points}")},
    {ScoreType::Under, Phrase("UNDER THE RAMP +{Points}")},
    {ScoreType::Drifting, Phrase("DRIFT +{Points}")},
    {ScoreType::PartRemove, Phrase("PART LOST +{Points}")},
    {ScoreType::TerrainProp, Phrase("PROP SMASHED +{Points}")},
    {ScoreType::None, Phrase("TOILET ROLL +{Points}")},
};

constexpr const char* kField = "{Points}";

}  // namespace

const char* ScoreCallOut::PhraseFor(ScoreType scoreType) {
    for (const Named& named : kNames) {
        if (named.type == scoreType) return named.phrase;
    }
    return nullptr;
}

// Built from the table on the first call and kept, so the returned reference stays valid between
// calls.
const std::vector<std::string>& ScoreCallOut::Phrases() {
    static const std::vector<std::string> phrases = [] {
        std::vector<std::string> all;
        for (const Named& named : kNames) all.emplace_back(named.phrase);
        return all;
    }();
    return phrases;
}

std::string ScoreCallOut::TextFor(int points, ScoreType scoreType) {
    const char* phrase = PhraseFor(scoreType);
    // Tested before the string is built, since a std::string must not be constructed from a null
    // pointer.
    if (!phrase || points <= 0) return {};
    std::string text = phrase;
    // With 4 points, "AIR TIME +{Points}" becomes "AIR TIME +4".
    text.replace(text.find(kField), std::char_traits<char>::length(kField), std::to_string(points));
    return text;
}

void ScoreCallOut::Start() { _token = TrickContext::Subscribe<ScoreAddedMessage>(this, &ScoreCallOut::handleGameMessage); }

// The subscription holds a raw pointer to this object, so it must end here.
void ScoreCallOut::OnDestroy() { TrickContext::Unsubscribe(_token); }

void ScoreCallOut::handleGameMessage(const ScoreAddedMessage& message) {
    const std::string text = TextFor(message.Content().points, message.Content().scoreType);
    if (text.empty()) return;
    DisplayTextMessageContent content;
    content.message = text;
    content.type = DisplayTextMessageType::DisplayTextMessage;
    TrickContext::Publish(DisplayTextMessage(this, content));
}

}  // namespace Tarnwick::UI::Tricks
