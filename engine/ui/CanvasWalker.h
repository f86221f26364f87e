#pragma once
// Visits the objects of the root canvases in draw order (canvases by sortingOrder,
// then depth first, parents before children, siblings in order), each with its frame,
// the combined canvas-group state and the clip rectangle in force. Inactive objects
// and their subtrees are skipped. Drawing and pointer hits both walk this way, so what
// is drawn on top is what is hit first.

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/ScreenDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UILayout.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

struct VisitState {
    ElementFrame frame;
    GroupState group;
    std::optional<ScreenRect> clip;  // screen pixels
    int sortingOrder = 0;            // of the root canvas
};

class CanvasWalker {
public:
    using Visitor = std::function<void(GameObject& object, const VisitState& state)>;

    static void Walk(const std::vector<Canvas*>& rootCanvasesInOrder, const Visitor& visit);
    static void WalkCanvas(const Canvas& canvas, const Visitor& visit);

    // The screen box of a frame's rect, pixels.
    static ScreenRect ScreenBounds(const ElementFrame& frame);
};

}  // namespace engine::ui
