#pragma once
// What the game asks of the shared advert manager: the match, the trainings and the menus reach it
// through this, so they build and test without the advertising service behind it.
#include <functional>

namespace game {

class AdService {
public:
    virtual ~AdService() = default;
    virtual void AddPlayCount() = 0;
    virtual void CheckPlayCount() = 0;
    /// Shows a rewarded advert; action runs once the player has been rewarded, and never when no
    /// advert is ready or the player closes it early.
    virtual void ShowAdAndThen(std::function<void()> action) = 0;
    /// A rewarded advert is loaded, so ShowAdAndThen would show one.
    [[nodiscard]] virtual bool IsRewardedAdReady() const { return false; }

    /// The shared instance, or null when there is none.
    [[nodiscard]] static AdService* Shared() { return shared; }
    static void SetShared(AdService* s) { shared = s; }

private:
    static inline AdService* shared = nullptr;
};

}  // namespace game
