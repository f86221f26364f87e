#pragma once
// Base of everything a canvas draws (Image, Text): a colour with alpha, whether it
// takes pointer hits, and the quads it adds each frame. The colour drawn is `color`
// times the tint set by a button or toggle for its state, with the alpha of the
// canvas groups above multiplied in. A disabled graphic is neither drawn nor hit.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/ui/DrawContext.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    bool raycastTarget = true;  // takes pointer events

    const Color& color() const { return _color; }
    virtual void SetColor(const Color& color) { _color = color; }
    // Keeps the colour, changes its alpha.
    void SetAlpha(float alpha) {
        Color c = color();
        c.a = alpha;
        SetColor(c);
    }

    // Set by selectables (button states); multiplies the colour when drawn.
    const Color& tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

    RectTransform* rectTransform() const;
    // The root canvas this graphic is drawn by; nullptr when it is not under one.
    Canvas* canvas() const;

    // The colour to draw with in this frame: colour x tint, alpha x group alpha.
    Color DrawColor(const VisitState& state) const;
    // Called for every graphic before any is populated in a frame: work that may change
    // shared textures (a text rasterising new glyphs into its font's atlas) goes here,
    // so quads made earlier in the frame keep valid texture coordinates.
    virtual void Prepare(const VisitState& /*state*/) {}
    // Adds this graphic's quads, in drawing order.
    virtual void Populate(const DrawContext& context) = 0;
    // Whether a point in frame coordinates (canvas units) hits the graphic; the rect by default.
    virtual bool HitTest(const ElementFrame& frame, const Vector2& point) const { return frame.rect.Contains(point); }

    void Awake() override;

private:
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    Color _tint{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
