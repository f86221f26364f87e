/*
 * Works out where an element lies by starting from the root canvas and applying one ChildFrame per
 * object down to it. A frame's rect ignores turning and scaling, which gather in toCanvas instead;
 * ToScreen and ToLocal apply or undo that matrix together with the canvas scale and the flip
 * between y up and the screen's y down.
 */
#include "engine/ui/UILayout.h"

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

glm::mat3 Translation(const Vector2& t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// The Transform's scale and rotation seen flat on the screen: the upper-left 2x2 of
// its rotation-and-scale matrix (a turn about Z turns the element; one about X or Y
// squashes it, as an orthographic view would).
glm::mat3 LocalTurnAndScale(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.localRotation());
    const glm::vec3 s = t.localScale();
    glm::mat3 m(1.0f);
    // Columns are the images of the X and Y axes: a quarter turn about Z with scale (2, 1) gives
    // (0, 2) and (-1, 0).
    m[0] = glm::vec3(r[0].x * s.x, r[0].y * s.x, 0.0f);
    m[1] = glm::vec3(r[1].x * s.y, r[1].y * s.y, 0.0f);
    return m;
}

bool IsIdentity(const glm::mat3& m) { return m == glm::mat3(1.0f); }

}  // namespace

// With scale factor 2 and screen height 1080, canvas point (100, 50) lands on (200, 980).
Vector2 ElementFrame::ToScreen(const Vector2& point) const {
    const glm::vec3 c = toCanvas * glm::vec3(point, 1.0f);
    return {c.x * scaleFactor, screenHeight - c.y * scaleFactor};
}

bool ElementFrame::ToLocal(const Vector2& screenPoint, Vector2& point) const {
    if (!valid() || scaleFactor <= 0.0f) return false;
    const float det = toCanvas[0].x * toCanvas[1].y - toCanvas[1].x * toCanvas[0].y;
    // An element scaled to nothing or turned edge-on has no inverse, so no point can hit it;
    // `point` is left unchanged.
    if (std::fabs(det) < 1e-12f) return false;
    const glm::vec3 canvasPoint(screenPoint.x / scaleFactor, (screenHeight - screenPoint.y) / scaleFactor, 1.0f);
    const glm::vec3 local = glm::inverse(toCanvas) * canvasPoint;
    point = Vector2(local.x, local.y);
    return true;
}

ElementFrame UILayout::RootFrame(const Canvas& canvas) {
    ElementFrame frame;
    frame.canvas = &canvas;
    frame.scaleFactor = canvas.scaleFactor();
    const Vector2 screen = canvas.screenSize();
    frame.screenHeight = screen.y;
    frame.rect = canvas.canvasRect();
    return frame;
}

ElementFrame UILayout::ChildFrame(const ElementFrame& parent, const GameObject& child) {
    // Starts as the parent's frame, so a child without a RectTransform keeps the parent's rect and
    // turns about its centre.
    ElementFrame frame = parent;
    const Rect& p = parent.rect;
    Vector2 pivotPoint = p.center();
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        const Vector2 anchorLow = p.min() + rt->anchorMin * p.size();
        const Vector2 anchorHigh = p.min() + rt->anchorMax * p.size();
        // In a parent 800 wide from 0, anchors 0.25 and 0.75 lie at 200 and 600; sizeDelta -20
        // makes the width 380. With pivot 0.5 and anchoredPosition 10 the pivot is at 410 and the
        // left edge at 220.
        const Vector2 size = (anchorHigh - anchorLow) + rt->sizeDelta;
        pivotPoint = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition;
        const Vector2 min = pivotPoint - size * rt->pivot;
        frame.rect = Rect{min.x, min.y, size.x, size.y};
    }
    const glm::mat3 turn = LocalTurnAndScale(*child.transform());
    // Read from the right: move the pivot to the origin, turn, move back, then apply the parent's
    // matrix.
    if (!IsIdentity(turn)) frame.toCanvas = parent.toCanvas * Translation(pivotPoint) * turn * Translation(-pivotPoint);
    return frame;
}

Canvas* UILayout::FindRootCanvas(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        // The walk goes on to the top, so the outermost enabled canvas wins.
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return root;
}

ElementFrame UILayout::Resolve(const GameObject& object) {
    Canvas* root = FindRootCanvas(object);
    if (!root) return {};
    std::vector<const GameObject*> chain;  // from `object` up to, not including, the canvas object
    for (const Transform* t = object.transform(); t && t->gameObject() != root->gameObject(); t = t->parent()) {
        chain.push_back(t->gameObject());
    }
    ElementFrame frame = RootFrame(*root);
    // Runs backwards from the canvas side, as each frame needs its parent's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
    return frame;
}

}  // namespace engine::ui
