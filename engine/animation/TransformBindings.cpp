// Transform and GameObject properties a clip can key.

#include <memory>

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/BuiltinBindings.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace engine {

namespace {

const char* const kAxes[3] = {"x", "y", "z"};

// The Euler angles one clip drives on one transform; axes that no curve keys keep the
// values they had when the clip was bound.
struct EulerState {
    glm::vec3 degrees{0.0f};
};

}  // namespace

// Registers every axis as a property of its own. Position and scale read the current vector,
// replace one component and write it back, so the other two axes keep whatever they hold at that
// moment. Rotation goes through the shared EulerState instead.
void RegisterTransformBindings() {
    for (int axis = 0; axis < 3; ++axis) {
        const std::string suffix = std::string(".") + kAxes[axis];
        AnimationBindings::RegisterComponent<Transform>("Transform", "localPosition" + suffix, [axis](Transform& t, float v) {
            glm::vec3 p = t.localPosition();
            p[axis] = v;
            t.SetLocalPosition(p);
        });
        AnimationBindings::RegisterComponent<Transform>("Transform", "localScale" + suffix, [axis](Transform& t, float v) {
            glm::vec3 s = t.localScale();
            s[axis] = v;
            t.SetLocalScale(s);
        });
        AnimationBindings::Register("Transform", "localEulerAngles" + suffix,
                                    [axis](GameObject& target, BindingContext& context) -> FloatSetter {
                                        Transform* t = target.transform();
                                        // The key contains the transform's instance ID, so the x,
                                        // y and z curves of one transform receive the same state
                                        // and other targets get their own.
                                        auto state = context.Shared<EulerState>(
                                            "euler:" + std::to_string(t->GetInstanceID()), [t] {
                                                auto s = std::make_shared<EulerState>();
                                                // Runs only for the first axis bound; later axes
                                                // reuse the state.
                                                s->degrees = t->localEulerAngles();
                                                return s;
                                            });
                                        // The setter is kept after this call returns, and the
                                        // transform may be gone by then, so each write goes
                                        // through a Ref and does nothing when it is null.
                                        Ref<Transform> handle(t);
                                        return [handle, state, axis](float v) {
                                            Transform* tr = handle.Get();
                                            if (!tr) return;
                                            state->degrees[axis] = v;
                                            // Each axis write rebuilds the whole rotation: from
                                            // angles (10, 20, 30), a y value of 90 applies (10,
                                            // 90, 30).
                                            tr->SetLocalRotation(Rotation::Euler(state->degrees));
                                        };
                                    });
    }
    AnimationBindings::Register("GameObject", "active", [](GameObject& target, BindingContext&) -> FloatSetter {
        Ref<GameObject> handle(&target);
        return [handle](float v) {
            if (GameObject* go = handle.Get()) {
                // The curve acts as a switch: 0.49 gives inactive and 0.5 gives active.
                const bool active = v >= 0.5f;
                // Sampling repeats the same value over many frames, so SetActive is called only on
                // a real change.
                if (go->activeSelf() != active) go->SetActive(active);
            }
        };
    });
}

}  // namespace engine
