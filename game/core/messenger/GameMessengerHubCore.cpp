#include "game/core/messenger/GameMessengerHubCore.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/services/CrashReport.h"
#include "game/core/messenger/DefaultGameMessageProxy.h"
#include "game/core/messenger/DeliveryBuffer.h"

namespace GameMessenger {

namespace {

// The crash log is the last place failures go; if writing it fails there is nowhere
// left to report to, and a publication must not stop because of it.
void ReportQuietly(std::exception_ptr error, const char* where) noexcept {
    try {
        engine::services::CrashReport::LogException(error, where);
    } catch (...) {
    }
}

// Grows geometrically, so appending after this cannot throw.
template <class T>
void MakeRoomForOne(std::vector<T>& list) {
    if (list.size() == list.capacity()) list.reserve(std::max<std::size_t>(8, list.capacity() * 2));
}

}  // namespace

inline bool GameMessengerHub::Core::TryLock(Lock& lock) const {
    // The plain attempt first: it avoids reading the clock when nobody holds the lock.
    return lock.try_lock() || lock.try_lock_for(SubscriptionsPadlockTimeout());
}

GameMessengerHub::Core::Core(std::shared_ptr<Interfaces::ISubscriberErrorHandler> subscriberErrorHandler)
    : _SubscriberErrorHandler(std::move(subscriberErrorHandler)),
      _SubscriptionsPadlockTimeout(DefaultPadlockTimeout.count()),
      _defaultProxy(DefaultGameMessageProxy::Instance()) {}

GameMessengerHub::Core::~Core() = default;

std::chrono::milliseconds GameMessengerHub::Core::SubscriptionsPadlockTimeout() const {
    return std::chrono::milliseconds(_SubscriptionsPadlockTimeout.load(std::memory_order_relaxed));
}

void GameMessengerHub::Core::SetSubscriptionsPadlockTimeout(std::chrono::milliseconds timeout) {
    _SubscriptionsPadlockTimeout.store(std::max<std::int64_t>(0, timeout.count()), std::memory_order_relaxed);
}

std::size_t GameMessengerHub::Core::SubscriptionCount() const {
    Lock lock(_SubscriptionsPadlock, std::defer_lock);
    if (!TryLock(lock)) return 0;
    return _Subscriptions.size();
}

GameMessengerHub::Core::Bucket& GameMessengerHub::Core::BucketFor(const SubscriptionRequest& request) {
    if (auto found = _buckets.find(request.messageType); found != _buckets.end()) return *found->second;
    auto bucket = std::make_unique<Bucket>(Bucket{request.isMessageOfType});
    Bucket& added = *_buckets.emplace(request.messageType, std::move(bucket)).first->second;
    ++_bucketGeneration;  // every plan must look again: the new type may match it
    return added;
}

GameMessengerHub::Core::SlotList& GameMessengerHub::Core::WritableSlots(Bucket& bucket) {
    if (bucket.slotsInUse && DeliveriesInProgress()) {
        auto fresh = std::make_unique<SlotList>(*bucket.slots);
        MakeRoomForOne(_retired.slotLists);
        _retired.slotLists.push_back(std::move(bucket.slots));
        _hasRetired.store(true, std::memory_order_release);
        bucket.slots = std::move(fresh);
        bucket.slotsInUse = false;
    } else if (!DeliveriesInProgress()) {
        bucket.slotsInUse = false;  // nobody can still be walking it
    }
    return *bucket.slots;
}

GameMessengerHub::TokenPtr GameMessengerHub::Core::AddSubscriptionInternal(const SubscriptionRequest& request) {
    Lock lock(_SubscriptionsPadlock, std::defer_lock);
    if (!TryLock(lock)) return nullptr;
    try {
        TokenPtr token = request.createToken(weak_from_this());
        std::unique_ptr<Interfaces::IGameMessageSubscription> record = request.createSubscription(request, token);
        Bucket& bucket = BucketFor(request);
        auto registration = std::make_unique<Registration>(
            Registration{SubscriptionItem(request.proxy, std::move(record)), _nextOrder, &bucket});
        // A strong record shares its action with the request, so the slot may call it.
        const bool direct = request.strongReference && request.proxy == _defaultProxy;
        const Slot slot{registration.get(), direct ? request.invokeDeliveryAction : &DeliverThroughProxy,
                        direct ? request.deliveryTarget : static_cast<const void*>(registration.get()),
                        request.attemptsEveryMessageOfType};
        SlotList& slots = WritableSlots(bucket);
        MakeRoomForOne(slots);
        MakeRoomForOne(_Subscriptions);
        slots.push_back(slot);
        if (!slot.attemptsEveryMessageOfType) ++bucket.slotsToAsk;
        _Subscriptions.push_back(std::move(registration));
        ++_nextOrder;
        return token;
    } catch (...) {
        ReportQuietly(std::current_exception(), "GameMessengerHub.Subscribe");
        throw;
    }
}

void GameMessengerHub::Core::RemoveSubscriptionInternal(const TokenPtr& subscriptionToken) {
    if (!subscriptionToken) throw std::invalid_argument("subscriptionToken");
    // Destroyed after the lock is released: a record's callables may run arbitrary code
    // (even calls back into the hub) when they are destroyed.
    std::vector<std::unique_ptr<Registration>> removed;
    Lock lock(_SubscriptionsPadlock, std::defer_lock);
    if (!TryLock(lock)) return;
    for (std::unique_ptr<Registration>& registration : _Subscriptions) {
        if (registration->item.Subscription()->SubscriptionToken().get() != subscriptionToken.get()) continue;
        Bucket& bucket = *registration->bucket;
        std::erase_if(WritableSlots(bucket), [&](const Slot& slot) {
            if (slot.registration != registration.get()) return false;
            if (!slot.attemptsEveryMessageOfType) --bucket.slotsToAsk;
            return true;
        });
        removed.push_back(std::move(registration));
    }
    if (removed.empty()) return;
    std::erase(_Subscriptions, nullptr);
    Retired freed;  // also destroyed after the lock is released
    if (DeliveriesInProgress()) {
        // A running publication may still hold these in its snapshot.
        for (std::unique_ptr<Registration>& registration : removed) {
            _retired.registrations.push_back(std::move(registration));
        }
        _hasRetired.store(true, std::memory_order_release);
    } else if (!_retired.Empty()) {
        std::swap(freed, _retired);
        _hasRetired.store(false, std::memory_order_relaxed);
    }
    lock.unlock();
}

inline const GameMessengerHub::Core::DeliveryPlan& GameMessengerHub::Core::PlanFor(
    const Interfaces::IGameMessage& message) {
    const std::type_info* type = &typeid(message);
    DeliveryPlan* plan = _lastPlan;
    if (type != _lastPublishedType) {
        plan = &_plans[type];
        _lastPublishedType = type;
        _lastPlan = plan;
    }
    if (plan->bucketGeneration != _bucketGeneration) RebuildPlan(*plan, message);
    return *plan;
}

void GameMessengerHub::Core::RebuildPlan(DeliveryPlan& plan, const Interfaces::IGameMessage& message) {
    plan.buckets.clear();
    for (const auto& [subscribedType, bucket] : _buckets) {
        if (bucket->isMessageOfType(message)) plan.buckets.push_back(bucket.get());
    }
    plan.bucketGeneration = _bucketGeneration;
}

void GameMessengerHub::Core::CollectFromSeveral(const DeliveryPlan& plan, SlotList& deliveries) {
    for (const Bucket* bucket : plan.buckets) {
        deliveries.insert(deliveries.end(), bucket->slots->begin(), bucket->slots->end());
    }
    // Several matching types (base-type subscriptions): restore the overall order.
    std::sort(deliveries.begin(), deliveries.end(),
              [](const Slot& a, const Slot& b) { return a.registration->order < b.registration->order; });
}

void GameMessengerHub::Core::KeepAttempted(const Interfaces::IGameMessage& message, SlotList& deliveries) {
    // Filters are user code and may change the hub (the lock is recursive), so they run
    // over this private copy, never over the hub's own lists.
    auto kept = deliveries.begin();
    for (const Slot& slot : deliveries) {
        if (slot.attemptsEveryMessageOfType ||
            slot.registration->item.Subscription()->ShouldAttemptDelivery(&message)) {
            *kept++ = slot;
        }
    }
    deliveries.erase(kept, deliveries.end());
}

void GameMessengerHub::Core::DeliverThroughProxy(const void* registration, const Interfaces::IGameMessage& message) {
    const SubscriptionItem& item = static_cast<const Registration*>(registration)->item;
    item.Proxy()->Deliver(message, *item.Subscription());
}

void GameMessengerHub::Core::ReportFailure(const Interfaces::IGameMessage& message, std::exception_ptr error) const {
    ReportQuietly(error, "GameMessengerHub.Publish");
    _SubscriberErrorHandler->Handle(message, error);
}

void GameMessengerHub::Core::PublishInternal(const Interfaces::IGameMessage& message) {
    std::optional<Detail::DeliveryBuffer<Slot>> snapshot;  // only when the list must be copied
    const SlotList* deliveries = nullptr;
    DeliveryInProgress inProgress;  // ends after the lock below is released
    {
        Lock lock(_SubscriptionsPadlock, std::defer_lock);
        if (!TryLock(lock)) return;
        inProgress.Begin(*this);
        const DeliveryPlan& plan = PlanFor(message);
        if (plan.buckets.size() == 1 && plan.buckets.front()->slotsToAsk == 0) {
            // One type, nothing to filter: the bucket's list is the snapshot.
            Bucket& bucket = *plan.buckets.front();
            bucket.slotsInUse = true;
            deliveries = bucket.slots.get();
        } else if (!plan.buckets.empty()) {
            SlotList& copy = snapshot.emplace().Items();
            if (plan.buckets.size() == 1) {
                copy.assign(plan.buckets.front()->slots->begin(), plan.buckets.front()->slots->end());
            } else {
                CollectFromSeveral(plan, copy);
            }
            KeepAttempted(message, copy);  // a filter's exception leaves here, unlocking
            deliveries = &copy;
        }
    }
    if (deliveries == nullptr) return;

    for (const Slot& slot : *deliveries) {
        try {
            slot.deliver(slot.target, message);
        } catch (...) {
            ReportFailure(message, std::current_exception());
        }
    }
}

void GameMessengerHub::Core::BeginDelivery() {
    // Only ever changed under the lock: a plain increment is enough.
    _deliveriesStarted.store(_deliveriesStarted.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

bool GameMessengerHub::Core::DeliveriesInProgress() const {
    // Called under the lock, which orders it after every BeginDelivery.
    return _deliveriesStarted.load(std::memory_order_relaxed) !=
           _deliveriesFinished.load(std::memory_order_acquire);
}

void GameMessengerHub::Core::FinishDelivery() {
    _deliveriesFinished.fetch_add(1, std::memory_order_acq_rel);
    if (!_hasRetired.load(std::memory_order_acquire)) return;
    Retired dead;  // destroyed after the lock is released
    Lock lock(_SubscriptionsPadlock, std::try_to_lock);
    // If someone else holds the lock, the next removal or publication frees them.
    if (!lock.owns_lock() || DeliveriesInProgress()) return;
    std::swap(dead, _retired);
    _hasRetired.store(false, std::memory_order_relaxed);
    lock.unlock();
}

void GameMessengerHub::Core::PublishAsyncInternal(std::shared_ptr<const Interfaces::IGameMessage> message,
                                                  std::function<void()> callback) {
    std::thread worker([core = shared_from_this(), message = std::move(message), callback = std::move(callback)]() mutable {
        try {
            core->PublishInternal(*message);
        } catch (...) {
            ReportQuietly(std::current_exception(), "GameMessengerHub.PublishAsync");
        }
        // Let go of the hub and the message before telling the caller we are done.
        core.reset();
        message.reset();
        if (!callback) return;
        try {
            callback();
        } catch (...) {
            ReportQuietly(std::current_exception(), "GameMessengerHub.PublishAsync callback");
        }
    });
    worker.detach();
}

}  // namespace GameMessenger
