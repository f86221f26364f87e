/*
 * Builds object trees from a template inside a construction level, so that parent and pose are
 * settled before anything wakes. Build opens the level and leaves it open; its caller adjusts or
 * reads the tree and then closes the level with EndConstruction. When the template has no builder,
 * Build opens nothing, so its callers must return without closing.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

GameObject* Build(const Template& original, const Template::Builder& build) {
    if (!build) return nullptr;
    Scene& scene = Runtime::Current().scene();
    scene.BeginConstruction();
    GameObject* root = nullptr;
    try {
        root = build();
    } catch (...) {
        // A throwing builder is reported and leaves root null; the level stays open, and the
        // caller still closes it.
        ReportException(std::current_exception(), "template '" + original.name() + "'");
    }
    return root;
}

}  // namespace

GameObject* Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    GameObject* root = Build(original, original._build);
    if (!original._build) return nullptr;
    if (root) {
        // The parent goes first because the world pose set next is converted to local values
        // against it. Only the root's scale is kept from the builder.
        if (parent) root->transform()->SetParent(parent, false);
        root->transform()->SetPositionAndRotation(position, rotation);
    } else {
        services::Log::Error("template '" + original.name() + "' built nothing");
    }
    Runtime::Current().scene().EndConstruction();
    return root;
}

GameObject* Instantiate(const Template& original, Transform* parent) {
    // The builder's own pose of the root is kept, relative to the parent.
    GameObject* root = Build(original, original._build);
    if (!original._build) return nullptr;
    if (root && parent) root->transform()->SetParent(parent, false);
    Runtime::Current().scene().EndConstruction();
    return root;
}

void InspectTemplate(const Template& original, const std::function<void(GameObject&)>& inspect) {
    if (!original) return;
    Scene& scene = Runtime::Current().scene();
    GameObject* root = Build(original, original._build);
    if (root) {
        root->SetActive(false);  // nothing in it wakes when construction ends
        try {
            inspect(*root);
        } catch (...) {
            ReportException(std::current_exception(), "inspecting template '" + original.name() + "'");
        }
    }
    scene.EndConstruction();
    if (root) scene.DestroyNow(*root);
}

}  // namespace engine
