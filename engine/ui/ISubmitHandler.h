#pragma once
// A control that the focus navigator can press: the confirm key (Enter, a controller's
// A) on the focused object sends OnSubmit to its behaviours that have this interface.

namespace engine::ui {

class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

}  // namespace engine::ui
