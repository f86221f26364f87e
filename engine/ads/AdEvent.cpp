/*
 * Keeps the shared lock of the advert events, created on the first call.
 */
#include "engine/ads/AdEvent.h"

namespace engine::ads {

std::recursive_mutex& AdEventLock() {
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace engine::ads
