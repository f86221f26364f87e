/*
 * Assembles the trick detectors and the canvas that shows their call-outs as two separate object
 * trees. On the canvas, the displayer and the two viewers are each handed the template of the text
 * they show; nothing here links the detectors to them directly. For the game scene the detectors
 * are wrapped under a starter object and left switched off until the starter wakes them.
 */
#include "content/tricks/TrickObjects.h"

#include "content/tricks/CallOutBands.h"
#include "content/tricks/DriftCounter.h"
#include "content/tricks/LandingParticle.h"
#include "content/tricks/OutstandingBanner.h"
#include "content/tricks/StartTricksWithCar.h"
#include "content/tricks/StuntTextPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/tricks/AirTime.h"
#include "game/tricks/BodyPartRemovedText.h"
#include "game/tricks/DriftText.h"
#include "game/tricks/DriftTimeTextViewer.h"
#include "game/tricks/HeightWatcher.h"
#include "game/tricks/OutstandingTextViewer.h"
#include "game/tricks/ScoreCallOut.h"
#include "game/tricks/TextDisplayer.h"
#include "game/tricks/TrickAroundLoopRoll.h"
#include "game/tricks/TrickLoopRoll.h"
#include "game/tricks/TrickLoopTheLoop.h"
#include "game/tricks/TrickTwoWheels.h"
#include "game/tricks/TrickVerticalLoopRoll.h"

namespace content::tricks {

// A caller that uses this directly gets active detectors, so the car has to be in place before
// their first frame.
engine::GameObject* BuildTrickDetectors(engine::Transform* parent) {
    engine::GameObject* tricks = engine::GameObject::Create(kTricksObjectName);
    if (parent) tricks->transform()->SetParent(parent, false);
    tricks->AddComponent<AirTime>();
    tricks->AddComponent<TrickTwoWheels>();
    tricks->AddComponent<TrickLoopTheLoop>();
    tricks->AddComponent<BodyPartRemovedText>();
    tricks->AddComponent<Tarnwick::UI::Tricks::TrickLoopRoll>();
    tricks->AddComponent<Tarnwick::UI::Tricks::TrickVerticalLoopRoll>();
    tricks->AddComponent<TrickAroundLoopRoll>();
    tricks->AddComponent<DriftText>();
    auto* height = tricks->AddComponent<Tarnwick::UI::HeightWatcher>();
    height->LandingParticle = LandingParticleTemplate();
    return tricks;
}

engine::GameObject* BuildStuntTextCanvas(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(kStuntTextCanvasName);
    if (parent) object->transform()->SetParent(parent, false);
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = 20;  // over the HUD, under pause and end screens
    object->AddComponent<engine::ui::CanvasScaler>();
    object->AddComponent<TextDisplayer>()->InfoText = StuntTextPanelTemplate();
    object->AddComponent<Tarnwick::UI::Tricks::OutstandingTextViewer>()->OutstandingText = OutstandingBannerTemplate();
    object->AddComponent<Tarnwick::UI::Tricks::DriftTimeTextViewer>()->DriftTimeText = DriftCounterTemplate();
    object->AddComponent<Tarnwick::UI::Tricks::ScoreCallOut>();
    // The bands become children of this canvas, so their anchors refer to its edges and their
    // distances to its scaled units.
    BuildCallOutBands(*object);
    return object;
}

engine::GameObject* BuildGameTricks() {
    engine::GameObject* starter = engine::GameObject::Create(kTricksStarterName);
    auto* start = starter->AddComponent<StartTricksWithCar>();
    engine::GameObject* detectors = BuildTrickDetectors(starter->transform());
    // Only the child is switched off. The starter has to stay active, because Start does not run
    // on an inactive object and the detectors would then never be woken. Switching them off in the
    // same call that builds them leaves no frame in which they could run early.
    detectors->SetActive(false);
    start->Detectors = detectors;
    return starter;
}

}  // namespace content::tricks
