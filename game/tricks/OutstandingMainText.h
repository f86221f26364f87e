#pragma once
// The outstanding banner's own component. When the banner's animation ends it asks for
// the banner to be taken down (UIMessage RemoveOutstanding); the viewer that showed it
// destroys it.

#include <string>

#include "game/core/MonoBase.h"
#include "game/tricks/IAnimationBase.h"

namespace Tarnwick::UI {

class OutstandingMainText : public MonoBase, public Tarnwick::Interfaces::IAnimationBase {
public:
    // The banner clip's end event name.
    static constexpr const char* FinishedEventName = "OnAnimationFinished";

    void OnAnimationFinished() override;
    void OnAnimationEvent(const std::string& functionName) override;

    using MonoBase::OnRemove;
    // Not supported for the banner: throws std::logic_error (nothing calls it).
    void OnRemove() override;
};

}  // namespace Tarnwick::UI
