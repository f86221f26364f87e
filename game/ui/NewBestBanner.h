#pragma once
// Celebrates a new best score on the end screen: when the run has beaten the best score
// that stood before it, the banner object is shown and the new-best sound plays; otherwise
// the banner stays hidden. It decides once, when the end screen is created.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class NewBestBanner : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Banner;  // shown for a new best (scene)

    bool celebrated() const { return _celebrated; }

    void Awake() override;

private:
    bool _celebrated = false;
};
