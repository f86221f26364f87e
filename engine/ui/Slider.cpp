/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Setters and
 * pointer input end in Set, which clamps, stores, redraws and then notifies. Pointer input takes
 * the reverse path, from a screen point to a fraction of the fill's area to a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

bool Horizontal(Slider::Direction d) { return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft; }
bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }

}  // namespace

float Slider::ClampValue(float value) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    float v = std::clamp(value, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = ClampValue(value);
    // The comparison uses the clamped value, so a drag that stays on the same whole number sends
    // no event. Visuals are still refreshed because the range may have changed: 5 of 10 sits at
    // 0.5, but at 0.25 once the maximum is 20.
    if (v == _value) {
        UpdateVisuals();
        return;
    }
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A range from 10 down to 0 works, as both differences
    // are negative: 7.5 gives 0.25.
    if (_maxValue == _minValue) return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) { SetValue(_minValue + (_maxValue - _minValue) * value); }

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = Horizontal(direction) ? 0 : 1;
    const bool reversed = Reversed(direction);
    if (RectTransform* fill = fillRect()) {
        Image* image = fill->GetComponent<Image>();
        // A filled image is cropped through fillAmount; other fills are resized by their anchors.
        // At 0.3 reversed, the fill spans 0.7 to 1 and the handle sits at 0.7.
        if (image && image->type == Image::Type::Filled) {
            image->fillAmount = n;
        } else {
            fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
            fill->anchorMax[axis] = reversed ? 1.0f : n;
        }
    }
    if (RectTransform* handle = handleRect()) {
        const float at = reversed ? 1.0f - n : n;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(const Vector2& screenPosition) {
    // The area the fill moves in: the fill's parent, else the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* fill = fillRect()) {
        // Anchors are fractions of the parent, so the pointer is measured in the same rectangle.
        if (Transform* parent = fill->transform()->parent()) area = parent->gameObject()->GetComponent<RectTransform>();
    }
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(screenPosition, local)) return;
    const Rect r = area->rect();
    const int axis = Horizontal(direction) ? 0 : 1;
    const float extent = r.size()[axis];
    if (extent <= 0.0f) return;
    // Both values are relative to the pivot. In an area 200 wide with pivot 0.5, local 50 gives
    // (50 + 100) / 200 = 0.75, or 0.25 when reversed.
    float n = std::clamp((local[axis] - r.min()[axis]) / extent, 0.0f, 1.0f);
    if (Reversed(direction)) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    // The fraction is clamped, so dragging past either end holds the value at that limit.
    if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace engine::ui
