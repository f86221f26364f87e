/*
 * Turns the rectangles of the enabled blockers into the free area the camera frames the car in.
 * BlockedNow converts them from screen pixels to viewport fractions, and Largest searches for the
 * biggest rectangle clear of them. Now joins the two and remembers the last input and result,
 * since the search grows quickly with the number of blockers.
 */
#include "game/camera/ScreenSafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "game/camera/SafeAreaBlocker.h"

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};

}  // namespace

ViewportArea ScreenSafeArea::Largest(const std::vector<ViewportArea>& blocked) {
    std::vector<ViewportArea> avoid;
    for (const ViewportArea& area : blocked) {
        // Contains includes the edges, so an area that merely touches the centre is dropped too.
        // Each area kept lies wholly to one side on at least one axis, and so supplies an edge
        // below.
        if (!area.Contains(kCentre)) avoid.push_back(area);
    }
    // Each edge of a largest rectangle lies on the screen's edge or on a blocked area's
    // edge on that side of the centre; every combination of those is tried.
    std::vector<float> lefts{0.0f}, rights{1.0f}, bottoms{0.0f}, tops{1.0f};
    for (const ViewportArea& a : avoid) {
        if (a.max.x <= kCentre.x) lefts.push_back(a.max.x);
        if (a.min.x >= kCentre.x) rights.push_back(a.min.x);
        if (a.max.y <= kCentre.y) bottoms.push_back(a.max.y);
        if (a.min.y >= kCentre.y) tops.push_back(a.min.y);
    }
    ViewportArea best{kCentre, kCentre};
    // Starts below zero so that even a clear candidate of no area is accepted.
    float bestArea = -1.0f;
    for (float l : lefts) {
        for (float r : rights) {
            for (float b : bottoms) {
                for (float t : tops) {
                    const ViewportArea candidate{{l, b}, {r, t}};
                    const float area = (r - l) * (t - b);
                    // With a bar over the bottom 0.2, the full screen overlaps it and is rejected;
                    // the candidate from 0.2 up only shares its edge and wins with area 0.8.
                    if (area <= bestArea) continue;
                    const bool clear = std::none_of(avoid.begin(), avoid.end(),
                                                    [&](const ViewportArea& a) { return a.Overlaps(candidate); });
                    if (!clear) continue;
                    best = candidate;
                    bestArea = area;
                }
            }
        }
    }
    return best;
}

std::vector<ViewportArea> ScreenSafeArea::BlockedNow() {
    const engine::ui::UISystem* ui = engine::ui::UISystem::Current();
    const glm::vec2 screen = ui ? ui->screenSize()
                                : glm::vec2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    std::vector<ViewportArea> blocked;
    // Guards the divisions below.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return blocked;
    for (SafeAreaBlocker* blocker : SafeAreaBlocker::Active()) {
        if (!blocker->isActiveAndEnabled()) continue;
        const engine::ScreenRect r = engine::ui::RectTransform::Ensure(blocker->gameObject())->screenRect();
        if (r.width <= 0.0f || r.height <= 0.0f) continue;
        // Screen pixels have y downward; the viewport has it upward.
        ViewportArea area{{r.x / screen.x, 1.0f - (r.y + r.height) / screen.y},
                          {(r.x + r.width) / screen.x, 1.0f - r.y / screen.y}};
        // An element hanging off the screen counts only by its visible part; one wholly outside
        // shrinks to no width or height and is dropped below.
        area.min = glm::clamp(area.min, glm::vec2(0.0f), glm::vec2(1.0f));
        area.max = glm::clamp(area.max, glm::vec2(0.0f), glm::vec2(1.0f));
        if (area.max.x > area.min.x && area.max.y > area.min.y) blocked.push_back(area);
    }
    return blocked;
}

ViewportArea ScreenSafeArea::Now() {
    // Clamped areas never hold -1, so the first call always differs and runs the search, even with
    // nothing blocked.
    static std::vector<ViewportArea> lastBlocked{ViewportArea{{-1.0f, -1.0f}, {-1.0f, -1.0f}}};
    static ViewportArea last;
    std::vector<ViewportArea> blocked = BlockedNow();
    if (blocked != lastBlocked) {
        last = Largest(blocked);
        lastBlocked = std::move(blocked);
    }
    return last;
}
