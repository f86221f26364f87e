#pragma once
// The provider behind MobileAds and InterstitialAd in this build: adverts come from the
// game itself, nothing goes over the network and nothing is tracked. A load succeeds
// (unless told to fail); a shown advert is drawn by the presenter the game installs (a
// full-screen house advert) and closes when the presenter calls the close function it
// was given. Like a real SDK it works on its own thread; in a running game its events
// reach the game through the main-thread executor at the start of the next frame, so
// they land on the same frame however busy the machine. Tests can have events raised on
// the caller's thread, slow the provider's thread down, make loading or showing fail,
// or have adverts close by themselves.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine::ads {

class LocalAdProvider {
public:
    struct Settings {
        bool failLoading = false;               // every load fails
        bool failShowing = false;               // every show fails
        bool closeBySelf = false;               // a shown advert closes at once, without the presenter
        bool raiseEventsOnWorkerThread = true;  // false: events on the caller's thread
        std::string failureMessage = "No fill";  // the failure events' message
        std::chrono::milliseconds eventDelay{0};  // each event waits this long on the provider's thread (a busy machine)
    };
    // Draws a shown advert; calls `close` (on the main thread) when the player closes it.
    using Presenter = std::function<void(std::function<void()> close)>;

    static void SetSettings(const Settings& settings);
    static Settings GetSettings();
    static void SetPresenter(Presenter presenter);

    // Requests seen, for tests and the log: loads asked for, shows asked for.
    static int LoadRequestCount();
    static int ShowRequestCount();
    // Whether an advert is on the screen now, and closing it as the player would.
    static bool IsShowing();
    static void CloseShownAd();
    // The player follows the advert out of the game (raises leaving-application).
    static void LeaveApplicationFromShownAd();

    // Waits until every event handed to the event thread has been raised (tests).
    static void WaitForIdle();
    // Default settings, no presenter, counters at zero, nothing showing (tests).
    static void ResetForTests();

    // Used by InterstitialAd: an advert's event, for the game (see above).
    static void Raise(std::function<void()> event);
    // Used by MobileAds: the SDK's start-up completes on the provider's thread, as a real
    // SDK's does; its callback hands the game's work to the main-thread executor.
    static void Complete(std::function<void()> completion);
    static void CountLoad();
    static void CountShow();
    // Takes the advert as shown and presents it; `close` raises its closed event.
    static void Present(std::function<void()> close, std::function<void()> leave);
};

}  // namespace engine::ads
