#pragma once
// A push button: onClick runs its listeners, in the order added, when a pointer goes
// down and up on it while it is interactable. For buttons that act while held (steering)
// it also raises onPointerDown (when interactable), onPointerUp and onPointerExit. The
// confirm key on a focused button clicks it.

#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<> onClick;
    UIEvent<const PointerEventData&> onPointerDown;
    UIEvent<const PointerEventData&> onPointerUp;
    UIEvent<const PointerEventData&> onPointerExit;

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnSubmit() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
};

}  // namespace engine::ui
