#pragma once
// Owns every live GameObject and runs their behaviours' call moments. Lists walked
// during a moment never change under the walk: objects created meanwhile join after
// it, destroyed ones are skipped and removed at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateObject(const std::string& name);
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    std::size_t behaviourCount() const { return _behaviours.size() + _newBehaviours.size(); }

    // Template building: wake-ups of objects built inside are held until the outermost
    // construction ends.
    void BeginConstruction();
    void EndConstruction();

    // The frame's moments, called by the Runtime.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Calls fn on every enabled, active behaviour (OnRenderImage and similar hooks).
    template <class Fn> void ForEachActiveBehaviour(Fn&& fn);

    void QueueDestroy(Object* object, float delaySeconds);
    void MarkPersistent(GameObject* object);
    // Destroys what is due, repeating while destruction queues more.
    void ProcessDestroyQueue();
    // Destroys every object not marked persistent, immediately (scene load).
    void DestroyNonPersistent();
    void DestroyEverything();
    // Destroys one object tree at once (objects that never woke: inspected templates).
    void DestroyNow(GameObject& object);

    RoutineScheduler& routines() { return _routines; }

    // Engine internals used by GameObject, Behaviour and Transform.
    void OnComponentAdded(Component& component);
    void OnActiveChanged(GameObject& object, bool wasActive);
    void OnEnabledChanged(Behaviour& behaviour);
    // Runs a behaviour callback, reporting an exception as non-fatal.
    static void Guard(Behaviour& behaviour, const char* moment, void (*call)(Behaviour&));
    template <class Fn> static void GuardCall(Behaviour& behaviour, const char* moment, Fn&& fn);

private:
    void Wake(Behaviour& behaviour);
    void CallEnable(Behaviour& behaviour);
    void CallDisable(Behaviour& behaviour);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void MergeNewBehaviours();
    void RemoveDeadBehaviours();
    void RemoveDeadObjects();
    template <class Fn> void Walk(Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Behaviour*> _behaviours;     // creation order
    std::vector<Behaviour*> _newBehaviours;  // created during a walk
    std::vector<std::vector<Behaviour*>> _pendingWake;  // one level per construction depth
    int _constructionDepth = 0;
    int _walkDepth = 0;

    struct PendingDestroy {
        Ref<Object> target;
        double dueGameTime;
    };
    std::vector<PendingDestroy> _destroyQueue;
    bool _behavioursDirty = false;
    bool _objectsDirty = false;
    RoutineScheduler _routines;
};

void ReportException(std::exception_ptr error, const std::string& where);
std::string TypeName(const Object& object);

template <class Fn> void Scene::GuardCall(Behaviour& behaviour, const char* moment, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        ReportException(std::current_exception(), TypeName(behaviour) + "." + moment);
    }
}

template <class Fn> void Scene::Walk(Fn&& fn) {
    ++_walkDepth;
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        if (b->IsDestroyed() || !b->enabled() || !b->gameObject()->activeInHierarchy()) continue;
        fn(*b);
    }
    --_walkDepth;
    if (_walkDepth == 0) MergeNewBehaviours();
}

template <class Fn> void Scene::ForEachActiveBehaviour(Fn&& fn) {
    Walk([&](Behaviour& b) {
        if (b.started()) fn(b);
    });
}

}  // namespace engine
