#pragma once
// The scene's one holder of the reasons a run ended: for each way the car dies (the
// run's GameSessionStats::Reason, one of EndReason's texts) the phrase the end screen
// shows, so the reason reads naturally in every language while the Reason itself stays
// the fixed English the saves and the run lines use.

#include <string>
#include <vector>

#include "game/services/LocalizationBase.h"

namespace Tarnwick::Localization {

class KilledReasonTextManager : public LocalizationBase {
public:
    static KilledReasonTextManager* Instance() { return _instance; }

    // Shows `phrase` (an English phrase key) for runs that ended with `reason`; adds it
    // to Phrases. A reason given twice keeps its first phrase.
    void AddReason(const std::string& reason, const std::string& phrase);
    // The English phrase shown for `reason`; empty when the holder has none.
    std::string PhraseFor(const std::string& reason) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline KilledReasonTextManager* _instance = nullptr;
    std::vector<std::string> _reasons;  // the Reason of each of Phrases, same order
};

}  // namespace Tarnwick::Localization
