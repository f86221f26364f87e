/*
 * Creates panels from templates and plays their default clips, sending failures to the crash
 * report under the caller's name given in where.
 */
#include "game/ui/ShowPanel.h"

#include <stdexcept>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/services/CrashReport.h"

namespace Tarnwick::UI {

// The exceptions thrown here are caught in the same function, so a caller sees only false when
// nothing plays.
bool PlayPanelAnimation(engine::GameObject& panel, const char* where) {
    try {
        auto* animation = panel.GetComponent<engine::Animation>();
        if (!animation) throw std::runtime_error("panel '" + panel.name() + "' has no animation");
        if (!animation->Play()) throw std::runtime_error("panel '" + panel.name() + "' has no default clip");
        return true;
    } catch (const std::exception& e) {
        engine::services::CrashReport::LogException(e, where);
        return false;
    }
}

engine::GameObject* ShowPanel(const engine::Template& panelTemplate, engine::Transform* parent, bool animate,
                              const char* where) {
    engine::GameObject* panel = engine::Instantiate(panelTemplate, parent);
    // Callers get null here and must be ready for it; storing it in a Ref simply means no panel is
    // up.
    if (!panel) {
        engine::services::CrashReport::Log(std::string(where) + ": no panel template set");
        return nullptr;
    }
    panel->SetActive(true);
    // The result is ignored on purpose: a panel whose animation fails is still shown and returned.
    if (animate) PlayPanelAnimation(*panel, where);
    return panel;
}

}  // namespace Tarnwick::UI
