// The fortune wheel on a menu "Manager": where the strip stops decides the result through the
// pointer's trigger, the pools and their chances, the daily allowance and its period, and the dates.
#include <clocale>
#include <locale>
#include <map>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITrigger2D.h"
#include "game/collection/FortuneWheel.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/services/AdService.h"
#include "game/services/Brunzinotifications.h"
#include "game/support/MenuTestWorld.h"

using namespace engine;
using namespace game;

namespace {

// Spins the wheel with a fixed seed and a clock the tests move by hand, then compares what the
// pointer's trigger touched with the slot computed from the stop. The fixture builds the screen,
// pools and slot template, runs frames so the manager starts, and only then sets the seed. Adverts
// run their action at once and are counted, and refill notices are collected in a list. The daily
// count and refill date are saved, so the secure preferences are reset around each wheel test.
// Separate tests cover the strip arithmetic, the date text and the countdown.
struct WheelAds : AdService {
    int shown = 0;
    void AddPlayCount() override {}
    void CheckPlayCount() override {}
    void ShowAdAndThen(std::function<void()> action) override {
        ++shown;
        action();
    }
};

// The tests tell objects apart by id and rareness alone; the other fields are the same for all.
UnlockableObject WheelObj(std::string id, Rareness r) {
    return {std::move(id), ObjectCategory::head, "Gorra", r, false, 1};
}

class Wheel : public game::testing::MenuWorldTest {
protected:
    Wheel() {
        SecurePlayerPrefs::ResetToDefaults();
        manager = &world.CreateGameObject("Manager");
        notes = &manager->AddComponent<Brunzinotifications>();
        GameObject& panel =
            CreateUiImage(world, "Notification", Canvas().transform(), Vec2(600.f)).gameObject();
        notes->ui = &panel;
        notes->messageTxt = &CreateUiText(world, "Message", panel.transform(), "");
        panel.SetActive(false);
        wheelMgr = &manager->AddComponent<FortuneWheelManager>();
        screen = &CreateUiImage(world, "SpinUI", Canvas().transform(), Vec2(1600.f, 800.f)).gameObject();
        wheelMgr->spinWheel =
            &CreateUiImage(world, "SpinWheel", screen->transform(), Vec2(10.f)).gameObject();
        wheelMgr->preSpin = &CreateUiImage(world, "PreSpin", screen->transform(), Vec2(10.f)).gameObject();
        wheelMgr->postSpin = &CreateUiImage(world, "PostSpin", screen->transform(), Vec2(10.f)).gameObject();
        auto& strip = CreateUiImage(world, "Slots", wheelMgr->spinWheel->transform(), Vec2(0.f));
        wheelMgr->slotsParent = AsRect(strip.transform());
        auto& pointer = CreateUiImage(world, "Selector", wheelMgr->spinWheel->transform(),
                                      Vec2(wheelStrip::kPointerWidth, 300.f));
        pointer.gameObject().AddComponent<UITrigger2D>();
        wheelMgr->selector = &pointer.gameObject().AddComponent<Selector>();
        // The manager calls this for each slot of a spin. A slot is exactly one pitch wide, so
        // neighbours touch without gaps, and its tag and trigger let the pointer notice it.
        wheelMgr->slotTemplate = [this](Transform& parent) {
            WheelSlotParts s;
            Image& face = CreateUiImage(world, "Slot", parent, Vec2(wheelStrip::kSlotPitch, 200.f));
            face.gameObject().tag = "Slot";
            face.gameObject().AddComponent<UITrigger2D>();
            face.gameObject().AddComponent<SlotScriptable>();
            s.root = &face.gameObject();
            s.face = &face;
            return s;
        };
        wheelMgr->ads = &ads;
        // Reads the fixture's clock at each call, so a test moves time by changing that field;
        // running frames leaves it alone.
        wheelMgr->now = [this] { return clock; };
        wheelMgr->scheduleRefill = [this](WheelClock::time_point t) { scheduled.push_back(t); };
        for (int i = 0; i < 4; ++i) common.push_back(WheelObj("c" + std::to_string(i), Rareness::common));
        for (int i = 0; i < 3; ++i) rare.push_back(WheelObj("r" + std::to_string(i), Rareness::rare));
        ultra.push_back(WheelObj("u0", Rareness::ultraRare));
        // The pools hold pointers into these vectors, so the pointers are taken only after the
        // last push_back; growing a vector afterwards could leave them dangling.
        for (auto& o : common) wheelMgr->commonObjs.push_back(&o);
        for (auto& o : rare) wheelMgr->rareObjs.push_back(&o);
        for (auto& o : ultra) wheelMgr->ultraRareObjs.push_back(&o);
        Frames();
        wheelMgr->rng.seed(7);  // after Start, which seeds it from the game's draws
    }
    ~Wheel() override { SecurePlayerPrefs::ResetToDefaults(); }

    /// Spins and runs the slide to its end; the result is what the pointer's trigger saw.
    void SpinToEnd(const std::string& kind, SpinSource source) {
        wheelMgr->SpinTheWheel(kind, source);
        // Covers the delay and the slide, with 0.2 seconds to spare for the end of the spin to be
        // handled.
        Run(wheelMgr->spinDelay + wheelMgr->spinDuration + 0.2);
        ASSERT_FALSE(wheelMgr->isSpinning);
    }

    GameObject* manager = nullptr;
    GameObject* screen = nullptr;
    Brunzinotifications* notes = nullptr;
    FortuneWheelManager* wheelMgr = nullptr;
    WheelAds ads;
    std::vector<UnlockableObject> common, rare, ultra;
    WheelClock::time_point clock = WheelClock::from_time_t(1'800'000'000);
    std::vector<WheelClock::time_point> scheduled;
};

TEST(WheelStrip, EveryStopOfTheRangeLiesOnASlotOfTheShorterStrip) {
    // A pass-reward strip has 6 × 12 = 72 slots; the advert strip 144.
    for (int stop = wheelStrip::kStopFrom; stop < wheelStrip::kStopTo; ++stop) {
        // The end of the range is exclusive. Staying below 72 means one range of stops serves both
        // strip lengths.
        const int slot = wheelStrip::SlotAtStop(float(stop));
        ASSERT_GE(slot, 0) << stop;
        ASSERT_LT(slot, 72) << stop;
    }
}

TEST(WheelStrip, APointerOnABoundaryGivesTheSlotThatEnteredLast) {
    // The strip moves left, so stops are negative and higher slots arrive later. At -66 pitches
    // the pointer's centre is on the edge between 65 and 66; ten units less travel leaves it in
    // 65.
    const float p = wheelStrip::kSlotPitch;
    EXPECT_EQ(wheelStrip::SlotAtStop(-66.f * p), 66);         // straddles 65 | 66: 66 came in last
    EXPECT_EQ(wheelStrip::SlotAtStop(-66.f * p - 10.f), 66);  // inside 66
    EXPECT_EQ(wheelStrip::SlotAtStop(-66.f * p + 10.f), 65);
}

TEST_F(Wheel, TheResultIsTheSlotUnderThePointerWhereTheStripStops) {
    // Several seeded spins; the stop is also forced to both ends of the range and to a boundary.
    const std::vector<int> forced{0, wheelStrip::kStopFrom, wheelStrip::kStopTo - 1, -13200};
    for (int stop : forced) {
        // Each case gets its own repeatable seed. A negative sum wraps in the unsigned cast, which
        // is well defined: 100 - 13200 becomes 4,294,954,196.
        wheelMgr->rng.seed(uint32_t(100 + stop));
        wheelMgr->SpinTheWheel("random", SpinSource::passReward);
        ASSERT_EQ(wheelMgr->SlotCount(), 144);
        // Zero is not a stop here but a mark for keeping the stop that the seed drew.
        if (stop != 0) {
            // Replace the seeded stop by the forced one: run the slide by hand.
            Run(wheelMgr->spinDelay + 0.05);
            // Without this the tween would go on moving the strip against the steps below.
            Tween::CancelAll(*wheelMgr->slotsParent);
            // The expected slot is computed from this field further down, so it has to match the
            // forced position.
            wheelMgr->lastStop = stop;
            const Vec3 p = wheelMgr->slotsParent->anchoredPosition3D();
            // Moves at most 40 units a frame, so the trigger meets the slots in order as in a real
            // slide. The max prevents overshooting: from -13180 the next position is -13200, not
            // -13220. The loop ends on reaching the stop without placing the strip there, so the
            // line after it does.
            for (float x = p.x; x > float(stop); x = std::max(float(stop), x - 40.f)) {
                wheelMgr->slotsParent->SetAnchoredPosition3D({x, p.y, p.z});
                Frames();
            }
            wheelMgr->slotsParent->SetAnchoredPosition3D({float(stop), p.y, p.z});
        }
        Run(wheelMgr->spinDuration + 0.3);
        ASSERT_FALSE(wheelMgr->isSpinning);
        const int slot = wheelStrip::SlotAtStop(float(wheelMgr->lastStop));
        ASSERT_TRUE(wheelMgr->selector->lastHit) << stop;
        // Slots are children of the strip in order, so the sibling index of the touched slot can
        // be compared with the computed number.
        EXPECT_EQ(wheelMgr->selector->lastHit->transform().GetSiblingIndex(), slot) << wheelMgr->lastStop;
        // The strip repeats one round of twelve, so slot 66 shows entry 66 % 12 = 6. An empty
        // entry must come back as null.
        EXPECT_EQ(wheelMgr->selector->GetSelectedObj(), wheelMgr->wheel[std::size_t(slot) % 12]);
        EXPECT_TRUE(wheelMgr->postSpin->activeSelf());
    }
}

TEST_F(Wheel, ARoundOfTheAdvertWheelHasSixEmptySlotsAndAPassWheelNone) {
    // The mix depends on the kind and not on the source: "random" gives six objects and six empty
    // slots even for a pass reward. Twelve rounds of 12 make 144 slots.
    wheelMgr->SpinTheWheel("random", SpinSource::passReward);
    EXPECT_EQ(wheelMgr->wheel.size(), 12u);
    EXPECT_EQ(std::count(wheelMgr->wheel.begin(), wheelMgr->wheel.end(), nullptr), 6);
    EXPECT_EQ(wheelMgr->SlotCount(), 144);
    Frames(2);  // the slots of the last spin are gone at the end of the frame
    wheelMgr->SpinTheWheel("Rare", SpinSource::passReward);
    Frames();
    ASSERT_EQ(wheelMgr->wheel.size(), 6u);
    for (const UnlockableObject* o : wheelMgr->wheel) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->rareness, Rareness::rare);
    }
    // Six objects without empty slots, repeated twelve times.
    EXPECT_EQ(wheelMgr->SlotCount(), 72);
}

TEST_F(Wheel, ThePoolsAreDrawnWithTheirChances) {
    std::map<Rareness, int> drawn;
    // With 100,000 draws, a count divided by 1000 is a percentage. Calling GetWheelObjects
    // directly draws the objects without a spin.
    wheelMgr->objsPerWheel = 100000;
    wheelMgr->GetWheelObjects("random");
    for (const UnlockableObject* o : wheelMgr->wheelObjects) ++drawn[o->rareness];
    // 0.1 percent is about 100 draws, and the tolerance accepts 40 to 160. The three expected
    // shares add up to 100.
    EXPECT_NEAR(drawn[Rareness::ultraRare] / 1000.0, 0.1, 0.06);
    EXPECT_NEAR(drawn[Rareness::rare] / 1000.0, 9.8, 0.5);
    EXPECT_NEAR(drawn[Rareness::common] / 1000.0, 90.1, 0.5);
}

TEST_F(Wheel, TheFourthAdvertSpinOfAPeriodShowsTheMessage) {
    for (int i = 0; i < 3; ++i) {
        wheelMgr->SpinWithAd();
        Run(wheelMgr->spinDelay + wheelMgr->spinDuration + 0.2);
    }
    EXPECT_EQ(ads.shown, 3);
    EXPECT_EQ(savedKeys::dailySpins.Get(), 3);
    EXPECT_FALSE(notes->IsOpen());
    wheelMgr->SpinWithAd();
    EXPECT_EQ(ads.shown, 3);  // no advert
    EXPECT_TRUE(notes->IsOpen());
    EXPECT_EQ(notes->messageTxt->text, wheelMgr->noMoreSpinsTxt);
    EXPECT_EQ(scheduled.size(), 1u);  // one period, one refill notification
}

TEST_F(Wheel, APassRewardSpinStartsAPeriodButDoesNotCount) {
    SpinToEnd("common", SpinSource::passReward);
    EXPECT_EQ(savedKeys::dailySpins.Get(), 0);
    ASSERT_EQ(scheduled.size(), 1u);
    // The period runs from the moment of the spin, not from midnight.
    EXPECT_EQ(scheduled[0], clock + std::chrono::hours(24));
    EXPECT_EQ(ParseSpinDate(savedKeys::nextSpin.Get()), clock + std::chrono::hours(24));
}

TEST_F(Wheel, ThePeriodRefillsExactlyAtItsEnd) {
    SpinToEnd("random", SpinSource::ad);
    SpinToEnd("random", SpinSource::ad);
    EXPECT_EQ(savedKeys::dailySpins.Get(), 2);
    // One second before the end both used spins still count; the second added below lands exactly
    // on the end, where the count returns to zero.
    clock += std::chrono::hours(24) - std::chrono::seconds(1);
    wheelMgr->OpenSpin();
    EXPECT_EQ(savedKeys::dailySpins.Get(), 2);
    EXPECT_EQ(wheelMgr->preSpin->activeSelf(), true);
    clock += std::chrono::seconds(1);
    wheelMgr->OpenSpin();
    EXPECT_EQ(savedKeys::dailySpins.Get(), 0);
}

TEST_F(Wheel, AnUnreadableRefillDateCountsAsExpired) {
    // The allowance is used up on purpose: if an unreadable date counted as still running, no spin
    // would be given back.
    savedKeys::dailySpins.Set(3);
    savedKeys::nextSpin.Set("el martes que viene");
    wheelMgr->RefreshSpin();
    EXPECT_EQ(savedKeys::dailySpins.Get(), 0);
}

TEST(SpinDate, ADateWrittenInOneLocaleIsReadAfterAChange) {
    // The global locale belongs to the whole process. The old one is kept and put back on the last
    // line, which failed checks still reach because they are EXPECTs.
    const std::locale before = std::locale::global(std::locale::classic());
    const auto t = WheelClock::from_time_t(1'800'000'000);
    const std::string written = FormatSpinDate(t);
    // Another locale for the read; a machine without one still checks the classic fallback.
    try {
        std::locale::global(std::locale("C.UTF-8"));
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ParseSpinDate(written), t) << written;
    // Checks only that this layout is accepted, not which instant it gives.
    EXPECT_EQ(ParseSpinDate("2027-01-15 08:00:00").has_value(), true);
    EXPECT_FALSE(ParseSpinDate("").has_value());
    EXPECT_FALSE(ParseSpinDate("mañana").has_value());
    std::locale::global(before);
}

TEST(SpinCountdownFormat, PartsKeepTheirSignPastZero) {
    // The half second is dropped, not rounded up to 59.
    EXPECT_EQ(SpinCountdown::Format(23 * 3600 + 59 * 60 + 58.5f), "23:59:58");
    // Each part is cut towards zero: -61 seconds gives 0 hours, -1 minute and -1 second, so the
    // hours show no sign.
    EXPECT_EQ(SpinCountdown::Format(-61.f), "00:-01:-01");
}

}  // namespace
