#pragma once
// Base of the controls a pointer works (Button, Toggle, Slider): whether it can be used
// now (its own flag and every canvas group above), and how its target graphic shows
// the state: normal, highlighted (pointer over it), pressed (held down while over it)
// or disabled, by tinting the graphic or by swapping the Image's sprite; and selected
// while the focus navigator has it focused (keys and controllers).

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image;

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    struct ColorBlock {
        Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;  // scales every tint
    };
    // Sprites shown for the states other than normal; an empty one shows the normal sprite.
    struct SpriteState {
        std::shared_ptr<Sprite> highlightedSprite;
        std::shared_ptr<Sprite> pressedSprite;
        std::shared_ptr<Sprite> selectedSprite;
        std::shared_ptr<Sprite> disabledSprite;
    };

    Transition transition = Transition::ColorTint;
    // False: keys and controllers pass it by (a slider with step buttons of its own
    // beside it); the pointer still works it.
    bool focusable = true;
    // Shown only while the control is focused (a ring round a button whose own sprite
    // shows something else); optional.
    Ref<Graphic> focusGraphic;
    ColorBlock colors;
    SpriteState spriteState;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // interactable, enabled and active, and no canvas group above forbids it.
    bool IsInteractable() const;

    // The graphic that shows the state; the first Graphic on the object unless set.
    Graphic* targetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic as an Image (sprite swap), or nullptr.
    Image* image() const;

    SelectionState currentSelectionState() const;
    // Focused by the focus navigator.
    bool isSelected() const;

    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows changes of interactable made by canvas groups.
    void Update() override;

protected:
    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }
    // Shows the current state on the target graphic.
    void ApplyState();

private:
    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _targetSet = false;
    Ref<Graphic> _target;
};

}  // namespace engine::ui
