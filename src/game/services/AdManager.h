#pragma once
// The one advert manager: initialises the advertising service, keeps one rewarded and one interstitial
// advert loaded, shows them on request, runs a rewarded advert's follow-up once it was watched to the
// end, and shows an interstitial after every few matches or trainings that return to the menu.
//
// It survives scene loads; a later one destroys its own object. Each frame it has the service raise
// its queued events (they arrive on the main thread, never from inside the call that caused them).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/services/AdService.h"
#include "platform/AdvertService.h"

namespace engine {
class World;
}

namespace game {

class AdManager : public engine::Component, public AdService {
    MM_COMPONENT(AdManager)
public:
    /// Makes the service an AdManager uses when none was given to it (the program chooses the
    /// house adverts or a phone's service). Empty: no service, so no adverts.
    using ServiceFactory = std::function<std::shared_ptr<platform::AdvertService>()>;
    static void SetServiceFactory(ServiceFactory factory);
    /// The shared instance, creating the object "AdManager" with one when there is none.
    static AdManager& EnsureShared(engine::World& world);

    static engine::Ref<AdManager> sharedInstance;

    int matchesToShowAd = 3;  // not used by the schedule
    std::string _androidRewardedId, _iOSRewardedId, _rewardedId;
    std::string _androidAdUnitId, _iOsAdUnitId, _interstitialId;
    std::string _androidGameId, _iOSGameId;
    bool _testMode = true;  // not passed to the service
    std::string _gameId;
    std::string _reason;
    std::function<void()> postAction;
    std::shared_ptr<platform::Advert> rewardedAd, interAd;
    int playCountToShowFirstAd = 6;
    int playCountToShowAd = 3;
    std::string playCountString = "gameData_adData_playCount";
    std::string firstAdShownString = "gameData_adData_firstAdShown";
    /// The advertising service; taken from the factory before the first frame when not set.
    std::shared_ptr<platform::AdvertService> service;

    AdManager();

    [[nodiscard]] int MatchesToShowAd() const { return matchesToShowAd; }

    void ShowAdAndThen(std::function<void()> action) override;
    [[nodiscard]] bool IsRewardedAdReady() const override;
    void AddPlayCount() override;
    void CheckPlayCount() override;
    void ShowInterstitial();

    void InitServices();
    void InitializationComplete();
    void InitializationFailed(const std::string& error);
    /// "rewarded" or "inter", compared in lower case; anything else does nothing.
    void SetupAd(std::string_view type);
    void LoadAd(std::string_view type);
    void AdClosed(const platform::Advert& sender);
    void UserRewarded();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    [[nodiscard]] bool IsShared() const { return sharedInstance.get() == this; }
    [[nodiscard]] platform::AdvertEvents EventsFor(platform::AdFormat format);
};

/// "Ad has closed " and what the log calls an advert: its format and unit ("rewarded Rewarded_Android").
[[nodiscard]] std::string DescribeAdvert(const platform::Advert& advert);

}  // namespace game
