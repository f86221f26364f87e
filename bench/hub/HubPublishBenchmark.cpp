// One message type with 8 receivers, published through the hub while the hub also holds
// subscriptions to 19 other types (200 in all, or 2000 to show that they cost nothing),
// against Boost.Signals2 and libsigc++ 3 emitting to 8 slots doing the same work.
// Counters: ns_per_delivery (time of one publication / 8) and allocs_per_publish (heap
// allocations on any thread during the timed loop, per publication).

#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>
#include <cstddef>
#include <sigc++/sigc++.h>
#include <utility>

#include "CountingAllocator.h"
#include "engine/core/Object.h"
#include "game/core/messenger/GameMessengerHub.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace {

constexpr int Receivers = 8;
constexpr int OtherTypes = 19;

class BenchSender : public engine::Object {};

class CountMessage : public GameMessenger::GenericGameMessage<int> {
public:
    using GenericGameMessage::GenericGameMessage;
};

template <int Index>
class OtherMessage : public GameMessenger::GenericGameMessage<int> {
public:
    using GenericGameMessage::GenericGameMessage;
};

// Subscribes one receiver to the Index-th other type, Index chosen at run time.
template <int... Index>
void SubscribeOther(GameMessenger::GameMessengerHub& hub, int index, long& sink,
                    std::integer_sequence<int, Index...>) {
    ((index == Index ? (void)hub.Subscribe<OtherMessage<Index>>(
                           [&sink](const OtherMessage<Index>& m) { sink += m.Content(); })
                     : void()),
     ...);
}

void Report(benchmark::State& state, std::size_t allocationsBefore) {
    // Read first: adding the counters below allocates.
    const auto allocations = static_cast<double>(HubBench::AllocationsSoFar() - allocationsBefore);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ns_per_delivery"] =
        benchmark::Counter(iterations * Receivers, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_publish"] = allocations / iterations;
}

// range(0): subscriptions in the hub; range(1): 1 when the receivers are handed over as
// std::function objects rather than lambdas (the hub then calls through std::function).
void BM_HubPublish(benchmark::State& state) {
    const int subscriptions = static_cast<int>(state.range(0));
    const bool asStdFunction = state.range(1) != 0;
    GameMessenger::GameMessengerHub hub;
    BenchSender sender;
    long counter = 0, otherSink = 0;
    // The receivers are spread through the list, as components subscribe at different times.
    const int spacing = subscriptions / Receivers;
    int receivers = 0, other = 0;
    for (int i = 0; i < subscriptions; ++i) {
        if (i % spacing == 0 && receivers < Receivers) {
            auto receiver = [&counter](const CountMessage& m) { counter += m.Content(); };
            if (asStdFunction) {
                hub.Subscribe<CountMessage>(GameMessenger::GameMessageAction<CountMessage>(receiver));
            } else {
                hub.Subscribe<CountMessage>(receiver);
            }
            ++receivers;
        } else {
            SubscribeOther(hub, other++ % OtherTypes, otherSink, std::make_integer_sequence<int, OtherTypes>());
        }
    }
    const CountMessage message(&sender, 1);
    hub.Publish(message);  // first publication works out the delivery plan

    const std::size_t allocationsBefore = HubBench::AllocationsSoFar();
    for (auto _ : state) {
        hub.Publish(message);
    }
    Report(state, allocationsBefore);
    benchmark::DoNotOptimize(counter);
    if (counter != static_cast<long>(state.iterations() + 1) * Receivers) state.SkipWithError("lost deliveries");
}
BENCHMARK(BM_HubPublish)->ArgNames({"subscriptions", "std_function"})->Args({200, 0})->Args({2000, 0})->Args({200, 1});

void BM_Signals2Emit(benchmark::State& state) {
    boost::signals2::signal<void(const CountMessage&)> signal;
    BenchSender sender;
    long counter = 0;
    for (int i = 0; i < Receivers; ++i) signal.connect([&counter](const CountMessage& m) { counter += m.Content(); });
    const CountMessage message(&sender, 1);
    signal(message);

    const std::size_t allocationsBefore = HubBench::AllocationsSoFar();
    for (auto _ : state) {
        signal(message);
    }
    Report(state, allocationsBefore);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Signals2Emit);

void BM_SigcEmit(benchmark::State& state) {
    sigc::signal<void(const CountMessage&)> signal;
    BenchSender sender;
    long counter = 0;
    for (int i = 0; i < Receivers; ++i) signal.connect([&counter](const CountMessage& m) { counter += m.Content(); });
    const CountMessage message(&sender, 1);
    signal.emit(message);

    const std::size_t allocationsBefore = HubBench::AllocationsSoFar();
    for (auto _ : state) {
        signal.emit(message);
    }
    Report(state, allocationsBefore);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_SigcEmit);

}  // namespace

BENCHMARK_MAIN();
