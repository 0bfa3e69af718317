/*
 * Runs the game's adverts from one shared component, which also registers itself as the AdService.
 * Awake claims the shared slot and picks the unit ids, Start initialises the service, and success
 * creates and loads both adverts. Update then delivers the service's queued events, which reach
 * UserRewarded and AdClosed. A follow-up waits in postAction between ShowAdAndThen and one of
 * those two; closing clears it, so the reward has to arrive before the close. Saved play counts
 * decide when an interstitial is due.
 */
#include "game/services/AdManager.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/services/AdvertNames.h"
#include "game/services/AdvertSettings.h"

namespace game {

engine::Ref<AdManager> AdManager::sharedInstance;

namespace {

// A function-local static is built on first use, so the factory can be set whatever the start-up
// order of other globals.
AdManager::ServiceFactory& Factory() {
    static AdManager::ServiceFactory factory;
    return factory;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, hence the cast from a possibly
    // signed char.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

void AdManager::SetServiceFactory(ServiceFactory factory) { Factory() = std::move(factory); }

AdManager& AdManager::EnsureShared(engine::World& world) {
    // An instance waiting to be destroyed counts as gone. The new one is not stored here: its
    // Awake registers it.
    if (sharedInstance && !sharedInstance->IsPendingDestroy()) return *sharedInstance;
    return world.CreateGameObject(std::string(advertNames::kAdManager)).AddComponent<AdManager>();
}

std::string DescribeAdvert(const platform::Advert& advert) {
    return std::string(platform::ToName(advert.Format())) + " " + advert.UnitId();
}

AdManager::AdManager() {
    const AdvertSettings& s = BuiltInAdvertSettings();
    _androidRewardedId = s.androidRewardedId;
    _iOSRewardedId = s.iOSRewardedId;
    _androidAdUnitId = s.androidInterstitialId;
    _iOsAdUnitId = s.iOSInterstitialId;
    _androidGameId = s.androidGameId;
    _iOSGameId = s.iOSGameId;
}

// [SECTION] lifecycle

void AdManager::Awake() {
    // A duplicate takes its whole object with it. Start, Update and OnDestroy check IsShared as
    // well, so a duplicate still around neither starts a service nor delivers events.
    if (sharedInstance && sharedInstance.get() != this && !sharedInstance->IsPendingDestroy()) {
        gameObject().world().Destroy(gameObject());
        return;
    }
    sharedInstance = this;
    AdService::SetShared(this);
    gameObject().DontDestroyOnLoad();
    const bool isIPhone = BuiltInAdvertSettings().isIPhone;
    _rewardedId = isIPhone ? _iOSRewardedId : _androidRewardedId;
    _interstitialId = isIPhone ? _iOsAdUnitId : _androidAdUnitId;
    SecurePlayerPrefs::Init();
}

void AdManager::Start() {
    if (IsShared()) InitServices();
}

void AdManager::Update() {
    if (IsShared() && service) service->DeliverEvents();
}

void AdManager::OnDestroy() {
    // Without this check a dying duplicate would clear the live manager's registration.
    if (!IsShared()) return;
    // The adverts go first: they raise nothing once destroyed, so no handler outlives this component.
    rewardedAd.reset();
    interAd.reset();
    postAction = nullptr;
    sharedInstance = nullptr;
    if (AdService::Shared() == this) AdService::SetShared(nullptr);
}

// [SECTION] start-up and loading

void AdManager::InitServices() {
    _gameId = BuiltInAdvertSettings().isIPhone ? _iOSGameId : _androidGameId;
    // A service set beforehand wins over the factory. An empty factory leaves it null, which ends
    // in the failure path below.
    if (!service)
        if (auto& factory = Factory()) service = factory();
    if (!service) {
        InitializationFailed("no advertising service in this build");
        return;
    }
    // The callback may arrive after this component is gone, so it holds a Ref and tests it instead
    // of capturing a bare pointer.
    engine::Ref<AdManager> self(this);
    service->Initialize(_gameId, [self](bool ok, const std::string& error) {
        if (!self) return;
        if (ok)
            self->InitializationComplete();
        else
            self->InitializationFailed(error);
    });
}

void AdManager::InitializationComplete() {
    engine::Log::Info("Adverts: service ready");
    // Set-up comes before loading because LoadAd ignores a type whose advert does not exist yet.
    SetupAd("rewarded");
    SetupAd("inter");
    LoadAd("rewarded");
    LoadAd("inter");
}

void AdManager::InitializationFailed(const std::string& error) {
    // No advert objects: every reward button shows its unavailable mark.
    engine::Log::Info("Adverts: service not started (", error, "); no adverts this run");
}

platform::AdvertEvents AdManager::EventsFor(platform::AdFormat format) {
    engine::Ref<AdManager> self(this);
    platform::AdvertEvents events;
    events.loaded = [] {};
    events.failedToLoad = [format](const std::string& error) {
        engine::Log::Info("Adverts: ", platform::ToName(format), " advert not loaded: ", error);
    };
    events.clicked = [] {};
    events.closed = [self, format] {
        if (!self) return;
        // The advert is looked up when the event arrives, so one already reset is simply skipped.
        const auto& advert = format == platform::AdFormat::rewarded ? self->rewardedAd : self->interAd;
        if (advert) self->AdClosed(*advert);
    };
    // Interstitials get no reward handler, so they cannot trigger a follow-up.
    if (format == platform::AdFormat::rewarded)
        events.userRewarded = [self] {
            if (self) self->UserRewarded();
        };
    return events;
}

void AdManager::SetupAd(std::string_view type) {
    if (!service) return;
    const std::string t = Lower(type);
    if (t == "rewarded")
        rewardedAd = service->CreateAdvert(platform::AdFormat::rewarded, _rewardedId,
                                           EventsFor(platform::AdFormat::rewarded));
    else if (t == "inter")
        interAd = service->CreateAdvert(platform::AdFormat::interstitial, _interstitialId,
                                        EventsFor(platform::AdFormat::interstitial));
}

void AdManager::LoadAd(std::string_view type) {
    const std::string t = Lower(type);
    // A failed load is not retried here: the next close or interstitial request loads again.
    if (t == "rewarded" && rewardedAd)
        rewardedAd->Load();
    else if (t == "inter" && interAd)
        interAd->Load();
}

// [SECTION] showing

bool AdManager::IsRewardedAdReady() const { return rewardedAd && rewardedAd->IsReady(); }

void AdManager::ShowAdAndThen(std::function<void()> action) {
    // There is one slot: a new request replaces whatever follow-up was pending. It is armed before
    // Show, and disarmed again if nothing could be shown.
    _reason = "postAction";
    postAction = std::move(action);
    // Also before the service started (no advert object yet): not ready, so no advert and no reward.
    if (!IsRewardedAdReady() || !rewardedAd->Show()) {
        engine::Log::Info("Adverts: no rewarded advert ready");
        postAction = nullptr;
    }
}

void AdManager::UserRewarded() {
    if (_reason != "postAction" || !postAction) return;
    // Disarmed before it runs: the action may ask for the next advert, and a stray second reward
    // must not run it again.
    auto action = std::move(postAction);
    postAction = nullptr;
    action();
}

void AdManager::AdClosed(const platform::Advert& sender) {
    // The format is recognised from the description: "rewarded Rewarded_Android" in lower case
    // contains "rewarded", so the follow-up is dropped and the next rewarded advert is requested.
    const std::string description = DescribeAdvert(sender);
    engine::Log::Info("Ad has closed ", description);
    const std::string lower = Lower(description);
    if (lower.find("rewarded") != std::string::npos) {
        postAction = nullptr;  // closed early: its follow-up must never run later
        LoadAd("rewarded");
    }
    if (lower.find("interstitial") != std::string::npos) LoadAd("inter");
}

// [SECTION] interstitials

void AdManager::AddPlayCount() {
    const PlainInt plays{playCountString, 0};
    plays.Set(plays.Get() + 1);
}

void AdManager::CheckPlayCount() {
    const PlainInt plays{playCountString, 0};
    const PlainFlag firstShown{firstAdShownString, 0};
    const int count = plays.Get();
    const bool wasFirstShown = firstShown.Get() != 0;
    // With the defaults, counts 0 to 5 return and 6 is the first due point; after that every third
    // play is due.
    const int threshold = wasFirstShown ? playCountToShowAd : playCountToShowFirstAd;
    if (count < threshold) return;
    // Due: the count starts again even when no interstitial was loaded to show.
    ShowInterstitial();
    plays.Set(0);
    // Set at the first due point whether or not an advert was shown, so the shorter interval
    // applies from then on.
    if (!wasFirstShown) firstShown.Set(1);
}

void AdManager::ShowInterstitial() {
    // An advert that is not ready is skipped, not queued; the load below serves a later request.
    if (interAd && interAd->IsReady()) interAd->Show();
    LoadAd("inter");
}

}  // namespace game
