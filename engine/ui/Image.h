#pragma once
// A rectangle drawn with a sprite or in plain colour (no sprite). A filled image shows
// only `fillAmount` of itself, cut from one side (bars and gauges). A sliced image keeps
// the sprite's border at its size, one canvas unit per sprite pixel, and stretches the
// middle, so one rounded card serves any size.

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;       // 0: fills from the left (bottom), 1: from the right (top)
    float fillAmount = 1.0f;  // 0..1 of the rect shown when Filled
    bool preserveAspect = false;  // keeps the sprite's proportions, centred in the rect

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    // Drawn instead of `sprite` while set (a button's pressed look); nullptr clears it.
    const std::shared_ptr<Sprite>& overrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { _overrideSprite = std::move(sprite); }
    // What is drawn: the override sprite, else the sprite (nullptr = plain colour).
    const Sprite* activeSprite() const { return _overrideSprite ? _overrideSprite.get() : _sprite.get(); }

    // The part of the rect drawn, frame coordinates (canvas units), before filling.
    Rect DrawnRect(const Rect& rect) const;

    void Populate(const DrawContext& context) override;

private:
    // The nine quads of a sliced sprite over `r`.
    void PopulateSliced(const DrawContext& context, const Rect& r, const Sprite& sprite) const;

    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Sprite> _overrideSprite;
};

}  // namespace engine::ui
