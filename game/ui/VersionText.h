#pragma once
// The version label ("v0.1.0-3"): shown in the menus and while paused, hidden during a
// run. The game manager finds it by its object's name, "VersionText".

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Tarnwick::UI {

class VersionText : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "VersionText";

    engine::Ref<engine::ui::Text> textField;  // the text on this object

    void Start() override;
    void UpdateVisibility(bool showVersion);
    bool visible() const { return _visible; }

    // The build's version code; 0 in the editor or when the platform cannot tell.
    static int GetVersionCode();
    static std::string GetVersionName();

private:
    bool _visible = false;
};

}  // namespace Tarnwick::UI
