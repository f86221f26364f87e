#pragma once
// Makes the links inside a text clickable: a click or tap on a link opens its address
// in the system browser (which takes only http and https addresses).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {
class Text;
}

class LinkHandler : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    engine::Ref<engine::ui::Text> linkText;  // the text on this object, taken when created

    void Awake() override;
    void OnPointerClick(const engine::ui::PointerEventData& eventData) override;
};
