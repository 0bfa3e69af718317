/*
 * Plays the game's own promotions as adverts, standing in for an advert network with simulated
 * initialisation and loading times. The state lives in a shared Book: adverts are units with an
 * id, requests change their state or set a deadline, and results go into a queue. DeliverEvents is
 * the pump and has to be called regularly: it advances the clock, the loads and the advert on
 * screen, then raises the queued events to the callers' handlers. At most one advert shows at a
 * time.
 */
#include "game/services/HouseAdvertService.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiFactory.h"
#include "game/save/SavedKeys.h"
#include "game/services/AdManager.h"
#include "game/services/AdvertNames.h"
#include "game/services/AdvertScreen.h"
#include "platform/BookedAdvert.h"

namespace game {

using platform::AdFormat;
using platform::AdState;

std::string_view ToName(HouseAdvertMode mode) {
    switch (mode) {
        case HouseAdvertMode::on:
            return "on";
        case HouseAdvertMode::off:
            return "off";
        case HouseAdvertMode::fail:
            return "fail";
        case HouseAdvertMode::slow:
            return "slow";
    }
    return "on";
}

// Compares against ToName, so both directions share one spelling; the match is exact, including
// case.
std::optional<HouseAdvertMode> ParseHouseAdvertMode(std::string_view name) {
    for (auto mode :
         {HouseAdvertMode::on, HouseAdvertMode::off, HouseAdvertMode::fail, HouseAdvertMode::slow})
        if (ToName(mode) == name) return mode;
    return std::nullopt;
}

void UseHouseAdverts(std::optional<HouseAdvertMode> mode) {
    if (!mode) {
        const std::string saved = savedKeys::adsMode.Get();
        mode = ParseHouseAdvertMode(saved);
        if (!mode) {
            engine::Log::Error("Adverts: the setting ", savedKeys::adsMode.Name(), " holds '", saved,
                               "', not on, off, fail or slow; adverts stay on");
            mode = HouseAdvertMode::on;
        }
    }
    const HouseAdvertMode chosen = *mode;
    // The mode is captured by value, so a service made later still gets the one chosen here.
    AdManager::SetServiceFactory([chosen] { return std::make_shared<HouseAdvertService>(chosen); });
}

struct HouseAdvertService::Book {
    struct Unit {
        AdFormat format;
        std::string unitId;
        platform::AdvertEvents events;
        // Goes from notLoaded through loading and loaded to showing, and back to notLoaded when a
        // load fails or the advert closes.
        AdState state = AdState::notLoaded;
        double loadEndsAt = 0.0;
    };
    enum class Kind { loaded, failedToLoad, shown, userRewarded, closed };
    struct Event {
        Kind kind;
        uint64_t advert;
        std::string error;
    };
    struct Showing {
        uint64_t advert = 0;
        AdFormat format = AdFormat::interstitial;
        double startedAt = 0.0;
        bool isBuilt = false;
        bool isRewardEarned = false;
        bool isCloseRequested = false;
        // The count is never below zero, so -1 differs from the first real countdown and forces
        // the texts to be written once.
        AdvertCountdown shown{-1};  // what the screen shows now: written again only when it changes
        AdvertScreenPanel panel;
        engine::Ref<engine::GameObject> canvas;
    };

    HouseAdvertMode mode;
    Timing timing;
    bool initialized = false;
    bool initPending = false;
    double initEndsAt = 0.0;
    std::function<void(bool, const std::string&)> initDone;
    // Ordered by id, so loads that fall due in the same step are queued in the order the adverts
    // were created.
    std::map<uint64_t, Unit> units;
    uint64_t nextAdvert = 1;
    std::vector<Event> queue;
    std::optional<Showing> showing;
    int shows = 0;  // the promotions take turns

    [[nodiscard]] static double Now() { return engine::Time::unscaledTime(); }

    Unit* Find(uint64_t id) {
        auto it = units.find(id);
        return it == units.end() ? nullptr : &it->second;
    }
    // Its handle is gone: a promotion of it on screen goes with it.
    void Release(uint64_t id) {
        if (showing && showing->advert == id) HideScreen();
        units.erase(id);
    }

    // Ignored while the unit is loading, loaded or showing. A failure for lack of initialisation
    // is queued like other results, so the handler never runs inside the caller's Load.
    void Load(uint64_t id) {
        Unit* unit = Find(id);
        if (!unit || unit->state != AdState::notLoaded) return;
        unit->state = AdState::loading;
        if (!initialized) {
            queue.push_back({Kind::failedToLoad, id, "the service is not initialised"});
            return;
        }
        unit->loadEndsAt =
            Now() + (mode == HouseAdvertMode::slow ? timing.slowLoadSeconds : timing.loadSeconds);
    }

    // Refused unless the advert is loaded and the screen is free. Success just records the
    // showing; the screen itself is built by the next Advance.
    bool Show(uint64_t id) {
        Unit* unit = Find(id);
        if (!unit || unit->state != AdState::loaded || showing) return false;
        unit->state = AdState::showing;
        Showing s;
        s.advert = id;
        s.format = unit->format;
        s.startedAt = Now();
        showing = std::move(s);
        queue.push_back({Kind::shown, id, {}});
        return true;
    }

    [[nodiscard]] double Duration(const Showing& s) const {
        return s.format == AdFormat::rewarded ? timing.rewardedSeconds : timing.interstitialSeconds;
    }
    [[nodiscard]] bool CanClose(const Showing& s, double elapsed) const {
        // Closing a rewarded advert is always allowed; it only forfeits the reward.
        return s.format == AdFormat::rewarded || elapsed >= timing.interstitialClosableAfter;
    }

    void HideScreen() {
        if (!showing) return;
        // canvas refers into showing, so the reset has to come after it.
        if (auto& canvas = showing->canvas; canvas && !canvas->IsPendingDestroy())
            canvas->world().Destroy(*canvas);
        showing.reset();
    }

    void Finish() {
        // Copied first, because HideScreen destroys the Showing it is read from.
        const uint64_t id = showing->advert;
        HideScreen();  // the advert reads as showing until closed is raised
        queue.push_back({Kind::closed, id, {}});
    }

    void BuildScreen(Showing& s) {
        // Set even when there is no world: the advert then runs its time without a screen instead
        // of trying to build one each step.
        s.isBuilt = true;
        if (!engine::World::HasCurrent()) return;
        engine::World& world = engine::World::Current();
        engine::Canvas& canvas = engine::CreateUiCanvas(world, std::string(advertNames::kAdvertCanvas));
        canvas.sortingOrder = 10000;
        // Kept across scene loads: an interstitial is asked for while the menu is being loaded, and a
        // reward may restart the match under it.
        canvas.gameObject().DontDestroyOnLoad();
        s.canvas = &canvas.gameObject();
        // The counter just grows; HousePromotion wraps it to the promotions there are.
        s.panel = BuildAdvertScreen(world, canvas.transform(), HousePromotion(shows++), s.format);
        if (s.panel.closeBtn) {
            // The button holds the book weakly, so a listener still alive on the canvas neither
            // keeps the book alive nor reaches a dead one.
            std::weak_ptr<Book> self = weakSelf;
            s.panel.closeBtn->onClick.AddListener([self] {
                if (auto b = self.lock()) b->RequestClose();
            });
        }
    }

    // Leaves a request for the next Advance, which decides whether closing is allowed yet.
    void RequestClose() {
        if (showing) showing->isCloseRequested = true;
    }

    // One step of the clock. Initialisation comes before the loads and the advert on screen; apart
    // from the initialisation callback, results are queued rather than raised, so no handler can
    // alter the units during the loop below.
    void Advance(double now) {
        if (initPending && now >= initEndsAt) {
            initPending = false;
            const bool ok = mode != HouseAdvertMode::off;
            // Set before the callback, so that a Load called from it is accepted.
            initialized = ok;
            if (auto done = std::move(initDone)) done(ok, ok ? "" : "adverts are switched off");
        }
        for (auto& [id, unit] : units)
            if (unit.state == AdState::loading && initialized && now >= unit.loadEndsAt) {
                if (mode == HouseAdvertMode::fail)
                    queue.push_back({Kind::failedToLoad, id, "no fill"});
                else
                    queue.push_back({Kind::loaded, id, {}});
                // The unit reads as loading until Raise handles the event; without this, a handler
                // that calls DeliverEvents could queue the result again.
                unit.loadEndsAt = INFINITY;  // ends once
            }
        if (!showing) return;
        Showing& s = *showing;
        if (!s.isBuilt) {
            BuildScreen(s);
            s.startedAt = now;  // the countdown starts when the player can see it
        }
        const double elapsed = now - s.startedAt;
        const double duration = Duration(s);
        // Escape sets the same flag as the close button, so it obeys the same closing rule.
        if (engine::World::HasCurrent() &&
            engine::InputSystem::Of(engine::World::Current()).GetKeyDown(engine::Key::Escape))
            s.isCloseRequested = true;
        // With a 15 second advert and 2 seconds of rewardShownSeconds, the reward is queued at 15
        // and the advert ends at 17, or sooner if the player closes it. If one long frame jumps
        // from 14 to 18, both happen in this step, with the reward still queued ahead of closed.
        if (s.format == AdFormat::rewarded && !s.isRewardEarned && elapsed >= duration) {
            s.isRewardEarned = true;
            queue.push_back({Kind::userRewarded, s.advert, {}});
        }
        const bool isOver = s.format == AdFormat::rewarded ? elapsed >= duration + timing.rewardShownSeconds
                                                           : elapsed >= duration;
        if (isOver || (s.isCloseRequested && CanClose(s, elapsed))) {
            Finish();
            return;
        }
        s.isCloseRequested = false;  // a press before closing was allowed does not wait to count
        AdvertCountdown c;
        // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when the time is up.
        c.secondsLeft = int(std::ceil(std::max(duration - elapsed, 0.0)));
        // After 5 of 20 seconds the share is 15 / 20 = 0.75.
        c.shareLeft = float(std::max(duration - elapsed, 0.0) / duration);
        c.canClose = CanClose(s, elapsed);
        c.secondsUntilClosable = int(std::ceil(std::max(timing.interstitialClosableAfter - elapsed, 0.0)));
        c.rewardEarned = s.isRewardEarned;
        // The bar moves every frame; the texts only when a number changes.
        if (s.panel.countdownBar) s.panel.countdownBar->fillAmount = c.shareLeft;
        // The share is left out of the comparison, since it changes with nearly every step and
        // would defeat the check.
        if (c.secondsLeft != s.shown.secondsLeft || c.canClose != s.shown.canClose ||
            c.secondsUntilClosable != s.shown.secondsUntilClosable ||
            c.rewardEarned != s.shown.rewardEarned) {
            ShowAdvertCountdown(s.panel, s.format, c);
            s.shown = c;
        }
    }

    // The state changes before the handler runs, so a loaded handler can show the advert at once
    // and a closed handler can load the next one. The unit is not touched after its handler, which
    // may have erased it.
    void Raise(Event& event) {
        Unit* unit = Find(event.advert);
        if (!unit) return;  // destroyed since: its events go with it
        // Handlers are copied first: one may destroy its own advert.
        switch (event.kind) {
            case Kind::loaded:
                unit->state = AdState::loaded;
                if (auto handler = unit->events.loaded) handler();
                break;
            case Kind::failedToLoad:
                unit->state = AdState::notLoaded;
                if (auto handler = unit->events.failedToLoad) handler(event.error);
                break;
            case Kind::shown:
                if (auto handler = unit->events.shown) handler();
                break;
            case Kind::userRewarded:
                if (auto handler = unit->events.userRewarded) handler();
                break;
            case Kind::closed:
                unit->state = AdState::notLoaded;
                if (auto handler = unit->events.closed) handler();
                break;
        }
    }

    std::weak_ptr<Book> weakSelf;
};

HouseAdvertService::HouseAdvertService(HouseAdvertMode mode) : HouseAdvertService(mode, Timing{}) {}

HouseAdvertService::HouseAdvertService(HouseAdvertMode mode, Timing timing) : book(std::make_shared<Book>()) {
    book->mode = mode;
    book->timing = timing;
    // Set here because the book cannot reach its own shared_ptr while it is being made; a strong
    // pointer to itself would keep it alive forever.
    book->weakSelf = book;
}

// Takes a showing promotion off the screen without queuing a closed event.
HouseAdvertService::~HouseAdvertService() { book->HideScreen(); }

HouseAdvertMode HouseAdvertService::Mode() const { return book->mode; }

// Null until Advance has built the screen. The pointer refers into the showing advert, so it must
// not be kept past its closing.
const AdvertScreenPanel* HouseAdvertService::Screen() const {
    return book->showing && book->showing->isBuilt ? &book->showing->panel : nullptr;
}

void HouseAdvertService::RequestClose() { book->RequestClose(); }

// Records the request and returns; done is called from DeliverEvents once initSeconds have passed,
// with false when the mode is off.
void HouseAdvertService::Initialize(std::string_view gameId,
                                    std::function<void(bool ok, const std::string& error)> done) {
    engine::Log::Info("Adverts: house adverts (", ToName(book->mode), ") for game ", gameId);
    book->initPending = true;
    book->initEndsAt = Book::Now() + book->timing.initSeconds;
    book->initDone = std::move(done);
}

bool HouseAdvertService::IsInitialized() const { return book->initialized; }

std::unique_ptr<platform::Advert> HouseAdvertService::CreateAdvert(AdFormat format, std::string_view unitId,
                                                                   platform::AdvertEvents events) {
    // Ids are not reused, so an event left over from a destroyed advert cannot reach a newer one.
    const uint64_t id = book->nextAdvert++;
    book->units.emplace(id, Book::Unit{format, std::string(unitId), std::move(events)});
    return std::make_unique<platform::BookedAdvert<Book>>(book, id, format, std::string(unitId));
}

void HouseAdvertService::DeliverEvents() {
    auto keep = book;  // a handler may destroy the service
    auto events = std::move(keep->queue);
    // A moved-from vector has unspecified contents, so it is emptied before Advance adds to it.
    keep->queue.clear();
    // What the clock made due this frame is raised in this call too, after what was queued before.
    keep->Advance(Book::Now());
    for (auto& e : keep->queue) events.push_back(std::move(e));
    // The events are now in a local list. What handlers cause, such as the shown event of an
    // advert they show, lands in the empty queue and waits for the next call, without disturbing
    // the loop below.
    keep->queue.clear();
    for (auto& event : events) keep->Raise(event);
}

}  // namespace game
