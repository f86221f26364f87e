#include "engine/services/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::services {

void StorageSync::Changed() {
#ifdef __EMSCRIPTEN__
    // The page's storage.js queues the copy to IndexedDB.
    EM_ASM({
        if (Module.stuntcarStorageChanged) Module.stuntcarStorageChanged();
    });
#endif
}

}  // namespace engine::services
