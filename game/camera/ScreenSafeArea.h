#pragma once
// The part of the screen where the game camera keeps the car: the largest rectangle
// around the screen's centre that no SafeAreaBlocker covers (the HUD's bars and buttons,
// the call-outs' band, on phones the steering buttons). Measured from the elements'
// rectangles as laid out now, so it follows any window shape and any HUD layout.

#include <vector>

#include <glm/glm.hpp>

struct ViewportArea {
    glm::vec2 min{0.0f};  // viewport fractions, (0, 0) = bottom-left
    glm::vec2 max{1.0f};  // viewport fractions, (1, 1) = top-right

    glm::vec2 centre() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    bool Overlaps(const ViewportArea& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool operator==(const ViewportArea&) const = default;
};

class ScreenSafeArea {
public:
    // The largest rectangle containing the centre (0.5, 0.5) that overlaps none of
    // `blocked`; a blocked area over the centre itself is left out (it cannot be avoided).
    static ViewportArea Largest(const std::vector<ViewportArea>& blocked);
    // The active blockers' areas on the screen now, clipped to it.
    static std::vector<ViewportArea> BlockedNow();
    // Largest(BlockedNow()), worked out again only when a blocker or the screen changed.
    static ViewportArea Now();
};
