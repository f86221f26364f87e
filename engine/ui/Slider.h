#pragma once
// A value between minValue and maxValue, always kept inside them (and whole when
// wholeNumbers), shown by a fill rect (its anchors, or the fill amount of a filled
// Image on it) and an optional handle, and set by pressing or dragging along it while
// interactable. onValueChanged's listeners hear every change of the value, including
// the clamping that follows a change of the limits.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    UIEvent<float> onValueChanged;

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 between the limits (0 when they are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEnable() override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vector2& screenPosition);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

}  // namespace engine::ui
