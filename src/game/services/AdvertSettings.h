#pragma once
// The build's advertising identifiers (generated from the MM_ADS_* build settings).
#include <string_view>

namespace game {

struct AdvertSettings {
    std::string_view androidGameId, iOSGameId;
    std::string_view androidRewardedId, iOSRewardedId;
    std::string_view androidInterstitialId, iOSInterstitialId;
    bool isIPhone;  // the build's platform is the iPhone: the iOS identifiers are in force
};

[[nodiscard]] const AdvertSettings& BuiltInAdvertSettings();

}  // namespace game
