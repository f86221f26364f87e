#pragma once
// Tells the platform that the data folder has changed, once a saved file is whole in
// place. On the desktop the file system keeps it and there is nothing to do; in the
// browser the folder lives in memory over IndexedDB, and the page copies the changes
// there, one copy at a time (a change during a copy is copied when that one is done).

namespace engine::services {

class StorageSync {
public:
    static void Changed();
};

}  // namespace engine::services
