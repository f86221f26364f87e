#include "engine/ads/LocalAdProvider.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/ads/MainThreadExecutor.h"
#include "engine/services/CrashReport.h"
#include "engine/services/SameThreadTasks.h"

namespace engine::ads {

namespace {

// The provider's own thread: events run there one after another, in the order raised.
class EventThread {
public:
    ~EventThread() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }
    void Post(std::function<void()> event) {
#if !STUNTCAR_THREADS
        // No threads in this build: the event runs after the caller has returned, from
        // the event loop, as this thread would have run it (an exception is reported).
        services::SameThreadTasks::Post(std::move(event));
        return;
#endif
        {
            std::lock_guard lock(_mutex);
            _queue.push_back(std::move(event));
            if (!_thread.joinable()) _thread = std::thread([this] { Loop(); });
        }
        _wake.notify_all();
    }
    void WaitForIdle() {
#if !STUNTCAR_THREADS
        while (services::SameThreadTasks::RunPending() > 0) {
        }
        return;
#endif
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
    }

private:
    void Loop() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) return;  // stopping with nothing left
            std::function<void()> event = std::move(_queue.front());
            _queue.pop_front();
            _busy = true;
            // Released while the event runs, so that the event can post further ones.
            lock.unlock();
            try {
                event();
            } catch (...) {
                // An exception leaving the thread's function would end the program; caught here,
                // it costs only this event.
                services::CrashReport::LogException(std::current_exception(), "advert event");
            }
            lock.lock();
            _busy = false;
            // If the event posted another, the queue is not empty and the waiters sleep on until
            // that one is done too.
            if (_queue.empty()) _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<std::function<void()>> _queue;
    std::thread _thread;
    bool _busy = false;
    bool _stopping = false;
};

struct ProviderState {
    std::mutex mutex;
    LocalAdProvider::Settings settings;
    LocalAdProvider::Presenter presenter;
    int loads = 0;
    int shows = 0;
    // Being non-empty is what IsShowing reports.
    std::function<void()> closeShown;  // set while an advert is on the screen
    std::function<void()> leaveShown;
};

ProviderState& State() {
    static ProviderState state;
    return state;
}

// The state is made first, so it is destroyed after the thread and the thread's last
// events can still read it.
EventThread& Events() {
    State();
    static EventThread thread;
    static const bool settled = [] {
        MainThreadExecutor::SetSettle([] { thread.WaitForIdle(); });
        return true;
    }();
    (void)settled;
    return thread;
}

}  // namespace

void LocalAdProvider::SetSettings(const Settings& settings) {
    std::lock_guard lock(State().mutex);
    State().settings = settings;
}

LocalAdProvider::Settings LocalAdProvider::GetSettings() {
    std::lock_guard lock(State().mutex);
    return State().settings;
}

void LocalAdProvider::SetPresenter(Presenter presenter) {
    std::lock_guard lock(State().mutex);
    State().presenter = std::move(presenter);
}

int LocalAdProvider::LoadRequestCount() {
    std::lock_guard lock(State().mutex);
    return State().loads;
}

int LocalAdProvider::ShowRequestCount() {
    std::lock_guard lock(State().mutex);
    return State().shows;
}

bool LocalAdProvider::IsShowing() {
    std::lock_guard lock(State().mutex);
    return static_cast<bool>(State().closeShown);
}

void LocalAdProvider::CloseShownAd() {
    std::function<void()> close;
    {
        std::lock_guard lock(State().mutex);
        // Taking the callback out under the mutex lets only one of several closes get it; the
        // others find it empty and do nothing.
        close = std::exchange(State().closeShown, nullptr);
        State().leaveShown = nullptr;
    }
    if (close) close();
}

void LocalAdProvider::LeaveApplicationFromShownAd() {
    std::function<void()> leave;
    {
        std::lock_guard lock(State().mutex);
        // Copied rather than taken: leaving does not close the advert, so it can happen again
        // until the close.
        leave = State().leaveShown;
    }
    if (leave) leave();
}

void LocalAdProvider::WaitForIdle() { Events().WaitForIdle(); }

void LocalAdProvider::ResetForTests() {
    // Comes before the lock, because pending events may need the same mutex and waiting with it
    // held would never end.
    WaitForIdle();
    std::lock_guard lock(State().mutex);
    State().settings = Settings{};
    State().presenter = nullptr;
    State().loads = 0;
    State().shows = 0;
    State().closeShown = nullptr;
    State().leaveShown = nullptr;
}

namespace {

// Runs `event` on the provider's thread (after the test delay), or at once on the
// caller's; with `toGame` a running game gets it from the main-thread executor.
void Post(std::function<void()> event, bool toGame) {
    const LocalAdProvider::Settings settings = LocalAdProvider::GetSettings();
    if (!settings.raiseEventsOnWorkerThread) {
        try {
            event();
        } catch (...) {
            services::CrashReport::LogException(std::current_exception(), "advert event");
        }
        return;
    }
    const bool toMainThread = toGame && MainThreadExecutor::IsInstalled();
    Events().Post([event = std::move(event), toMainThread, delay = settings.eventDelay] {
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
        if (toMainThread) {
            MainThreadExecutor::ExecuteInUpdate(event);
        } else {
            event();
        }
    });
}

}  // namespace

void LocalAdProvider::Raise(std::function<void()> event) {
    // The provider works on its own thread, as an SDK does; in a running game what it
    // raises reaches the game through the main-thread executor, at the start of the next
    // frame (MainThreadExecutor::SetSettle). Without a runtime it is raised there.
    Post(std::move(event), true);
}

void LocalAdProvider::Complete(std::function<void()> completion) { Post(std::move(completion), false); }

void LocalAdProvider::CountLoad() {
    std::lock_guard lock(State().mutex);
    ++State().loads;
}

void LocalAdProvider::CountShow() {
    std::lock_guard lock(State().mutex);
    ++State().shows;
}

void LocalAdProvider::Present(std::function<void()> close, std::function<void()> leave) {
    Presenter presenter;
    bool closeBySelf = false;
    {
        std::lock_guard lock(State().mutex);
        // Stored before the presenter is called, so a presenter that closes at once finds the
        // callback in place.
        State().closeShown = close;
        State().leaveShown = std::move(leave);
        presenter = State().presenter;
        closeBySelf = State().settings.closeBySelf;
    }
    // The advert closes at once and the presenter is not called, even when one is set.
    if (closeBySelf) {
        CloseShownAd();
        return;
    }
    // The presenter's close goes through CloseShownAd so that a second press of its
    // button, or a close after a self-close, raises nothing.
    if (presenter) presenter([] { CloseShownAd(); });
}

}  // namespace engine::ads
