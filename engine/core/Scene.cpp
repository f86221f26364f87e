/*
 * Owns the game objects and takes their behaviours through waking, starting, updating and
 * destruction. A new behaviour wakes at once, or when the outermost construction ends, and gets
 * its updates after RunStarts has started it. Destruction has two stages: callbacks run and
 * objects are marked destroyed, then their memory is freed once no walk over the behaviours is
 * active. While _walkDepth is above zero, new behaviours go to a side list and removal is put off,
 * so the list being walked stays stable.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cxxabi.h>
#include <unordered_set>

#include "engine/core/Time.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Log.h"

namespace engine {

void ReportException(std::exception_ptr error, const std::string& where) {
    services::CrashReport::LogException(error, where);
}

std::string TypeName(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc, so it must be freed here, after the copy
    // into name. On failure the pointer is null, which free accepts.
    std::free(demangled);
    return name;
}

Scene::Scene() = default;

Scene::~Scene() { DestroyEverything(); }

GameObject* Scene::CreateObject(const std::string& name) {
    auto object = std::make_unique<GameObject>(name);
    GameObject* raw = object.get();
    raw->_scene = this;
    _objects.push_back(std::move(object));
    // The other methods use transform() without a null check, so an object needs its Transform
    // from the start.
    raw->AddComponent<Transform>();
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects) {
        if (!object->IsDestroyed() && !object->transform()->parent()) roots.push_back(object.get());
    }
    return roots;
}

void Scene::BeginConstruction() {
    ++_constructionDepth;
    _pendingWake.emplace_back();
}

void Scene::EndConstruction() {
    if (_constructionDepth == 0) return;
    // The list is taken out and the depth lowered before anything wakes, so a component that an
    // Awake adds to an active object wakes at once instead of joining a finished list.
    std::vector<Behaviour*> pending = std::move(_pendingWake.back());
    _pendingWake.pop_back();
    --_constructionDepth;
    if (_constructionDepth > 0) {
        // A template built inside another template wakes with the outer one.
        auto& outer = _pendingWake.back();
        outer.insert(outer.end(), pending.begin(), pending.end());
        return;
    }
    // Awake of everything first would let a behaviour see half-woken siblings; the engine
    // promise is creation order, each Awake followed by its OnEnable.
    std::vector<Ref<Behaviour>> refs(pending.begin(), pending.end());
    // An Awake may destroy behaviours later in the list, and their refs then read as empty. Those
    // on inactive objects are passed over and wake in OnActiveChanged.
    for (auto& ref : refs) {
        Behaviour* b = ref.Get();
        if (b && !b->_awoken && b->gameObject()->activeInHierarchy()) Wake(*b);
    }
}

void Scene::OnComponentAdded(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) return;
    if (_walkDepth > 0) {
        _newBehaviours.push_back(behaviour);
    } else {
        _behaviours.push_back(behaviour);
    }
    if (_constructionDepth > 0) {
        _pendingWake.back().push_back(behaviour);
    } else if (behaviour->gameObject()->activeInHierarchy()) {
        Wake(*behaviour);
    }
}

void Scene::Wake(Behaviour& behaviour) {
    if (behaviour._awoken) return;
    // Set before the call, so activating the object from inside Awake does not run Awake again.
    // The state is checked afresh afterwards because Awake may destroy, disable or deactivate its
    // own behaviour.
    behaviour._awoken = true;
    GuardCall(behaviour, "Awake", [&] { behaviour.Awake(); });
    if (!behaviour.IsDestroyed() && behaviour._enabled && behaviour.gameObject()->activeInHierarchy()) {
        CallEnable(behaviour);
    }
}

void Scene::CallEnable(Behaviour& behaviour) {
    if (behaviour._enabledCalled) return;
    // This flag pairs the callbacks: OnDisable runs only after an OnEnable, and neither runs twice
    // in a row. Destruction can therefore call CallDisable without checking whether the behaviour
    // was ever enabled.
    behaviour._enabledCalled = true;
    GuardCall(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
}

void Scene::CallDisable(Behaviour& behaviour) {
    if (!behaviour._enabledCalled) return;
    behaviour._enabledCalled = false;
    GuardCall(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void Scene::OnActiveChanged(GameObject& object, bool wasActive) {
    const bool nowActive = object.activeInHierarchy();
    if (nowActive == wasActive) return;
    // The callbacks may add or destroy components, so the loop works on a copy made of weak
    // handles. Only this object's own behaviours are handled; its children are not visited here.
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& c : object.components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
    }
    for (auto& ref : behaviours) {
        Behaviour* b = ref.Get();
        if (!b || object.activeInHierarchy() != nowActive) continue;  // changed again meanwhile
        if (nowActive) {
            if (_constructionDepth > 0 && !b->_awoken) {
                // Woken when the construction ends; one made before it began joins it here.
                auto& pending = _pendingWake.back();
                if (std::find(pending.begin(), pending.end(), b) == pending.end()) pending.push_back(b);
                continue;
            }
            if (!b->_awoken) {
                Wake(*b);
            } else if (b->_enabled) {
                CallEnable(*b);
            }
        } else {
            CallDisable(*b);
            // Deactivating an object ends its behaviours' routines, while merely disabling a
            // behaviour in OnEnabledChanged leaves them running.
            _routines.StopAll(*b);
        }
    }
}

void Scene::OnEnabledChanged(Behaviour& behaviour) {
    if (!behaviour._awoken || behaviour.IsDestroyed() || !behaviour.gameObject()->activeInHierarchy()) return;
    if (behaviour._enabled) {
        CallEnable(behaviour);
    } else {
        CallDisable(behaviour);
    }
}

void Scene::MergeNewBehaviours() {
    if (_newBehaviours.empty()) return;
    _behaviours.insert(_behaviours.end(), _newBehaviours.begin(), _newBehaviours.end());
    _newBehaviours.clear();
}

void Scene::RunStarts() {
    Walk([](Behaviour& b) {
        // Start needs a finished or running Awake and happens once. The update passes skip
        // behaviours not yet started, so one added during Update gets its first Update in the next
        // frame, after its Start.
        if (b._started || !b._awoken) return;
        b._started = true;
        GuardCall(b, "Start", [&] { b.Start(); });
    });
}

void Scene::RunFixedUpdate() {
    Walk([](Behaviour& b) {
        if (b._started) GuardCall(b, "FixedUpdate", [&] { b.FixedUpdate(); });
    });
}

void Scene::RunUpdate() {
    Walk([](Behaviour& b) {
        if (b._started) GuardCall(b, "Update", [&] { b.Update(); });
    });
}

void Scene::RunLateUpdate() {
    Walk([](Behaviour& b) {
        if (b._started) GuardCall(b, "LateUpdate", [&] { b.LateUpdate(); });
    });
}

void Scene::QueueDestroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    if (dynamic_cast<Transform*>(object)) {
        services::Log::Error("a Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    // The object stays alive until ProcessDestroyQueue reaches its due time: queued at game time 5
    // with a delay of 2, it goes at 7. A negative delay counts as zero.
    _destroyQueue.push_back({Ref<Object>(object), Time::GameTimeExact() + std::max(0.0f, delaySeconds)});
}

void Scene::MarkPersistent(GameObject* object) {
    if (!object) return;
    // The mark goes on the root because DestroyNonPersistent looks at roots only; marking a child
    // thus keeps its whole tree.
    object->transform()->root()->gameObject()->_persistent = true;
}

void Scene::ProcessDestroyQueue() {
    // Destruction may queue more (OnDestroy destroying other objects); those due now go in
    // the same pass. The bound only stops a pathological loop.
    for (int round = 0; round < 64; ++round) {
        const double now = Time::GameTimeExact();
        std::vector<Ref<Object>> due;
        std::erase_if(_destroyQueue, [&](PendingDestroy& p) {
            if (!p.target) return true;
            if (p.dueGameTime <= now + 1e-5) {  // float delays: see the routine waits
                due.push_back(p.target);
                return true;
            }
            return false;
        });
        if (due.empty()) break;
        for (auto& ref : due) {
            Object* target = ref.Get();
            // A target may have died earlier in this batch, for example a child queued together
            // with its parent, or an object queued twice.
            if (!target) continue;
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                DestroyObjectNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(*c);
            }
        }
    }
    // The order matters: the behaviour lists hold plain pointers and must drop dead entries before
    // RemoveDeadObjects frees the components they point to.
    RemoveDeadBehaviours();
    RemoveDeadObjects();
}

void Scene::DestroyObjectNow(GameObject& root) {
    if (root.IsDestroyed()) return;
    auto subtreeOf = [&root] {
        std::vector<GameObject*> subtree;
        std::vector<Transform*> stack{root.transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            subtree.push_back(t->gameObject());
            const auto& children = t->children();
            // Pushing children in reverse visits them in order: a root with children A and B,
            // where A has child C, gives root, A, C, B.
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
        }
        return subtree;
    };
    // The callbacks may hang new objects or components on the dying tree; they go with it,
    // so the tree is walked again until a pass finds nothing new (bounded against a loop).
    std::unordered_set<Behaviour*> handled;
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<Behaviour*> fresh;
        for (GameObject* go : subtreeOf()) {
            for (const auto& c : go->components()) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                // A component destroyed on its own already had its OnDisable and OnDestroy.
                if (b && !b->IsDestroyed() && !handled.contains(b)) fresh.push_back(b);
            }
        }
        if (fresh.empty()) break;
        handled.insert(fresh.begin(), fresh.end());
        // OnDisable runs for this pass's whole group before the first OnDestroy, so no OnDestroy
        // meets a sibling from the group that is still enabled.
        for (Behaviour* b : fresh) CallDisable(*b);
        for (Behaviour* b : fresh) {
            _routines.StopAll(*b);
            if (b->_awoken) GuardCall(*b, "OnDestroy", [&] { b->OnDestroy(); });
            // Stopped a second time because OnDestroy may have started a new routine.
            _routines.StopAll(*b);
        }
    }
    if (Transform* parent = root.transform()->parent()) std::erase(parent->_children, root.transform());
    root.transform()->_parent = nullptr;
    root.transform()->MarkWorldDirty();
    // Marking comes after the callbacks, so handles to objects in the tree still work inside
    // OnDisable and OnDestroy. The tree is collected again to include what the callbacks added.
    for (GameObject* go : subtreeOf()) {
        for (const auto& c : go->components()) c->MarkDestroyed();
        go->MarkDestroyed();
    }
    _behavioursDirty = true;
    _objectsDirty = true;
}

void Scene::DestroyComponentNow(Component& component) {
    if (component.IsDestroyed()) return;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        CallDisable(*b);
        _routines.StopAll(*b);
        if (b->_awoken) GuardCall(*b, "OnDestroy", [&] { b->OnDestroy(); });
        _routines.StopAll(*b);
        _behavioursDirty = true;
    }
    // The component is only marked here. Its memory goes in RemoveDeadObjects, so the pointer held
    // by a caller up the stack stays valid until then.
    component.MarkDestroyed();
    _objectsDirty = true;
}

void Scene::RemoveDeadBehaviours() {
    // During a walk nothing is removed and the dirty flag stays set, so a later call does the
    // work.
    if (!_behavioursDirty || _walkDepth > 0) return;
    std::erase_if(_behaviours, [](Behaviour* b) { return b->IsDestroyed(); });
    std::erase_if(_newBehaviours, [](Behaviour* b) { return b->IsDestroyed(); });
    // The wake lists hold plain pointers too; a behaviour destroyed during construction would
    // otherwise be read by EndConstruction after it was freed.
    for (auto& level : _pendingWake) std::erase_if(level, [](Behaviour* b) { return b->IsDestroyed(); });
    _behavioursDirty = false;
}

void Scene::RemoveDeadObjects() {
    if (!_objectsDirty || _walkDepth > 0) return;
    for (auto& object : _objects) {
        // A dead object is skipped because the erase below frees it together with its components.
        if (object->IsDestroyed()) continue;
        std::erase_if(object->_components, [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
    }
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->IsDestroyed(); });
    _objectsDirty = false;
}

void Scene::DestroyNow(GameObject& object) {
    DestroyObjectNow(object);
    RemoveDeadBehaviours();
    RemoveDeadObjects();
}

void Scene::DestroyNonPersistent() {
    // The roots come as a separate list, and the objects are freed after the loop, so destroying
    // one does not disturb the iteration.
    for (GameObject* root : GetRootGameObjects()) {
        if (!root->_persistent) DestroyObjectNow(*root);
    }
    RemoveDeadBehaviours();
    RemoveDeadObjects();
}

void Scene::DestroyEverything() {
    for (GameObject* root : GetRootGameObjects()) DestroyObjectNow(*root);
    // Persistent objects have gone as well by now, and this ends routines that no destroyed
    // behaviour accounted for.
    _routines.StopEverything();
    _destroyQueue.clear();
    RemoveDeadBehaviours();
    RemoveDeadObjects();
}

}  // namespace engine
