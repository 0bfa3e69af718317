#pragma once
// The desktop's advertising service: house adverts, full-screen promotions of the game's own modes,
// outfits and rivals (AdvertScreen.h) with a countdown and a close button. It lives in the game layer
// because what it shows is the game's own content; the advert manager sees only the platform's
// AdvertService.
//
// It keeps the platform contract: loading takes a realistic moment of real time and can fail, a
// rewarded advert rewards only when watched to its end (closing it early gives nothing), an
// interstitial can be closed after a few seconds, and every event waits for DeliverEvents (once a
// frame), where the service also advances its clock and its screen.
#include <memory>
#include <optional>
#include <string_view>

#include "platform/AdvertService.h"

namespace game {

struct AdvertScreenPanel;

/// on: adverts load and show; off: the service does not start (the player's choice: no adverts);
/// fail: it starts but no load ever fills; slow: loads take many seconds.
enum class HouseAdvertMode { on, off, fail, slow };
[[nodiscard]] std::string_view ToName(HouseAdvertMode mode);
[[nodiscard]] std::optional<HouseAdvertMode> ParseHouseAdvertMode(std::string_view name);

/// Makes the advert manager use house adverts in `mode`; without one, the mode saved in the setting
/// "gameSettings_adsMode" (an unknown saved name logs a line and counts as "on").
void UseHouseAdverts(std::optional<HouseAdvertMode> mode);

class HouseAdvertService final : public platform::AdvertService {
public:
    /// Seconds of real time.
    struct Timing {
        double initSeconds = 0.4;
        double loadSeconds = 1.5;
        double slowLoadSeconds = 9.0;
        double rewardedSeconds = 12.0;
        double interstitialSeconds = 8.0;
        double interstitialClosableAfter = 3.0;
        double rewardShownSeconds = 1.5;  // "reward earned" stays up this long before the advert closes
    };

    explicit HouseAdvertService(HouseAdvertMode mode = HouseAdvertMode::on);
    HouseAdvertService(HouseAdvertMode mode, Timing timing);
    ~HouseAdvertService() override;
    HouseAdvertService(const HouseAdvertService&) = delete;
    HouseAdvertService& operator=(const HouseAdvertService&) = delete;

    [[nodiscard]] HouseAdvertMode Mode() const;
    /// The screen of the advert showing now; null while none shows (or before its first frame).
    [[nodiscard]] const AdvertScreenPanel* Screen() const;
    /// As the close button (and Esc) do: ignored while closing is not allowed yet.
    void RequestClose();

    void Initialize(std::string_view gameId,
                    std::function<void(bool ok, const std::string& error)> done) override;
    [[nodiscard]] bool IsInitialized() const override;
    [[nodiscard]] std::unique_ptr<platform::Advert> CreateAdvert(platform::AdFormat format,
                                                                 std::string_view unitId,
                                                                 platform::AdvertEvents events) override;
    void DeliverEvents() override;

    struct Book;  // the state the service and its adverts share

private:
    std::shared_ptr<Book> book;
};

}  // namespace game
