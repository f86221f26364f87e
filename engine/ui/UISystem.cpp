/*
 * Keeps the list of enabled canvases and turns them into one flat list of screen quads per frame.
 * Canvases enter and leave through RegisterCanvas and UnregisterCanvas, and RootCanvasesInOrder
 * filters and sorts that list on each call. AfterLateUpdate settles pointers and focus first, then
 * BuildQuads collects, prepares and populates the graphics, so input handling has finished before
 * anything is drawn.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// The event system receives this object while it is still being built: only _canvases is
// constructed by then, so its constructor must not use the focus or the screen settings.
UISystem::UISystem() : _eventSystem(std::make_unique<EventSystem>(*this)), _focus(std::make_unique<FocusNavigator>()) {}

// Defined here because the unique_ptr members need the complete EventSystem and FocusNavigator
// types to delete them.
UISystem::~UISystem() = default;

UISystem& UISystem::Install(Runtime& runtime) {
    if (UISystem* existing = runtime.GetSubsystem<UISystem>()) return *existing;
    return *runtime.AddSubsystem(std::make_unique<UISystem>());
}

UISystem* UISystem::Current() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->GetSubsystem<UISystem>() : nullptr;
}

UISystem& UISystem::Ensure() { return Install(Runtime::Current()); }

Vector2 UISystem::screenSize() const {
    // Both axes must be positive for the fixed size to count: after SetScreenSize({-1, 600}) the
    // stored size is (0, 600), and the Screen size is used.
    if (_fixedScreenSize.x > 0.0f && _fixedScreenSize.y > 0.0f) return _fixedScreenSize;
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float UISystem::pixelDensity() const { return _fixedDensity > 0.0f ? _fixedDensity : Screen::pixelScale(); }

void UISystem::SetScreenSize(const Vector2& pixels) { _fixedScreenSize = glm::max(pixels, Vector2(0.0f)); }

void UISystem::RegisterCanvas(Canvas& canvas) {
    // A canvas registered twice keeps its first place, which decides ties in the drawing order.
    for (const Ref<Canvas>& c : _canvases) {
        if (c.Get() == &canvas) return;
    }
    _canvases.emplace_back(&canvas);
}

void UISystem::UnregisterCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UISystem::RootCanvasesInOrder() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : _canvases) {
        Canvas* c = ref.Get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    }
    // The sort must be stable to keep registration order among equals: A, B, C with orders 1, 0, 1
    // come out as B, A, C.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void UISystem::BuildQuads() {
    _quads.clear();
    _toDraw.clear();
    const std::vector<Canvas*> canvases = RootCanvasesInOrder();
    // One walk: every graphic is prepared before any is populated, with the state the walk
    // gave it (preparing lays out text; it moves nothing and changes no group or mask).
    CanvasWalker::Walk(canvases, [&](GameObject& object, const VisitState& state) {
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || graphic->IsDestroyed() || !graphic->enabled()) continue;
            // The state is stored by value, since both passes below run after the walk has ended.
            _toDraw.push_back({graphic, state});
        }
    });
    // Plain loop variables: clang 14 cannot capture structured bindings in a lambda.
    for (auto& entry : _toDraw) {
        Graphic* graphic = entry.first;
        const auto& state = entry.second;
        Scene::GuardCall(*graphic, "Prepare", [&] { graphic->Prepare(state); });
    }
    for (auto& entry : _toDraw) {
        Graphic* graphic = entry.first;
        // Checked again because preparing or populating an earlier graphic may have destroyed or
        // disabled this one.
        if (graphic->IsDestroyed() || !graphic->enabled()) continue;
        const DrawContext context{entry.second, _quads};
        Scene::GuardCall(*graphic, "Populate", [&] { graphic->Populate(context); });
    }
    _toDraw.clear();
}

void UISystem::AfterLateUpdate() {
    _eventSystem->Refresh();
    // Validated on both sides of Poll: the keys act on a checked focus, and whatever they change
    // is checked again before drawing.
    _focus->Validate();
    _focus->Poll();
    _focus->Validate();
    RenderSystem* render = RenderSystem::Current();
    // Nobody will see the quads of a frame that is not drawn.
    if (render && !render->drawsFrames()) {
        // Emptied so that quads() does not keep showing an earlier frame.
        _quads.clear();
        return;
    }
    BuildQuads();
    if (render) {
        ScreenDrawList& list = render->screenDrawList();
        for (const ScreenQuad& quad : _quads) list.AddQuad(quad);
    }
}

void UISystem::OnSceneUnloading() {
    _eventSystem->Reset();
    _focus->Reset();
}

}  // namespace engine::ui
