/*
 * Passes both requests to the current runtime's scene, which does the work; with no runtime they
 * are ignored.
 */
#include "engine/core/Destroy.h"

#include "engine/core/Runtime.h"

namespace engine {

void Destroy(Object* object, float delaySeconds) {
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->scene().QueueDestroy(object, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->scene().MarkPersistent(object);
}

}  // namespace engine
