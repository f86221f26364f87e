/*
 * Looks up the current InputSystem anew on each call and forwards the question to it, so no
 * pointer is kept across a change of runtime. Most readings fall back to a neutral value when
 * there is no system. GetTouch is the exception: it has no neutral touch to hand out, so it throws
 * instead.
 */
#include "engine/input/Input.h"

#include <stdexcept>

#include "engine/input/InputSystem.h"

namespace engine {

float Input::GetAxis(const std::string& axisName) {
    const InputSystem* s = InputSystem::Current();
    return s ? s->GetAxis(axisName) : 0.0f;
}

float Input::GetAxisRaw(const std::string& axisName) {
    const InputSystem* s = InputSystem::Current();
    return s ? s->GetAxisRaw(axisName) : 0.0f;
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetKeyUp(key);
}

bool Input::anyKey() {
    const InputSystem* s = InputSystem::Current();
    return s && s->anyKey();
}

bool Input::anyKeyDown() {
    const InputSystem* s = InputSystem::Current();
    return s && s->anyKeyDown();
}

bool Input::GetMouseButton(int button) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetMouseButtonUp(button);
}

Vector2 Input::mousePosition() {
    const InputSystem* s = InputSystem::Current();
    return s ? s->mousePosition() : Vector2{};
}

int Input::touchCount() {
    const InputSystem* s = InputSystem::Current();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputSystem* s = InputSystem::Current();
    // The null test comes first because the size test dereferences the system. With two touches,
    // indices 0 and 1 pass while -1 and 2 throw. The message takes its count from touchCount(),
    // which copes with a null system and then says 0 touches.
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) {
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(touchCount()) + " touches");
    }
    return s->touches()[static_cast<std::size_t>(index)];
}

}  // namespace engine
