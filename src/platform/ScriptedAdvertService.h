#pragma once
// An advertising service whose outcomes a test (or a headless run) writes in advance: every load fills
// and every advert is watched to the end unless a script says otherwise. It keeps the contract of
// AdvertService.h exactly: events wait for DeliverEvents.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdvertService.h"

namespace platform {

class ScriptedAdvertService final : public AdvertService {
public:
    /// How one load of a unit ends.
    struct LoadScript {
        bool fills = true;
        std::string error = "no fill";  // the failedToLoad text when it does not fill
    };
    /// How one show of a unit goes.
    struct ShowScript {
        bool watchedToEnd = true;  // a rewarded advert closed early rewards nothing
        bool clicked = false;
        bool failsToShow = false;  // only closed follows
    };

    ScriptedAdvertService();
    ~ScriptedAdvertService() override;
    ScriptedAdvertService(const ScriptedAdvertService&) = delete;
    ScriptedAdvertService& operator=(const ScriptedAdvertService&) = delete;

    /// The next Initialize fails with `error`.
    void FailInitialize(std::string error);
    /// The unit's next loads, in order; once they are used up, loads fill.
    void ScriptLoad(std::string_view unitId, LoadScript script);
    /// The unit's next shows, in order; once they are used up, adverts are watched to the end.
    void ScriptShow(std::string_view unitId, ShowScript script);
    /// While held, loads stay loading; releasing ends every load started meanwhile.
    void HoldLoads(bool hold);

    /// What was asked of the service, one line each: "Initialize <gameId>", "Load <unit>", "Show <unit>".
    [[nodiscard]] const std::vector<std::string>& Calls() const;
    /// Advert objects alive.
    [[nodiscard]] size_t AdvertCount() const;
    [[nodiscard]] size_t PendingEvents() const;

    void Initialize(std::string_view gameId,
                    std::function<void(bool ok, const std::string& error)> done) override;
    [[nodiscard]] bool IsInitialized() const override;
    [[nodiscard]] std::unique_ptr<Advert> CreateAdvert(AdFormat format, std::string_view unitId,
                                                       AdvertEvents events) override;
    void DeliverEvents() override;

    struct Book;  // the state the service and its adverts share

private:
    std::shared_ptr<Book> book;
};

}  // namespace platform
