// UI properties a clip can key: colours of graphics, canvas-group alpha, rect layout.

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/BuiltinBindings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The loop index picks both the name here and the component of Color, so this order must match
// Color's indexing.
const char* const kChannels[4] = {"r", "g", "b", "a"};
const char* const kAxes[2] = {"x", "y"};

template <class T>
void RegisterColor(const std::string& typeName) {
    for (int channel = 0; channel < 4; ++channel) {
        AnimationBindings::RegisterComponent<T>(typeName, std::string("color.") + kChannels[channel],
                                                [channel](T& graphic, float v) {
                                                    Color c = graphic.color();
                                                    c[channel] = v;
                                                    graphic.SetColor(c);
                                                });
    }
}

// The pointer to member lets one function serve every two-axis property: "pivot" with axis 1
// registers "pivot.y", which writes element 1 of rt.pivot. The write goes straight to the field.
void RegisterVector(const std::string& property, Vector2 ui::RectTransform::*field) {
    for (int axis = 0; axis < 2; ++axis) {
        AnimationBindings::RegisterComponent<ui::RectTransform>(
            "RectTransform", property + "." + kAxes[axis],
            [field, axis](ui::RectTransform& rt, float v) { (rt.*field)[axis] = v; });
    }
}

}  // namespace

void RegisterUIBindings() {
    // A binding is looked up by type name and property together, so colour is registered under
    // each of the three names.
    RegisterColor<ui::Graphic>("Graphic");
    RegisterColor<ui::Image>("Image");
    RegisterColor<ui::Text>("Text");
    // This value, like fontSize and alpha below, is stored as the curve gives it, with no clamping
    // here, so the keys must stay in the range the component expects.
    AnimationBindings::RegisterComponent<ui::Image>("Image", "fillAmount",
                                                    [](ui::Image& image, float v) { image.fillAmount = v; });
    AnimationBindings::RegisterComponent<ui::Text>("Text", "fontSize", [](ui::Text& text, float v) { text.fontSize = v; });
    AnimationBindings::RegisterComponent<ui::CanvasGroup>("CanvasGroup", "alpha",
                                                          [](ui::CanvasGroup& group, float v) { group.alpha = v; });
    // Each call adds an x and a y property, so these five calls register ten.
    RegisterVector("anchoredPosition", &ui::RectTransform::anchoredPosition);
    RegisterVector("sizeDelta", &ui::RectTransform::sizeDelta);
    RegisterVector("anchorMin", &ui::RectTransform::anchorMin);
    RegisterVector("anchorMax", &ui::RectTransform::anchorMax);
    RegisterVector("pivot", &ui::RectTransform::pivot);
}

}  // namespace engine
