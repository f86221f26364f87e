/*
 * Walks each canvas's tree recursively and hands the visitor every active object with the state
 * inherited from above. WalkCanvas builds the starting state from the canvas, and Visit adds the
 * object's own groups and mask before calling the visitor, then derives a state for each child.
 * The order of the canvases is the caller's: Walk takes the list as it comes.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

namespace {

// No clip yet means no limit, so the result is `b`. Rectangles that do not meet give a width or
// height of 0, not a negative one: everything is clipped, which differs from having no clip.
std::optional<ScreenRect> Intersect(const std::optional<ScreenRect>& a, const ScreenRect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `state` is a copy, so what one branch adds to the groups or the clip does not reach its
// siblings.
void Visit(GameObject& object, VisitState state, const CanvasWalker::Visitor& visit) {
    state.group = GroupState::Apply(state.group, object);
    // Set before the visit, so a mask clips its own object as well as its children.
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        state.clip = Intersect(state.clip, CanvasWalker::ScreenBounds(state.frame));
    }
    visit(object, state);
    // Copy: a visitor may reparent or create objects.
    const std::vector<Transform*> children = object.transform()->children();
    for (Transform* child : children) {
        GameObject* go = child->gameObject();
        // activeSelf is enough here, because WalkCanvas has checked the root's ancestors and each
        // level checks its own object.
        if (!go || go->IsDestroyed() || !go->activeSelf()) continue;
        VisitState childState = state;
        childState.frame = UILayout::ChildFrame(state.frame, *go);
        Visit(*go, std::move(childState), visit);
    }
}

}  // namespace

ScreenRect CanvasWalker::ScreenBounds(const ElementFrame& frame) {
    const Rect& r = frame.rect;
    // All four corners are mapped, since under a rotated frame any of them may be the outermost;
    // the result is the upright box around them.
    const Vector2 corners[4] = {frame.ToScreen(r.min()), frame.ToScreen(r.max()), frame.ToScreen({r.x, r.y + r.height}),
                                frame.ToScreen({r.x + r.width, r.y})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return ScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void CanvasWalker::WalkCanvas(const Canvas& canvas, const Visitor& visit) {
    GameObject* root = canvas.gameObject();
    if (!root || root->IsDestroyed() || !root->activeInHierarchy() || !canvas.enabled()) return;
    VisitState state;
    state.frame = UILayout::RootFrame(canvas);
    state.sortingOrder = canvas.sortingOrder;
    // Groups above the canvas object still count.
    if (Transform* parent = root->transform()->parent()) state.group = GroupState::Of(*parent->gameObject());
    Visit(*root, std::move(state), visit);
}

void CanvasWalker::Walk(const std::vector<Canvas*>& rootCanvasesInOrder, const Visitor& visit) {
    for (const Canvas* canvas : rootCanvasesInOrder) WalkCanvas(*canvas, visit);
}

}  // namespace engine::ui
