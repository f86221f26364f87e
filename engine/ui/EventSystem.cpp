/*
 * Turns raw pointer positions into enter, exit, down, up, click and drag calls on components. The
 * static calls go to the current UI system's instance, which keeps one state per pointer id,
 * holding the press, the drag target and the chain of hovered objects. Each event first finds the
 * topmost object under the pointer; the handler is then sought from that object upwards. A press
 * is recorded on down, may become a drag on move, and ends on up, which clears it. Object
 * references are held as Ref and fetched again before use, because handlers may destroy objects.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {

// Calls `call` on every component of `object` that has handler interface H: behaviours
// must be enabled (and active, unless `evenInactive`). Returns whether any was called.
template <class H, class Fn>
bool Execute(GameObject* object, const char* moment, Fn&& call, bool evenInactive = false) {
    if (!object || object->IsDestroyed()) return false;
    // The targets are listed before any call, because a handler may add or remove components while
    // the loop runs. One destroyed by an earlier handler gives null from Get and is skipped.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->components()) {
        if (!c->IsDestroyed() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    }
    bool any = false;
    for (const Ref<Component>& target : targets) {
        Component* c = target.Get();
        if (!c) continue;
        H* handler = dynamic_cast<H*>(c);
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            // `evenInactive` lets an object that was just deactivated still hear its exit event; a
            // disabled behaviour is passed over either way.
            if (!b->enabled() || (!evenInactive && !b->isActiveAndEnabled())) continue;
            Scene::GuardCall(*b, moment, [&] { call(*handler); });
        } else {
            // A component that is not a Behaviour cannot go through GuardCall, so its exceptions
            // are caught here; one failing handler does not stop the others.
            try {
                call(*handler);
            } catch (...) {
                ReportException(std::current_exception(), moment);
            }
        }
        any = true;
    }
    return any;
}

// Uses the same enabled and active test as a normal Execute, so the object FindHandler picks has
// someone to call.
template <class H>
bool HasActiveHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->IsDestroyed() || !dynamic_cast<H*>(c.get())) continue;
        const auto* b = dynamic_cast<const Behaviour*>(c.get());
        if (!b || b->isActiveAndEnabled()) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with an active handler H.
template <class H>
GameObject* FindHandler(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        if (HasActiveHandler<H>(*t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    UISystem* system = UISystem::Current();
    return system ? &system->eventSystem() : nullptr;
}

void EventSystem::PointerDown(const Vector2& screenPosition, int pointerId) {
    // Without a UI system the event is dropped.
    if (EventSystem* es = current()) es->OnPointerDown(screenPosition, pointerId);
}

void EventSystem::PointerMove(const Vector2& screenPosition, int pointerId) {
    if (EventSystem* es = current()) es->OnPointerMove(screenPosition, pointerId);
}

void EventSystem::PointerUp(const Vector2& screenPosition, int pointerId) {
    if (EventSystem* es = current()) es->OnPointerUp(screenPosition, pointerId);
}

// Gathers hits in draw order and reverses them, so the first result is the one on top. An object
// gives at most one hit, however many graphics it has.
std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) const {
    std::vector<RaycastResult> hits;
    CanvasWalker::Walk(_system.RootCanvasesInOrder(), [&](GameObject& object, const VisitState& state) {
        if (!state.group.blocksRaycasts) return;
        if (state.clip && !state.clip->Contains(screenPosition)) return;
        Vector2 local;
        bool mapped = false;
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->enabled() || !graphic->raycastTarget) continue;
            // The position is mapped once per object, and only when a graphic needs it. If the
            // frame cannot map it, no graphic of this object can be hit.
            if (!mapped && !(mapped = state.frame.ToLocal(screenPosition, local))) return;
            if (graphic->HitTest(state.frame, local)) {
                hits.push_back(RaycastResult{&object, graphic, state.sortingOrder});
                break;
            }
        }
    });
    std::reverse(hits.begin(), hits.end());  // drawn last = on top
    return hits;
}

GameObject* EventSystem::RaycastTopmost(const Vector2& screenPosition) const {
    const auto hits = RaycastAll(screenPosition);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

// The pointer returned is good only while the entry exists; lifting a finger erases its entry.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointer(pointerId);
    return data && data->pointerCurrentRaycast.Get() != nullptr;
}

// Compares the old and new chains, each running from the hit object up to the root. Moving from
// button A to button B in the same panel P, the chains are A, P, ... and B, P, ...; P is the first
// shared object, so A gets an exit and B an enter, while P and everything above it hear nothing.
void EventSystem::UpdateHover(PointerState& pointer, GameObject* hit) {
    PointerEventData& data = pointer.data;
    data.pointerCurrentRaycast = hit;
    // The same object is still on top, so its chain is not compared again and no handler is
    // called.
    if (!pointer.hovered.empty() && pointer.hovered.front().Get() == hit && hit) return;
    if (pointer.hovered.empty() && !hit) return;

    std::vector<Ref<GameObject>> chain;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
    auto inChain = [&](const GameObject* go) {
        return std::any_of(chain.begin(), chain.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
    };
    GameObject* common = nullptr;
    // The old chain is searched from the inside out, so the first match is the nearest shared
    // ancestor.
    for (const Ref<GameObject>& r : pointer.hovered) {
        if (GameObject* go = r.Get(); go && inChain(go)) {
            common = go;
            break;
        }
    }
    // The new chain and pointerEnter are stored before any handler runs, so exit handlers already
    // see where the pointer went. All exits come before the first enter.
    const std::vector<Ref<GameObject>> old = std::move(pointer.hovered);
    pointer.hovered = chain;
    data.pointerEnter = hit;
    for (const Ref<GameObject>& r : old) {
        GameObject* go = r.Get();
        if (go == common && go) break;
        Execute<IPointerExitHandler>(go, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); },
                                     /*evenInactive=*/true);
    }
    for (const Ref<GameObject>& r : chain) {
        GameObject* go = r.Get();
        if (go == common) break;
        Execute<IPointerEnterHandler>(go, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::OnPointerDown(const Vector2& screenPosition, int pointerId) {
    PointerState& pointer = _pointers[pointerId];
    PointerEventData& data = pointer.data;
    data.pointerId = pointerId;
    data.delta = screenPosition - data.position;
    data.position = screenPosition;
    data.pressPosition = screenPosition;
    GameObject* hit = RaycastTopmost(screenPosition);
    // Hover is updated before the press, so a finger that lands on an object enters it first and
    // presses it second.
    UpdateHover(pointer, hit);

    data.isDown = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.rawPointerPress = hit;
    // The handler may sit above the hit object: a press on a button's label reaches the button.
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    data.pointerPress = press;
    // Sought separately from the press target, so a button inside a draggable parent can take the
    // press while the parent takes the drag.
    data.pointerDrag = FindHandler<IDragHandler>(hit);
    if (press) {
        Execute<IPointerDownHandler>(press, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        // With nobody to take the down event, the click handler is recorded as the pressed object,
        // so that OnPointerUp can still match it and click.
        data.pointerPress = FindHandler<IPointerClickHandler>(hit);
    }
}

void EventSystem::OnPointerMove(const Vector2& screenPosition, int pointerId) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) {
        if (pointerId != kMousePointerId) return;  // a touch that never went down
        it = _pointers.emplace(pointerId, PointerState{}).first;
        it->second.data.pointerId = pointerId;
        // A mouse may move before its first press. Starting at the current position makes its
        // first delta zero.
        it->second.data.position = screenPosition;
    }
    PointerState& pointer = it->second;
    PointerEventData& data = pointer.data;
    data.delta = screenPosition - data.position;
    data.position = screenPosition;
    UpdateHover(pointer, RaycastTopmost(screenPosition));
    if (!data.isDown || !data.pointerDrag) return;
    // The distance is measured from the press point, not from the last move, so slow movement adds
    // up to a drag. Passing the threshold cancels the click for good, even if the pointer comes
    // back. Without a drag handler this line is not reached, and movement alone cancels no click.
    if (!data.dragging && glm::length(data.position - data.pressPosition) >= dragThreshold) {
        data.dragging = true;
        data.eligibleForClick = false;
    }
    if (data.dragging) {
        Execute<IDragHandler>(data.pointerDrag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::OnPointerUp(const Vector2& screenPosition, int pointerId) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    PointerState& pointer = it->second;
    PointerEventData& data = pointer.data;
    data.delta = screenPosition - data.position;
    data.position = screenPosition;
    GameObject* hit = RaycastTopmost(screenPosition);
    // Up and click handlers already see the object under the release point; the enter and exit
    // calls follow after them.
    data.pointerCurrentRaycast = hit;
    if (data.isDown) {
        GameObject* press = data.pointerPress.Get();
        // Goes to the object that took the press, wherever the pointer is now, so a held button
        // learns of its release even outside its rectangle.
        Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // A click needs the release to lead to the same handler as the press. Pressing a button's
        // label and releasing on its background counts; releasing on another button does not.
        if (press && data.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press) {
            Execute<IPointerClickHandler>(press, "OnPointerClick",
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    // The press is cleared even when no down was recorded, so the next one starts from a clean
    // state.
    data.isDown = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    if (pointerId == kMousePointerId) {
        UpdateHover(pointer, hit);
    } else {
        UpdateHover(pointer, nullptr);  // a lifted finger is over nothing
        // Erased last, because `pointer` and `data` refer into this entry.
        _pointers.erase(pointerId);
    }
}

// Tests the stored positions again, so hover follows objects that move, appear or vanish under a
// pointer that stays still. It sends no drag or click.
void EventSystem::Refresh() {
    for (auto& [id, pointer] : _pointers) {
        if (!pointer.data.isDown && id != kMousePointerId) continue;
        UpdateHover(pointer, RaycastTopmost(pointer.data.position));
    }
}

}  // namespace engine::ui
