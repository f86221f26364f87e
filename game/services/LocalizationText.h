#pragma once
// Marks a text element as localized; it only looks up the text component on its object
// before its first frame (the translation itself comes from a TextLocalizer).

#include "engine/core/Ref.h"
#include "game/services/LocalizationTextBase.h"

namespace engine::ui {
class Text;
}

class LocalizationText : public Tarnwick::Localization::LocalizationTextBase {
public:
    void Start() override;
    engine::ui::Text* text() const { return _text.Get(); }

private:
    engine::Ref<engine::ui::Text> _text;
};
