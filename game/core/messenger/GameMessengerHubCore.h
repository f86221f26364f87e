#pragma once
// Internal to the hub (not for inclusion elsewhere): the shared state behind a
// GameMessengerHub and the algorithms that work on it.
//
// Besides the ordered list of all subscriptions (_Subscriptions), the core keeps an index
// so a publication only looks at subscriptions whose type can match: one bucket per
// subscribed type holding its delivery slots in subscription order, and, per published
// run-time type, the buckets that match it (worked out on first publication, and again
// whenever a new subscribed type appears).
//
// Snapshots: a publication of one type with nothing to filter walks the bucket's slot
// list itself; otherwise it copies the slots into a per-thread buffer and runs the
// filters over the copy. While any publication is past its snapshot, a change to a list
// that one may be walking goes to a fresh copy, and removed registrations and replaced
// lists are retired rather than destroyed; the last publication to end frees them.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "game/core/messenger/GameMessengerHub.h"

namespace GameMessenger {

class GameMessengerHub::Core final : public Interfaces::IGameMessengerHub, public std::enable_shared_from_this<Core> {
public:
    explicit Core(std::shared_ptr<Interfaces::ISubscriberErrorHandler> subscriberErrorHandler);
    ~Core() override;

    TokenPtr AddSubscriptionInternal(const SubscriptionRequest& request) override;
    void RemoveSubscriptionInternal(const TokenPtr& subscriptionToken) override;
    void PublishInternal(const Interfaces::IGameMessage& message) override;
    void PublishAsyncInternal(std::shared_ptr<const Interfaces::IGameMessage> message,
                              std::function<void()> callback) override;

    std::chrono::milliseconds SubscriptionsPadlockTimeout() const;
    void SetSubscriptionsPadlockTimeout(std::chrono::milliseconds timeout);
    std::size_t SubscriptionCount() const;

private:
    struct Bucket;

    struct Registration {
        SubscriptionItem item;
        std::uint64_t order;  // position in subscription order, never reused
        Bucket* bucket;
    };

    // What a publication needs of one registration. Kept by value in the bucket so that a
    // snapshot is a plain copy and delivery reads no further than the slot.
    struct Slot {
        const Registration* registration;
        // Strong records with the default proxy: the record's action, called directly.
        // Others: the registration, delivered through its proxy.
        void (*deliver)(const void* target, const Interfaces::IGameMessage& message);
        const void* target;
        bool attemptsEveryMessageOfType;  // strong and unfiltered: no need to ask the record
    };

    using SlotList = std::vector<Slot>;

    // The slots of one subscribed type, in subscription order. A publication that needs
    // no filtering walks the list itself rather than a copy; while it may still be doing
    // so, changes go to a fresh copy and the old list is retired (see WritableSlots).
    struct Bucket {
        bool (*isMessageOfType)(const Interfaces::IGameMessage& message);
        std::unique_ptr<SlotList> slots = std::make_unique<SlotList>();
        std::size_t slotsToAsk = 0;  // slots whose record must be asked (filtered or weak)
        bool slotsInUse = false;     // a publication has walked `slots` since it was made
    };

    // The buckets a published run-time type matches.
    struct DeliveryPlan {
        static constexpr std::uint64_t Stale = std::numeric_limits<std::uint64_t>::max();
        std::uint64_t bucketGeneration = Stale;  // _bucketGeneration when worked out
        std::vector<Bucket*> buckets;
    };

    // Marks a publication as past its snapshot until it goes out of scope.
    class DeliveryInProgress {
    public:
        DeliveryInProgress() = default;
        DeliveryInProgress(const DeliveryInProgress&) = delete;
        DeliveryInProgress& operator=(const DeliveryInProgress&) = delete;
        ~DeliveryInProgress() {
            if (_core) _core->FinishDelivery();
        }
        void Begin(Core& core) {
            core.BeginDelivery();
            _core = &core;
        }

    private:
        Core* _core = nullptr;
    };

    using Lock = std::unique_lock<std::recursive_timed_mutex>;

    bool TryLock(Lock& lock) const;
    Bucket& BucketFor(const SubscriptionRequest& request);
    SlotList& WritableSlots(Bucket& bucket);
    const DeliveryPlan& PlanFor(const Interfaces::IGameMessage& message);
    void RebuildPlan(DeliveryPlan& plan, const Interfaces::IGameMessage& message);
    static void CollectFromSeveral(const DeliveryPlan& plan, SlotList& deliveries);
    static void KeepAttempted(const Interfaces::IGameMessage& message, SlotList& deliveries);
    static void DeliverThroughProxy(const void* registration, const Interfaces::IGameMessage& message);
    void ReportFailure(const Interfaces::IGameMessage& message, std::exception_ptr error) const;
    void BeginDelivery();
    void FinishDelivery();
    bool DeliveriesInProgress() const;

    std::shared_ptr<Interfaces::ISubscriberErrorHandler> _SubscriberErrorHandler;
    mutable std::recursive_timed_mutex _SubscriptionsPadlock;
    std::vector<std::unique_ptr<Registration>> _Subscriptions;  // every registration, in order
    std::atomic<std::int64_t> _SubscriptionsPadlockTimeout;     // milliseconds

    std::unordered_map<std::type_index, std::unique_ptr<Bucket>> _buckets;
    std::uint64_t _bucketGeneration = 0;  // bumped when a bucket is created
    std::unordered_map<const std::type_info*, DeliveryPlan> _plans;
    const std::type_info* _lastPublishedType = nullptr;  // shortcut for repeated publications
    DeliveryPlan* _lastPlan = nullptr;
    std::uint64_t _nextOrder = 0;

    // Publications past their snapshot = started - finished. Started only changes under
    // the lock, so a publication pays for one atomic read-modify-write, when it finishes.
    std::atomic<std::uint64_t> _deliveriesStarted{0};
    std::atomic<std::uint64_t> _deliveriesFinished{0};
    // Removed while publications ran; freed when none runs any more.
    struct Retired {
        std::vector<std::unique_ptr<Registration>> registrations;
        std::vector<std::unique_ptr<SlotList>> slotLists;
        bool Empty() const { return registrations.empty() && slotLists.empty(); }
    };
    Retired _retired;
    std::atomic<bool> _hasRetired{false};

    Interfaces::IGameMessageProxy* const _defaultProxy;
};

}  // namespace GameMessenger
