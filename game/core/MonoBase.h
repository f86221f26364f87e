#pragma once
// Base of the game's removable components and panel components. A panel keeps the
// canvas it builds its panels under; a removable component overrides the OnRemove and
// Remove operations to take its object away. The base operations do nothing and
// return no routine.
//
// A subclass that overrides one OnRemove or Remove overload hides the other unless it
// says `using MonoBase::OnRemove;` / `using MonoBase::Remove;`.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Canvas;  // engine/ui/Canvas.h, included by the subclasses that use it
}

class MonoBase : public engine::Behaviour {
public:
    // The canvas a panel component creates its panels under; set by the subclass
    // before its first frame. Reads empty once the canvas is destroyed.
    engine::Ref<engine::ui::Canvas> canvas;

    bool IsRunning() const { return running; }
    void SetIsRunning(bool value) { running = value; }

    virtual void OnRemove() {}
    // `force` asks for removal even where the object would otherwise refuse.
    virtual void OnRemove(bool /*force*/) {}
    // A routine that removes the object; the base returns no routine (not valid()).
    virtual engine::Routine Remove() { return {}; }
    // A routine that removes the object after `delay` seconds of game time; the base
    // returns no routine.
    virtual engine::Routine Remove(float /*delay*/) { return {}; }

protected:
    bool running = false;  // for the subclass: whether it is currently active
};
