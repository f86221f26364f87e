#pragma once
// The properties a clip's curves can drive, by component type name and property name
// ("Transform" "localPosition.x", "Image" "color.a", "CanvasGroup" "alpha"). A
// property is resolved once, when a clip starts playing on an object: the resolver
// finds the component and returns a setter that the curve's value is written through
// on every sample. Setters hold weak handles, so a destroyed target is skipped.
//
// Built in: Transform localPosition/localScale/localEulerAngles .x .y .z;
// GameObject active (value >= 0.5 is active); RectTransform anchoredPosition,
// sizeDelta, anchorMin, anchorMax, pivot .x .y; Image, Text and Graphic color .r .g .b
// .a; Image fillAmount; Text fontSize; CanvasGroup alpha. Content registers more with
// Register or RegisterComponent.

#include <functional>
#include <string>

#include "engine/animation/BindingContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

using FloatSetter = std::function<void(float value)>;
// Returns the setter of the property on `target`, or an empty function when `target`
// does not have it.
using PropertyResolver = std::function<FloatSetter(GameObject& target, BindingContext& context)>;

class AnimationBindings {
public:
    // Adds or replaces the resolver of componentType.property.
    static void Register(const std::string& componentType, const std::string& property, PropertyResolver resolver);
    // nullptr when nothing is registered under that name.
    static const PropertyResolver* Find(const std::string& componentType, const std::string& property);

    // A property of the first component of type T on the target object.
    template <class T>
    static void RegisterComponent(const std::string& componentType, const std::string& property,
                                  std::function<void(T& component, float value)> set) {
        Register(componentType, property, [set](GameObject& target, BindingContext&) -> FloatSetter {
            T* component = target.GetComponent<T>();
            if (!component) return {};
            Ref<T> handle(component);
            return [handle, set](float value) {
                if (T* c = handle.Get()) set(*c, value);
            };
        });
    }
};

}  // namespace engine
