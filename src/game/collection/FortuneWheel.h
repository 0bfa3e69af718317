#pragma once
// The daily fortune wheel of "Main": a strip of slots slides under a fixed pointer and the slot whose
// trigger last entered the pointer when the strip stops is the result. Up to maxDailySpins advert
// spins per period; a period ends 24 hours after the spin that started it. Pass-reward spins use the
// same wheel without counting. The three pools are authored in assets/wheel.json.
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/CollectionServices.h"
#include "game/data/DataReader.h"
#include "game/data/ObjectCatalogue.h"

namespace game {

class AdService;
class Brunzinotifications;

/// The three pools of assets/wheel.json, each a list of object ids of that rareness.
struct WheelPools {
    static constexpr std::string_view kFile = "wheel.json";
    std::vector<const UnlockableObject*> ultraRare, rare, common;
    data::LoadReport report;
    /// Checks every id against objects (it must exist, be of the pool's rareness, not a wheel spin).
    [[nodiscard]] static WheelPools FromJson(std::string_view text, const ObjectCatalogue& objects,
                                             std::string_view fileName = "assets/wheel.json");
    [[nodiscard]] static const WheelPools& Shared();
};

/// The strip's geometry: slots touch, so every stop lies on one. The pointer sits at the strip's x = 0
/// when the strip is at rest; slot i spans [i·kSlotPitch, (i+1)·kSlotPitch) along the strip.
namespace wheelStrip {
inline constexpr float kSlotPitch = 200.f;
inline constexpr float kSlotHeight = 260.f;
inline constexpr float kPointerWidth = 8.f;
inline constexpr int kStopFrom = -14000;  // included
inline constexpr int kStopTo = -13000;    // excluded
/// The slot under the pointer when the strip stops at x = stop: the slot last entered while sliding
/// left, so a pointer straddling two slots gives the right-hand one.
[[nodiscard]] int SlotAtStop(float stop);
}  // namespace wheelStrip

/// A period's end as text in the current locale's general date-and-time form, and back. Reading
/// tries that form, then the classic one, then "YYYY-MM-DD hh:mm:ss"; nothing readable gives nullopt.
using WheelClock = std::chrono::system_clock;
[[nodiscard]] std::string FormatSpinDate(WheelClock::time_point t);
[[nodiscard]] std::optional<WheelClock::time_point> ParseSpinDate(const std::string& text);

class SlotScriptable : public engine::Component {
    MM_COMPONENT(SlotScriptable)
public:
    const UnlockableObject* unlockable = nullptr;  // nothing: an empty slot
    bool soundStatus = true;                       // the sound switch when the slot was made
    int ticks = 0;                                 // times the pointer passed it
    void OnTriggerEnter2D(engine::Component& other) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class Selector : public engine::Component {
    MM_COMPONENT(Selector)
public:
    engine::Ref<SlotScriptable> lastHit;
    void OnTriggerEnter2D(engine::Component& other) override;
    [[nodiscard]] const UnlockableObject* GetSelectedObj() const;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class SpinCountdown : public engine::Component {
    MM_COMPONENT(SpinCountdown)
public:
    bool countdown = true;
    engine::Ref<engine::Text> text;
    std::string mainText = "Más spins en:";
    float timeIS = 0.f;  // seconds left
    std::string timerTxt;
    void SetTime(std::chrono::seconds timeLeft);
    /// "{0:00}:{1:00}:{2:00}" of a span in seconds; a negative span gives negative parts.
    [[nodiscard]] static std::string Format(float seconds);
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }
};

/// One slot as the screen draws it: made by the screen's builder under the strip.
struct WheelSlotParts {
    engine::GameObject* root = nullptr;  // has a UITrigger2D and a SlotScriptable
    engine::Image* face = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* name = nullptr;
    engine::Text* rareness = nullptr;
};

class FortuneWheelManager : public engine::Component, public WheelSpinner {
    MM_COMPONENT(FortuneWheelManager)
public:
    AdService* ads = nullptr;                     // the advert manager; the shared one when null
    engine::Ref<Brunzinotifications> brunzinots;  // taken from the own object when not set
    engine::Ref<engine::GameObject> preSpin, spinWheel, postSpin;
    engine::Ref<engine::Text> psResultTxt, psRewardTxt, psRareness;
    engine::Ref<engine::Image> psIcon, psRarenessHolder;
    bool loadedEarnable = false;
    engine::Ref<engine::Transform> earnableHolder;
    std::function<engine::Image&(engine::Transform& holder)> earnableTemplate;
    std::string emptyTxt = "Vacío";
    std::string goodLuckTxt = "Ganaste";
    std::string badLuckTxt = "¡Mala suerte!";
    std::string noMoreSpinsTxt = "Ya jugaste todos tus Spins, ¡tendrás más en 24 horas!";
    engine::Ref<SpinCountdown> spinCountdownTxt;
    std::string spinCountdownText = "Más spins en:";
    std::vector<engine::Ref<engine::Text>> spinsLeftTxts;
    std::vector<const UnlockableObject*> ultraRareObjs, rareObjs, commonObjs;
    float ultraRareChance = 0.1f, rareChance = 9.9f, commonChance = 90.f;
    int slotsInWheel = 12;
    int objsPerWheel = 6;
    int multiplier = 12;
    int maxDailySpins = 3;
    engine::Color empty{0.55f, 0.55f, 0.6f, 1.f}, common{0.3f, 0.62f, 0.95f, 1.f},
        rare{0.7f, 0.35f, 0.9f, 1.f}, ultraRare{1.f, 0.72f, 0.1f, 1.f};
    engine::Ref<Selector> selector;
    engine::Ref<engine::RectTransform> slotsParent;
    std::function<WheelSlotParts(engine::Transform& strip)> slotTemplate;
    std::vector<const UnlockableObject*> wheel;  // one round; null: an empty entry
    std::vector<const UnlockableObject*> wheelObjects;
    engine::AnimationCurve spinCurve;
    float spinDelay = 0.2f;
    float spinDuration = 10.f;
    /// The clock periods are measured by (tests move it).
    std::function<WheelClock::time_point()> now = [] { return WheelClock::now(); };
    /// Where the refill notification is scheduled; without one the moment is only logged.
    std::function<void(WheelClock::time_point)> scheduleRefill;
    std::mt19937 rng{std::random_device{}()};
    int lastStop = 0;  // where the last spin's strip was sent
    bool isSpinning = false;

    FortuneWheelManager();
    void OpenSpin();
    void RefreshSpin();
    void LoadEarnableItems();
    void SpinWithAd();
    void SpinTheWheel(const std::string& rareness, SpinSource source) override;
    void ResetSpins();
    void GetWheelObjects(const std::string& rareness);
    void GetWheel(const std::string& rareness);
    void LoadWheel();
    void Spin();
    void SpinWithDelay();
    void AfterSpin();
    void PostSpin(const UnlockableObject* unlocked);
    [[nodiscard]] engine::Color ColourOf(Rareness r) const;
    [[nodiscard]] int SlotCount() const;
    void Start() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    std::vector<std::pair<engine::Ref<engine::Image>, const UnlockableObject*>> earnableIcons;
    int framesSinceStop = -1;  // ≥ 0 once the slide ended: the result waits a frame for the triggers
    float spinStartsIn = -1.f;
    float slideLeft = 0.f;
};

}  // namespace game
