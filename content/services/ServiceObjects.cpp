/*
 * Creates the service objects of the scene and gives the text holders their phrases. The
 * catalogues are loaded and the advert presenter is installed before any object is created, so
 * both are in place when the advert manager and the text components start up. Phrases tied to an
 * end reason go into one component, while the two plain lists go through BuildHolder.
 */
#include "content/services/ServiceObjects.h"

#include "content/services/Catalogues.h"
#include "content/services/HouseAdvertPanel.h"
#include "engine/core/GameObject.h"
#include "game/core/GameSessionStats.h"
#include "game/services/AccidentalInformationManager.h"
#include "game/services/AdManager.h"
#include "game/services/KilledReasonTextManager.h"
#include "game/services/KilledReasonsSwimmingManager.h"
#include "game/services/ScreenshotManager.h"
#include "game/services/TextLocalizer.h"

namespace content::services {

namespace {
using Tarnwick::Localization::Phrase;

// THolder must be a component with a `Phrases` member that takes a vector of strings. The list is
// assigned after AddComponent returns, so code that runs while the component is being added does
// not see it yet.
template <class THolder>
void BuildHolder(const char* name, std::vector<std::string> phrases) {
    engine::GameObject::Create(name)->AddComponent<THolder>()->Phrases = std::move(phrases);
}
}  // namespace

void BuildServiceObjects() {
    EnsureCataloguesLoaded();
    InstallHouseAdvert();
    engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    engine::GameObject::Create("ScreenshotManager")->AddComponent<ScreenshotManager>();

    // Why a run ended: the end screen's phrase for each way the car dies (a drowning
    // takes one of the water phrases below).
    auto* reasons =
        engine::GameObject::Create("KilledReasons")->AddComponent<Tarnwick::Localization::KilledReasonTextManager>();
    reasons->AddReason(EndReason::PartsLost, Phrase("Too many parts fell off"));
    reasons->AddReason(EndReason::AxleLost, Phrase("An axle lost both wheels"));
    reasons->AddReason(EndReason::OutOfBounds, Phrase("You left the stunt zone"));
    reasons->AddReason(EndReason::StoodStill, Phrase("You stood still for too long"));
    // The same sentence is also in the swimming list below, so a new wording has to be entered in
    // both places to keep them alike.
    reasons->AddReason(EndReason::Drowned, Phrase("Splash! Straight into the water"));
    reasons->AddReason(EndReason::Restarted, Phrase("You restarted the run"));
    reasons->AddReason(EndReason::Unknown, Phrase("Your car gave up"));
    BuildHolder<Tarnwick::Localization::KilledReasonsSwimmingManager>(
        "KilledReasonsSwimming",
        {Phrase("Cars can't swim"), Phrase("Splash! Straight into the water"), Phrase("Sank like a stone")});
    BuildHolder<Tarnwick::Localization::AccidentalInformationManager>(
        "AccidentalInformation",
        {Phrase("Land on all four wheels to keep your parts"), Phrase("Boost power-ups refill the boost bar"),
         Phrase("Repair power-ups fix a damaged car"), Phrase("Keep moving: standing still ends the run")});
}

}  // namespace content::services
