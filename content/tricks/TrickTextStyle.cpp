/*
 * Gives the call-outs their common text look and turns short lists of points into animation
 * curves. The Key functions all go through Polyline and differ only in the property they write;
 * they add curves to a clip the caller owns and leave its length, events and wrap mode alone.
 */
#include "content/tricks/TrickTextStyle.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::tricks {

namespace {

// A curve through the points with straight segments (each key's tangents follow its
// neighbours), so a pop overshoots exactly as keyed.
engine::AnimationCurve Polyline(std::initializer_list<std::pair<float, float>> points) {
    // Times must strictly increase, because the slopes divide by the gap between neighbouring
    // keys. An empty list gives a curve without keys.
    std::vector<std::pair<float, float>> p(points);
    std::vector<engine::Keyframe> keys;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Each side of a key gets the slope of the segment on that side. For the points (0, 1),
        // (0.12, 1.45), (0.25, 1.2) the middle key enters at 0.45 / 0.12 = 3.75 and leaves at
        // -0.25 / 0.13, about -1.92. Smoothed tangents would round that corner and could push the
        // curve past 1.45. The outer sides of the first and last key have no neighbour and get 0.
        const float in = i > 0 ? (p[i].second - p[i - 1].second) / (p[i].first - p[i - 1].first) : 0.0f;
        const float out = i + 1 < p.size() ? (p[i + 1].second - p[i].second) / (p[i + 1].first - p[i].first) : 0.0f;
        keys.emplace_back(p[i].first, p[i].second, in, out);
    }
    return engine::AnimationCurve(std::move(keys));
}

}  // namespace

engine::ui::Text* AddCallOutText(engine::GameObject& object, const std::string& text, float fontSize,
                                 const engine::Color& color) {
    // Overwrites any earlier layout of the object, so callers that want their own anchors or size
    // set them after this call.
    engine::ui::RectTransform::Ensure(&object)->StretchToParent();
    auto* label = object.AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->SetColor(color);
    label->horizontalAlignment = engine::ui::HorizontalAlignment::Center;
    label->verticalAlignment = engine::ui::VerticalAlignment::Middle;
    label->wordWrapping = false;
    label->raycastTarget = false;  // call-outs never catch the steering buttons' touches
    // Outline and shadow scale with the font so that small and large call-outs keep the same
    // proportions. At size 120 the outline is 7.2 and the shadow lies 6 to the right and 8.4 down.
    label->outlineWidth = fontSize * 0.06f;
    label->outlineColor = kOutline;
    label->shadow = true;
    label->shadowOffset = {fontSize * 0.05f, -fontSize * 0.07f};
    label->shadowColor = {0.0f, 0.0f, 0.0f, 0.55f};
    return label;
}

void KeyProperty(engine::AnimationClip& clip, const std::string& path, const std::string& componentType,
                 const std::string& property, std::initializer_list<std::pair<float, float>> points) {
    // An empty path, as the call-out clips pass it, addresses the object that carries the
    // animation.
    clip.SetCurve(path, componentType, property, Polyline(points));
}

void KeyScale(engine::AnimationClip& clip, const std::string& path,
              std::initializer_list<std::pair<float, float>> points) {
    const engine::AnimationCurve curve = Polyline(points);
    // Both axes take the same curve, so the text never distorts; z isn't keyed and keeps its
    // value.
    clip.SetCurve(path, "Transform", "localScale.x", curve);
    clip.SetCurve(path, "Transform", "localScale.y", curve);
}

void KeyTextAlpha(engine::AnimationClip& clip, const std::string& path,
                  std::initializer_list<std::pair<float, float>> points) {
    // Only the alpha is keyed, so one clip works with a text of any colour.
    clip.SetCurve(path, "Text", "color.a", Polyline(points));
}

}  // namespace content::tricks
