#pragma once
// The version label of the interface; shown in menus and pauses, hidden during a run.

#include "engine/core/Behaviour.h"

namespace Tarnwick::UI {

class VersionText : public engine::Behaviour {
public:
    void UpdateVisibility(bool enabled);
    bool visible() const { return _visible; }

private:
    bool _visible = false;
};

}  // namespace Tarnwick::UI
