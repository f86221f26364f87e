/*
 * Counts how long the car slides, shows the count and pays it out on removal. The two message
 * handlers only switch running; Update does the counting, and the text gets its number through the
 * Count field that Start sets up, so display and points both come from GetCorrectedScore. OnRemove
 * adds the points and plays the clip; the clip's end event and a missing clip both lead to
 * OnAnimationFinished, which destroys the counter.
 */
#include "game/tricks/DriftTimeText.h"

#include <algorithm>
#include <exception>

#include "engine/animation/Animation.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/CrashReport.h"
#include "engine/ui/Text.h"
#include "game/tricks/TrickContext.h"

namespace Tarnwick::UI::Tricks {

using namespace Tarnwick::Messages;
using engine::services::CrashReport;

// With a threshold of 3, a score of 2 gives 0, 3 gives 1 and 5 gives 3.
int DriftTimeText::GetCorrectedScore() const { return std::max(0, score - ScoreDisplayThreshold + 1); }

void DriftTimeText::Start() {
    timeText = GetComponent<engine::ui::Text>();
    if (engine::ui::Text* text = timeText.Get()) text->SetEnabled(false);
    auto& localizer = Tarnwick::Localization::TextLocalizer::On(*gameObject());
    // The function holds a Ref instead of this, so once the counter is destroyed it returns an
    // empty text.
    engine::Ref<DriftTimeText> self(this);
    localizer.Fields["Count"] = [self] {
        const DriftTimeText* counter = self.Get();
        return counter ? counter->sliding() : std::string();
    };
    _localizer = &localizer;
    running = true;
    driftToken = TrickContext::Subscribe<DriftMessageSimple>(this, &DriftTimeText::handleGameMessage);
    wheelToken = TrickContext::Subscribe<WheelsOffGroundMessage>(this, &DriftTimeText::handleGameMessage);
}

void DriftTimeText::OnDestroy() {
    TrickContext::Unsubscribe(driftToken);
    TrickContext::Unsubscribe(wheelToken);
}

void DriftTimeText::handleGameMessage(const DriftMessageSimple& message) {
    if (message.Content() == Common::Drift::Start) running = true;
    if (message.Content() == Common::Drift::End) running = false;
}

void DriftTimeText::handleGameMessage(const WheelsOffGroundMessage& message) {
    const Common::WheelOffGround value = message.Content().messageType;
    running = !(value == Common::WheelOffGround::RearStart || value == Common::WheelOffGround::AllStart);
}

void DriftTimeText::Update() {
    // Counting follows `running` (also while the removal clip plays) and the car's slide.
    if (!running || !Rule.PlayerSlides()) return;
    try {
        total += engine::Time::deltaTime();
        // Taken from the running total each time, so fractions are not lost between frames: 0.47 s
        // gives 4.
        score = static_cast<int>(total * 10.0f);
        engine::ui::Text* text = timeText.Get();
        if (!text) return;
        if (score >= ScoreDisplayThreshold && !text->enabled()) text->SetEnabled(true);
        // The phrase is set with the first count, so the text stays empty until then.
        if (score > 0) {
            if (auto* localizer = _localizer.Get()) {
                localizer->PhraseKey = CounterPhrase;
                // Called on each counted frame, because the key stays the same while Count moves
                // on.
                localizer->Refresh();
            }
        }
    } catch (const std::exception& e) {
        CrashReport::LogException(e, "DriftTimeText.Update");
    }
}

void DriftTimeText::OnRemove() {
    try {
        // The points go first, since the steps after this can end in the counter's destruction.
        TrickContext::AddScore(GetCorrectedScore(), Common::Score::ScoreType::Drifting);
        auto* animation = GetComponent<engine::Animation>();
        // Without a removal clip there is no end event to wait for.
        if (!animation || !animation->Play()) OnAnimationFinished();
    } catch (const std::exception& e) {
        CrashReport::LogException(e, "DriftTimeText.OnRemove");
    }
}

void DriftTimeText::OnAnimationFinished() {
    engine::Transform* parent = transform()->parent();
    engine::Transform* root = parent ? parent->parent() : nullptr;
    // A counter built without its two levels of parents goes by itself.
    engine::Destroy(root ? root->gameObject() : gameObject());
}

void DriftTimeText::OnAnimationEvent(const std::string& functionName) {
    // Events with other names are ignored.
    if (functionName == FinishedEventName) OnAnimationFinished();
}

}  // namespace Tarnwick::UI::Tricks
