/*
 * Drives a scripted advert service through initialising, loading and showing, and checks which
 * events reach an advert's handlers and in what order. Calls only queue their outcome; handlers
 * run when a test calls DeliverEvents, so it can look at the state in between. An advert goes from
 * notLoaded to loading, ready and showing, then back to notLoaded, so each show needs a fresh
 * load. Scripts set by unit id decide whether a load fills and how a show goes. The last tests
 * cover lifetimes: an advert destroyed by its own handler, and one that outlives its service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ScriptedAdvertService.h"

namespace platform {
namespace {

/// An advert whose events are written down as they arrive.
struct Recorded {
    // Event names in order of arrival; a failed load adds its error text after the name.
    std::vector<std::string> events;
    std::unique_ptr<Advert> advert;

    // The handlers hold this object's address, so a Recorded must stay where it was built while
    // its advert lives.
    Recorded(AdvertService& service, AdFormat format, std::string_view unit) {
        AdvertEvents e;
        e.loaded = [this] { events.push_back("loaded"); };
        e.failedToLoad = [this](const std::string& error) { events.push_back("failedToLoad " + error); };
        e.shown = [this] { events.push_back("shown"); };
        e.clicked = [this] { events.push_back("clicked"); };
        e.userRewarded = [this] { events.push_back("userRewarded"); };
        e.closed = [this] { events.push_back("closed"); };
        advert = service.CreateAdvert(format, unit, std::move(e));
    }
};

using Events = std::vector<std::string>;

class ScriptedAdvertServiceTest : public ::testing::Test {
protected:
    ScriptedAdvertService service;

    // Initialising finishes only at a delivery, so the helper makes one before checking it.
    void Initialize() {
        service.Initialize("5123", [](bool, const std::string&) {});
        service.DeliverEvents();
        ASSERT_TRUE(service.IsInitialized());
    }
    // Loads and delivers once, so the load has ended on return, whether filled or failed.
    void LoadNow(Recorded& r) {
        r.advert->Load();
        service.DeliverEvents();
    }
};

TEST_F(ScriptedAdvertServiceTest, EventsWaitForDeliveryAndFollowTheAdvertsStates) {
    bool initOk = false;
    service.Initialize("5123", [&](bool ok, const std::string&) { initOk = ok; });
    EXPECT_FALSE(service.IsInitialized());
    service.DeliverEvents();
    EXPECT_TRUE(initOk);
    EXPECT_TRUE(service.IsInitialized());

    Recorded rewarded(service, AdFormat::rewarded, "Rewarded_Android");
    EXPECT_EQ(rewarded.advert->State(), AdState::notLoaded);
    rewarded.advert->Load();
    // The state changes as soon as Load is called, though no event has been delivered yet.
    EXPECT_EQ(rewarded.advert->State(), AdState::loading);
    EXPECT_FALSE(rewarded.advert->IsReady());
    EXPECT_TRUE(rewarded.events.empty());
    service.DeliverEvents();
    EXPECT_EQ(rewarded.events, Events{"loaded"});
    EXPECT_TRUE(rewarded.advert->IsReady());

    EXPECT_TRUE(rewarded.advert->Show());
    EXPECT_EQ(rewarded.advert->State(), AdState::showing);
    EXPECT_FALSE(rewarded.advert->IsReady());
    // Show has already returned true, but the list still holds only "loaded" until the next
    // delivery.
    EXPECT_EQ(rewarded.events.size(), 1u);
    service.DeliverEvents();
    EXPECT_EQ(rewarded.events, (Events{"loaded", "shown", "userRewarded", "closed"}));
    EXPECT_EQ(rewarded.advert->State(), AdState::notLoaded);
    EXPECT_EQ(service.Calls(), (Events{"Initialize 5123", "Load Rewarded_Android", "Show Rewarded_Android"}));
}

TEST_F(ScriptedAdvertServiceTest, ShowsGoAsScripted) {
    struct Case {
        AdFormat format;
        ScriptedAdvertService::ShowScript script;
        Events events;
    };
    // A reward comes only from a rewarded advert watched to the end, after any click and before
    // closed. A show that fails gives closed alone, so an owner waiting for closed still goes on.
    const Case cases[] = {
        {AdFormat::rewarded, {}, {"shown", "userRewarded", "closed"}},
        {AdFormat::rewarded, {.watchedToEnd = false}, {"shown", "closed"}},
        {AdFormat::rewarded, {.clicked = true}, {"shown", "clicked", "userRewarded", "closed"}},
        {AdFormat::rewarded, {.failsToShow = true}, {"closed"}},
        {AdFormat::interstitial, {}, {"shown", "closed"}},
        {AdFormat::interstitial, {.clicked = true}, {"shown", "clicked", "closed"}},
    };
    Initialize();
    for (const auto& c : cases) {
        Recorded r(service, c.format, "Unit");
        // All the cases use the same unit, so the script is set anew each time, even when it is
        // the default.
        service.ScriptShow("Unit", c.script);
        LoadNow(r);
        // Drops "loaded", so the list compared below holds only what the show produced.
        r.events.clear();
        ASSERT_TRUE(r.advert->Show());
        service.DeliverEvents();
        EXPECT_EQ(r.events, c.events) << ToName(c.format);
        EXPECT_EQ(r.advert->State(), AdState::notLoaded);
    }
}

TEST_F(ScriptedAdvertServiceTest, LoadsFailAsScriptedThenFill) {
    Initialize();
    Recorded r(service, AdFormat::interstitial, "Interstitial_Android");
    // Used up by one load: the first attempt fails with this error and the second, with no script
    // left, fills.
    service.ScriptLoad("Interstitial_Android", {.fills = false, .error = "no network"});
    // A script for another unit must not affect this advert's loads.
    service.ScriptLoad("Other", {.fills = false});
    LoadNow(r);
    EXPECT_EQ(r.events, Events{"failedToLoad no network"});
    EXPECT_EQ(r.advert->State(), AdState::notLoaded);
    EXPECT_FALSE(r.advert->Show());
    LoadNow(r);
    EXPECT_EQ(r.events.back(), "loaded");
    EXPECT_TRUE(r.advert->IsReady());
}

TEST_F(ScriptedAdvertServiceTest, HeldLoadsStayLoadingUntilReleased) {
    Initialize();
    service.HoldLoads(true);
    Recorded r(service, AdFormat::rewarded, "Rewarded_iOS");
    r.advert->Load();
    r.advert->Load();  // already loading: nothing more
    // Delivering while loads are held leaves the advert loading instead of ending the load.
    service.DeliverEvents();
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(r.advert->State(), AdState::loading);
    // Letting go delivers nothing by itself; the event arrives with the next DeliverEvents.
    service.HoldLoads(false);
    service.DeliverEvents();
    EXPECT_EQ(r.events, Events{"loaded"});
}

TEST_F(ScriptedAdvertServiceTest, WithoutInitialisationNothingLoads) {
    std::string initError;
    service.FailInitialize("no consent");
    service.Initialize("5123", [&](bool ok, const std::string& error) { initError = ok ? "ok" : error; });
    Recorded r(service, AdFormat::rewarded, "Rewarded_Android");
    // Called before the failed start has been delivered, so the one delivery below brings both the
    // initialising error and the load's failure.
    r.advert->Load();
    service.DeliverEvents();
    EXPECT_EQ(initError, "no consent");
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(r.events, Events{"failedToLoad not initialised"});
    EXPECT_FALSE(r.advert->Show());
    service.DeliverEvents();
    // Still one event: a refused Show queues nothing, not even closed.
    EXPECT_EQ(r.events.size(), 1u);
}

TEST_F(ScriptedAdvertServiceTest, AHandlerMayLoadAgainOrDestroyItsAdvert) {
    Initialize();
    // The usual owner: a closed advert is loaded again at once; that load ends at the next delivery.
    std::unique_ptr<Advert> advert;
    int loads = 0;
    AdvertEvents e;
    e.loaded = [&] { ++loads; };
    // Captures the variable by reference because the advert is created only after its handlers. It
    // runs inside a delivery, so Load must be allowed there.
    e.closed = [&] { advert->Load(); };
    advert = service.CreateAdvert(AdFormat::interstitial, "Interstitial_iOS", std::move(e));
    advert->Load();
    service.DeliverEvents();
    ASSERT_TRUE(advert->Show());
    service.DeliverEvents();
    EXPECT_EQ(advert->State(), AdState::loading);
    // Still 1: the load begun by the closed handler waits for the next delivery, which brings the
    // count to 2.
    EXPECT_EQ(loads, 1);
    service.DeliverEvents();
    EXPECT_EQ(loads, 2);

    // Destroyed by its own shown handler: closed never arrives.
    int closed = 0;
    AdvertEvents d;
    // Destroys the advert while one of its own events is being delivered, so the service must not
    // touch it or its handlers afterwards.
    d.shown = [&] { advert.reset(); };
    d.closed = [&] { ++closed; };
    advert = service.CreateAdvert(AdFormat::rewarded, "Rewarded_Android", std::move(d));
    advert->Load();
    service.DeliverEvents();
    ASSERT_TRUE(advert->Show());
    service.DeliverEvents();
    EXPECT_EQ(advert, nullptr);
    EXPECT_EQ(closed, 0);
    // Zero also covers the interstitial, which was destroyed when the variable took the rewarded
    // advert.
    EXPECT_EQ(service.AdvertCount(), 0u);
    // The reward and closed events still due for the destroyed advert were dropped, not left in
    // the queue.
    EXPECT_EQ(service.PendingEvents(), 0u);
}

TEST(ScriptedAdvertService, AnAdvertOutlivingItsServiceIsInert) {
    std::unique_ptr<Advert> advert;
    {
        ScriptedAdvertService service;
        // No handlers are set, and the inner block destroys the service before the advert.
        advert = service.CreateAdvert(AdFormat::rewarded, "Rewarded_Android", {});
    }
    // With its service gone, the advert ignores Load and refuses Show, but can still tell its unit
    // id.
    advert->Load();
    EXPECT_EQ(advert->State(), AdState::notLoaded);
    EXPECT_FALSE(advert->Show());
    EXPECT_EQ(advert->UnitId(), "Rewarded_Android");
}

}  // namespace
}  // namespace platform
