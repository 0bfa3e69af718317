#pragma once
// The advertising service: rewarded adverts (watched in exchange for something) and interstitial adverts
// (between matches), one object per ad unit.
//
// Contract, the same for every implementation (desktop, phone SDKs, the test double):
// - Everything is asynchronous. Initialize, Load and Show only start the work; what follows arrives as
//   events, queued and raised only from DeliverEvents, which the owner calls once a frame on the main
//   thread. So no event ever comes from another thread or from inside the call that caused it, and a
//   handler may load or show again.
// - An advert raises no event once it is destroyed; destroying it while it shows is safe.
// - Nothing throws: a failure is an event (failedToLoad) or a refusal (Show returning false).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class AdFormat { rewarded, interstitial };

/// "rewarded" or "interstitial".
[[nodiscard]] constexpr std::string_view ToName(AdFormat format) {
    return format == AdFormat::rewarded ? "rewarded" : "interstitial";
}

/// What one advert reports; any handler may be empty.
struct AdvertEvents {
    std::function<void()> loaded;
    /// The load ended without an advert (no fill, no network, service not initialised); the advert is
    /// not loaded and nothing retries on its own.
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> shown;
    std::function<void()> clicked;
    /// A rewarded advert was watched to the end; raised before closed. Never for an interstitial.
    std::function<void()> userRewarded;
    /// The advert left the screen, watched or not, or could not be shown after all. It must be loaded
    /// again before the next show.
    std::function<void()> closed;
};

/// Where an advert is: notLoaded → loading → loaded → showing → notLoaded (after closed).
enum class AdState { notLoaded, loading, loaded, showing };

/// One ad unit. Made by AdvertService::CreateAdvert and owned by its caller.
class Advert {
public:
    virtual ~Advert() = default;

    [[nodiscard]] virtual AdFormat Format() const = 0;
    /// The service's name of the unit ("Rewarded_Android").
    [[nodiscard]] virtual const std::string& UnitId() const = 0;
    [[nodiscard]] virtual AdState State() const = 0;
    /// Loaded and not shown yet: Show would start.
    [[nodiscard]] bool IsReady() const { return State() == AdState::loaded; }

    /// Starts loading: loaded or failedToLoad follows. Does nothing while loading, loaded or showing.
    virtual void Load() = 0;
    /// Shows a loaded advert: shown, then (clicked,) (userRewarded,) closed follow. False, and no event,
    /// when it is not ready.
    virtual bool Show() = 0;
};

class AdvertService {
public:
    virtual ~AdvertService() = default;

    /// Starts the service with the game's identifier for this platform; done(true, "") or
    /// done(false, error) follows. Until it succeeded every load fails.
    virtual void Initialize(std::string_view gameId,
                            std::function<void(bool ok, const std::string& error)> done) = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    /// A new advert for one ad unit, not loaded; its events go to `events`.
    [[nodiscard]] virtual std::unique_ptr<Advert> CreateAdvert(AdFormat format, std::string_view unitId,
                                                               AdvertEvents events) = 0;
    /// Raises the events queued so far, in order; those queued by its handlers wait for the next call.
    virtual void DeliverEvents() = 0;
};

}  // namespace platform
