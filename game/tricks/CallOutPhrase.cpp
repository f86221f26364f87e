/*
 * Turns published call-out text back into a phrase key and its number, and hands both to a
 * localizer. Read tries the numbered phrases in list order and takes the first that fits; ApplyTo
 * then passes the result on. NumberedPhrases feeds both Read and Phrases, so a phrase added there
 * is recognised and listed alike.
 */
#include "game/tricks/CallOutPhrase.h"

#include <algorithm>
#include <cctype>

#include "game/services/TextLocalizer.h"
#include "game/tricks/RollTrickBase.h"
#include "game/tricks/ScoreCallOut.h"
#include "game/tricks/DriftTimeText.h"
#include "game/tricks/TrickAroundLoopRoll.h"
#include "game/tricks/TrickTextBase.h"
#include "game/vehicle/SuicideTimer.h"

namespace Tarnwick::UI::Tricks {

namespace {

// "12" and "1.5" pass; ".5", "5.", "1.2.3" and "-3" do not.
bool IsNumber(const std::string& text) {
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    if (std::count(text.begin(), text.end(), '.') > 1) return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; });
}

// Reads `text` as `phrase` with a number for its one "{Name}" field.
bool ReadNumbered(const std::string& phrase, const std::string& text, CallOutPhrase& callOut) {
    const std::size_t open = phrase.find('{');
    const std::size_t close = phrase.find('}', open);
    if (open == std::string::npos || close == std::string::npos) return false;
    const std::string before = phrase.substr(0, open);
    const std::string after = phrase.substr(close + 1);
    // At least one character must be left for the number; this also keeps the unsigned
    // subtractions below from wrapping under zero.
    if (text.size() <= before.size() + after.size()) return false;
    if (text.compare(0, before.size(), before) != 0) return false;
    if (text.compare(text.size() - after.size(), after.size(), after) != 0) return false;
    // For "LOOPING AROUND X2" the words before the field take 16 of the 17 characters and none
    // follow it, which leaves "2".
    const std::string value = text.substr(before.size(), text.size() - before.size() - after.size());
    if (!IsNumber(value)) return false;
    // Written only after every check has passed, so Read can offer the same object to the next
    // phrase.
    callOut.phrase = phrase;
    callOut.fields = {{phrase.substr(open + 1, close - open - 1), value}};
    return true;
}

const std::vector<std::string>& NumberedPhrases() {
    static const std::vector<std::string> numbered = [] {
        std::vector<std::string> all{TrickAroundLoopRoll::TurnsPhrase};
        all.insert(all.end(), ScoreCallOut::Phrases().begin(), ScoreCallOut::Phrases().end());
        return all;
    }();
    return numbered;
}

}  // namespace

CallOutPhrase CallOutPhrase::Read(const std::string& text) {
    CallOutPhrase callOut;
    for (const std::string& phrase : NumberedPhrases()) {
        if (ReadNumbered(phrase, text, callOut)) return callOut;
    }
    callOut.phrase = text;
    return callOut;
}

const std::vector<std::string>& CallOutPhrase::Phrases() {
    static const std::vector<std::string> phrases = [] {
        std::vector<std::string> all{TrickTextBase::CoolDownPhrase, RollTrickBase::RollPhrase,
                                     TrickAroundLoopRoll::OneTurnPhrase};
        all.insert(all.end(), NumberedPhrases().begin(), NumberedPhrases().end());
        // The idle watcher's warnings reach the panels as they stand.
        all.insert(all.end(), SuicideTimer::Warnings().begin(), SuicideTimer::Warnings().end());
        all.push_back(DriftTimeText::CounterPhrase);
        return all;
    }();
    return phrases;
}

void CallOutPhrase::ApplyTo(Localization::TextLocalizer& localizer) const {
    localizer.PhraseKey = phrase;
    // Fields of an earlier call-out would otherwise stay behind.
    localizer.Fields.clear();
    for (const auto& field : fields) {
        // The value is copied into the function, which can then be called after this CallOutPhrase
        // is gone.
        localizer.Fields[field.first] = [value = field.second] { return value; };
    }
    localizer.Refresh();
}

}  // namespace Tarnwick::UI::Tricks
