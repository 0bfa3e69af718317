/*
 * Runs a prize wheel from loading its pools to handing over the win. SpinTheWheel draws objects
 * from the pools, shuffles them into one round (with empty entries for a random spin), repeats
 * that round as a strip of slots and starts the delay. Update then counts down the delay, the
 * slide and a short wait before AfterSpin finds the slot and PostSpin shows the result. The spin
 * count and the period's end live in saved keys, which RefreshSpin reads on opening and after a
 * spin. Trigger handlers supply the result, with the strip's geometry as the fallback.
 */
#include "game/collection/FortuneWheel.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITrigger2D.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/ItemIconCache.h"
#include "game/save/SavedKeys.h"
#include "game/services/AdService.h"
#include "game/services/Brunzinotifications.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

std::string Upper(std::string s) {
    // ASCII letters and the Spanish accented lower-case letters of two bytes (á é í ó ú ñ ü).
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 'a' && c <= 'z') {
            s[i] = char(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < s.size()) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            // The capital's second byte is 0x20 lower: ñ (C3 B1) becomes Ñ (C3 91). B7 is the
            // division sign and BF is ÿ, whose capital lies outside this block, so both stay
            // unchanged.
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) s[i + 1] = char(d - 0x20);
            ++i;
        }
    }
    return s;
}

// Changes ASCII letters only, which is enough for the rareness words GetWheelObjects compares:
// "ultraRare" becomes "ultrarare".
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

std::string RarenessWord(Rareness r) { return Upper(std::string(ToName(r))); }

std::optional<std::tm> ParseWith(const std::string& text, const std::locale& loc, const char* format) {
    std::istringstream in(text);
    in.imbue(loc);
    std::tm tm{};
    in >> std::get_time(&tm, format);
    // Checked before the blanks are skipped, because std::ws at the end of the text can set the
    // fail bit itself although the date was read whole.
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    if (!in.eof()) return std::nullopt;  // trailing text: not this form
    return tm;
}

}  // namespace

// ---- pools ----

WheelPools WheelPools::FromJson(std::string_view text, const ObjectCatalogue& objects,
                                std::string_view fileName) {
    WheelPools p;
    p.report.file = fileName;
    p.report.isFileRead = true;
    engine::Json root;
    if (!data::ParseDataFile(text, root, p.report)) return p;
    const struct {
        const char* field;
        Rareness rareness;
        std::vector<const UnlockableObject*>* out;
    } pools[] = {{"ultraRare", Rareness::ultraRare, &p.ultraRare},
                 {"rare", Rareness::rare, &p.rare},
                 {"common", Rareness::common, &p.common}};
    for (const auto& pool : pools) {
        std::vector<std::string> ids;
        // Each pool gets a reader of its own, so the faults copied into the report belong to that
        // pool alone.
        data::RecordReader r(root, std::string(fileName));
        if (!r.Texts(pool.field, ids, data::Need::required)) {
            for (const std::string& f : r.Faults()) p.report.Error(f);
            continue;
        }
        for (const std::string& id : ids) {
            const UnlockableObject* o = objects.Find(id);
            if (!o) {
                p.report.Error(r.FieldPlace(pool.field) + ": \"" + id + "\" names no object; left out");
            } else if (o->rareness != pool.rareness || o->category == ObjectCategory::wheelSpin) {
                p.report.Error(r.FieldPlace(pool.field) + ": \"" + id + "\" is not a " +
                               std::string(ToName(pool.rareness)) + " collectable; left out");
            } else {
                // The pointer is borrowed from the catalogue, which must outlive the pools. An id
                // listed twice is added twice, so it is drawn twice as often as one listed once.
                pool.out->push_back(o);
                ++p.report.loaded;
            }
        }
        if (pool.out->empty()) p.report.Error(r.FieldPlace(pool.field) + ": the pool is empty");
    }
    return p;
}

// Built on the first call and kept until the program ends. The loaded JSON is turned back into
// text so that it goes through the checks in FromJson; if loading fails, the pools stay empty and
// the report is kept.
const WheelPools& WheelPools::Shared() {
    static const WheelPools shared = [] {
        WheelPools p;
        engine::Json root;
        data::LoadReport report;
        std::string text;
        if (data::LoadDataFile(kFile, root, report)) text = root.dump();
        if (text.empty()) {
            p.report = report;
            return p;
        }
        p = FromJson(text, ObjectCatalogue::Shared(), report.file);
        return p;
    }();
    return shared;
}

// ---- strip and dates ----

int wheelStrip::SlotAtStop(float stop) {
    // Sliding left by 13500 puts the pointer's right edge at 13504 on the strip; 13504 / 200 is
    // 67.52, rounded up to 68, less one gives slot 67. An edge exactly on a boundary still counts
    // for the left slot, as the next one has not been entered.
    const float rightEdge = -stop + kPointerWidth * 0.5f;  // the pointer's right edge along the strip
    return int(std::ceil(rightEdge / kSlotPitch)) - 1;
}

std::string FormatSpinDate(WheelClock::time_point t) {
    const std::time_t tt = WheelClock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    std::ostringstream out;
    out.imbue(std::locale());
    out << std::put_time(&tm, "%c");
    return out.str();
}

std::optional<WheelClock::time_point> ParseSpinDate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<std::tm> tm = ParseWith(text, std::locale(), "%c");
    // The classic form spelt out: the reader's "%c" does not take its space-padded day.
    if (!tm) tm = ParseWith(text, std::locale::classic(), "%a %b %d %H:%M:%S %Y");
    if (!tm) tm = ParseWith(text, std::locale::classic(), "%Y-%m-%d %H:%M:%S");
    if (!tm) return std::nullopt;
    // With -1, mktime works out for itself whether daylight saving applies on that date; the 0
    // left by the zeroed struct would shift a summer time by an hour.
    tm->tm_isdst = -1;
    const std::time_t tt = std::mktime(&*tm);
    if (tt == std::time_t(-1)) return std::nullopt;
    return WheelClock::from_time_t(tt);
}

// ---- pointer, slots, countdown ----

void SlotScriptable::OnTriggerEnter2D(engine::Component& other) {
    // The pointer is recognised by its object's name, while Selector recognises slots by the tag
    // "Slot". Renaming the pointer object would stop both the tick count and the click sound.
    if (other.gameObject().name != "Selector") return;
    ++ticks;
    if (soundStatus && SoundManager::sharedInstance)
        SoundManager::sharedInstance->PlayNamedEffect("buttonClick");
}

void Selector::OnTriggerEnter2D(engine::Component& other) {
    if (!other.CompareTag("Slot")) return;
    if (auto* slot = other.gameObject().GetComponent<SlotScriptable>()) lastHit = slot;
}

const UnlockableObject* Selector::GetSelectedObj() const { return lastHit ? lastHit->unlockable : nullptr; }

void SpinCountdown::SetTime(std::chrono::seconds timeLeft) { timeIS = float(timeLeft.count()); }

std::string SpinCountdown::Format(float seconds) {
    // Whole seconds toward zero, each part keeping the sign, as a time span's components do.
    const long long total = static_cast<long long>(seconds);
    // Hours are not wrapped at 24. 3725.9 seconds become 3725 and give "01:02:05"; -65 seconds
    // give "00:-01:-05".
    const long long h = total / 3600, m = (total / 60) % 60, s = total % 60;
    auto part = [](long long v) {
        std::ostringstream o;
        if (v < 0)
            o << '-' << std::setw(2) << std::setfill('0') << -v;
        else
            o << std::setw(2) << std::setfill('0') << v;
        return o.str();
    };
    return part(h) + ":" + part(m) + ":" + part(s);
}

// Keeps counting below zero once the time is up. The spins are not reset from here but by
// RefreshSpin, when it next compares the dates.
void SpinCountdown::Update() {
    if (!countdown) return;
    timeIS -= engine::Time::deltaTime();
    timerTxt = Format(timeIS);
    if (text) text->text = Upper(mainText) + " " + timerTxt;
}

// ---- the wheel ----

FortuneWheelManager::FortuneWheelManager() {
    // Fast at first, a long slow end: the last slots pass one by one.
    spinCurve =
        engine::AnimationCurve({{0.f, 0.f, 0.f, 2.6f}, {0.55f, 0.9f, 0.5f, 0.5f}, {1.f, 1.f, 0.f, 0.f}});
}

void FortuneWheelManager::Start() {
    // From the game's seeded draws: a run with --seed spins the same way each time.
    rng.seed(static_cast<uint32_t>(engine::Random::Engine()()));
    if (!brunzinots) brunzinots = gameObject().GetComponent<Brunzinotifications>();
    // Pools set beforehand are kept: a single non-empty one is enough for the shared pools not to
    // be used.
    if (ultraRareObjs.empty() && rareObjs.empty() && commonObjs.empty()) {
        const WheelPools& pools = WheelPools::Shared();
        ultraRareObjs = pools.ultraRare;
        rareObjs = pools.rare;
        commonObjs = pools.common;
    }
}

void FortuneWheelManager::OpenSpin() {
    if (spinWheel) spinWheel->SetActive(false);
    if (postSpin) postSpin->SetActive(false);
    if (preSpin) preSpin->SetActive(true);
    RefreshSpin();
    LoadEarnableItems();
}

void FortuneWheelManager::RefreshSpin() {
    const std::string saved = savedKeys::nextSpin.Get();
    const WheelClock::time_point t = now();
    // With no saved date the period ends now, so the comparison below finds it over and resets the
    // spins. An unreadable date is handled the same way after the log line.
    std::optional<WheelClock::time_point> end = saved.empty() ? std::optional(t) : ParseSpinDate(saved);
    if (!end) {
        engine::Log::Error("Wheel: unreadable refill date \"", saved, "\"; the period counts as over");
        end = t;
    }
    if (t >= *end) {
        ResetSpins();
    } else if (spinCountdownTxt) {
        spinCountdownTxt->mainText = spinCountdownText;
        spinCountdownTxt->SetTime(std::chrono::duration_cast<std::chrono::seconds>(*end - t));
        spinCountdownTxt->countdown = true;
        // Writes the text at once instead of leaving the old one until the next frame. The
        // countdown flag has to be set first, because Update returns early without it.
        spinCountdownTxt->Update();
        spinCountdownTxt->gameObject().SetActive(true);
    }
    // Read after the possible reset, so a finished period shows "0/3". The first number is the
    // spins used, not those left: after two advert spins the labels read "2/3".
    const std::string used =
        std::to_string(savedKeys::dailySpins.Get()) + "/" + std::to_string(maxDailySpins);
    for (auto& label : spinsLeftTxts)
        if (label) label->text = used;
}

// Leaves the saved end date alone. The next spin finds the count at 0 and writes a new date in
// SpinTheWheel, so a new period starts with that spin and not with the reset.
void FortuneWheelManager::ResetSpins() {
    savedKeys::dailySpins.Set(0);
    if (spinCountdownTxt) spinCountdownTxt->gameObject().SetActive(false);
}

void FortuneWheelManager::LoadEarnableItems() {
    if (!loadedEarnable && earnableHolder && earnableTemplate) {
        // Set only when both the holder and the template exist, so an opening before that can try
        // again later. Afterwards the cells are not built twice, and further openings only fill in
        // missing icons.
        loadedEarnable = true;
        for (const auto* pool : {&ultraRareObjs, &rareObjs, &commonObjs})
            for (const UnlockableObject* o : *pool) {
                engine::Image& cell = earnableTemplate(*earnableHolder);
                cell.color =
                    o->rareness == Rareness::special ? engine::Color::White() : ColourOf(o->rareness);
                if (auto* iconT = cell.transform().Find("Icon"))
                    if (auto* icon = iconT->gameObject().GetComponent<engine::Image>())
                        earnableIcons.emplace_back(engine::Ref<engine::Image>(icon), o);
            }
    }
    // Object icons are drawn a few a frame after start-up: a cell opened early gets its icon later.
    for (auto& [icon, o] : earnableIcons)
        if (icon && !icon->sprite.texture)
            if (auto tex = ReadyItemIcon(o->id)) icon->sprite = engine::UiTextures::SpriteFor(tex, o->id);
}

void FortuneWheelManager::SpinWithAd() {
    if (isSpinning) return;
    if (savedKeys::dailySpins.Get() < maxDailySpins) {
        AdService* service = ads ? ads : AdService::Shared();
        if (!service) {
            engine::Log::Error("Wheel: no advert service; no spin");
            return;
        }
        // The manager may be gone when the advert ends, so the callback holds a Ref and checks it.
        // The spin is counted in SpinTheWheel, so an advert whose callback never runs uses up
        // none.
        engine::Ref<FortuneWheelManager> self(this);
        service->ShowAdAndThen([self] {
            if (self) self->SpinTheWheel("random", SpinSource::ad);
        });
    } else if (brunzinots) {
        brunzinots->OpenNotification(noMoreSpinsTxt);
    }
}

void FortuneWheelManager::SpinTheWheel(const std::string& rareness, SpinSource source) {
    engine::Log::Info("Wheel: a \"", rareness, "\" spin (",
                      source == SpinSource::ad ? "advert" : "pass reward", ")");
    if (spinWheel && spinWheel->transform().parent())
        spinWheel->transform().parent()->gameObject().SetActive(true);
    // Must look at the count before it is raised below: 0 means that no advert spin has been
    // counted in this period, so the end is set to 24 hours from now. If the count were raised
    // first, an advert spin would leave the date unwritten.
    if (savedKeys::dailySpins.Get() <= 0) {
        const WheelClock::time_point end = now() + std::chrono::hours(24);
        savedKeys::nextSpin.Set(FormatSpinDate(end));
        if (scheduleRefill)
            scheduleRefill(end);
        else
            engine::Log::Info("Wheel: refill notification at ", FormatSpinDate(end));
    }
    if (source == SpinSource::ad) savedKeys::dailySpins.Set(savedKeys::dailySpins.Get() + 1);
    if (slotsParent) {
        // The old slide is cancelled before x returns to 0, or it could go on moving the strip
        // while the new spin waits to start.
        engine::Tween::CancelAll(*slotsParent);
        const engine::Vec3 p = slotsParent->anchoredPosition3D();
        slotsParent->SetAnchoredPosition3D({0.f, p.y, p.z});
        // Walks a copy of the child list, so that destroying children cannot disturb the loop.
        for (engine::Transform* child : std::vector(slotsParent->Children())) {
            child->gameObject().SetActive(false);
            engine::World::Current().Destroy(child->gameObject());
        }
    }
    // Starts the spin with no hit, so that AfterSpin can tell when no trigger has fired and fall
    // back to the geometry.
    if (selector) selector->lastHit = nullptr;
    // The order matters: the first call draws the objects, the second makes the shuffled round
    // from them, and the third builds slots from that round.
    GetWheelObjects(rareness);
    GetWheel(rareness);
    LoadWheel();
    if (preSpin) preSpin->SetActive(false);
    if (postSpin) postSpin->SetActive(false);
    if (spinWheel) spinWheel->SetActive(true);
    SpinWithDelay();
}

void FortuneWheelManager::GetWheelObjects(const std::string& rareness) {
    wheelObjects.clear();
    const std::string kind = Lower(rareness);
    auto drawFrom = [this](const std::vector<const UnlockableObject*>& pool) -> const UnlockableObject* {
        // Also protects the next line, where size() - 1 on an empty pool would wrap round to a
        // huge index.
        if (pool.empty()) return nullptr;
        return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)];
    };
    for (int i = 0; i < objsPerWheel; ++i) {
        const UnlockableObject* o = nullptr;
        if (kind == "common")
            o = drawFrom(commonObjs);
        else if (kind == "rare")
            o = drawFrom(rareObjs);
        else if (kind == "ultrarare")
            o = drawFrom(ultraRareObjs);
        else {
            // The upper bound is excluded by the distribution, so nextafter lets 100 itself be
            // drawn. The chances are limits on this one number, not added up: by default 0.05
            // draws ultra rare, 5 draws rare and 50 draws common. This decides one object on the
            // wheel, not the prize.
            const float x = std::uniform_real_distribution<float>(0.f, std::nextafter(100.f, 200.f))(rng);
            o = x <= ultraRareChance ? drawFrom(ultraRareObjs)
                : x <= rareChance    ? drawFrom(rareObjs)
                                     : drawFrom(commonObjs);
        }
        // An empty pool must not turn into an empty slot a pass reward promised: draw from any pool.
        if (!o)
            o = drawFrom(commonObjs) ? drawFrom(commonObjs)
                : drawFrom(rareObjs) ? drawFrom(rareObjs)
                                     : drawFrom(ultraRareObjs);
        // When all three pools are empty nothing is added, so the list can be shorter than
        // objsPerWheel or even empty.
        if (o) wheelObjects.push_back(o);
    }
}

void FortuneWheelManager::GetWheel(const std::string& rareness) {
    wheel = wheelObjects;
    // The exact word "random" is needed for empty entries. By default 6 objects get 6 nulls beside
    // them, so a full random round wins half the time; a round for a named rareness holds objects
    // only.
    if (rareness == "random")
        for (int i = 0; i < slotsInWheel - objsPerWheel; ++i) wheel.push_back(nullptr);
    // A Fisher-Yates shuffle: each place swaps with itself or a later one, which makes all orders
    // equally likely. Writing i + 1 < size() instead of subtracting keeps an empty wheel from
    // wrapping round.
    for (std::size_t i = 0; i + 1 < wheel.size(); ++i)
        std::swap(wheel[i], wheel[std::uniform_int_distribution<std::size_t>(i, wheel.size() - 1)(rng)]);
}

engine::Color FortuneWheelManager::ColourOf(Rareness r) const {
    // Special objects fall under the default and get the common colour, so LoadEarnableItems and
    // LoadWheel test for them before calling this.
    switch (r) {
        case Rareness::ultraRare:
            return ultraRare;
        case Rareness::rare:
            return rare;
        default:
            return common;
    }
}

int FortuneWheelManager::SlotCount() const {
    // The last spin's slots are switched off at once and destroyed at the end of the frame.
    int n = 0;
    if (slotsParent)
        for (const engine::Transform* child : slotsParent->Children())
            n += child->gameObject().activeSelf() ? 1 : 0;
    return n;
}

void FortuneWheelManager::LoadWheel() {
    if (!slotsParent || !slotTemplate || wheel.empty()) return;
    const bool sound = !SoundManager::sharedInstance || SoundManager::sharedInstance->soundSourceVolume > 0.f;
    int index = 0;
    // The strip must reach past the farthest stop: -14000 lands on slot 70, so at least 71 slots
    // are needed. A named rareness gives 6 x 12 = 72 by default, and a multiplier of 11 would give
    // only 66. A random round gives 144.
    for (int round = 0; round < multiplier; ++round)
        for (const UnlockableObject* o : wheel) {
            WheelSlotParts s = slotTemplate(*slotsParent);
            if (!s.root) continue;
            if (auto* rect = engine::AsRect(s.root->transform())) {
                rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                // With the pivot on the left edge, the position set below is where the slot
                // begins, as SlotAtStop assumes.
                rect->SetPivot({0.f, 0.5f});
                rect->SetSizeDelta({wheelStrip::kSlotPitch, wheelStrip::kSlotHeight});
                rect->SetAnchoredPosition({float(index) * wheelStrip::kSlotPitch, 0.f});
            }
            ++index;
            auto& slot = s.root->GetComponent<SlotScriptable>() ? *s.root->GetComponent<SlotScriptable>()
                                                                : s.root->AddComponent<SlotScriptable>();
            slot.unlockable = o;
            slot.soundStatus = sound;
            if (o) {
                if (s.icon)
                    if (auto tex = ReadyItemIcon(o->id))
                        s.icon->sprite = engine::UiTextures::SpriteFor(tex, o->id);
                if (s.name) s.name->text = Upper(o->displayName);
                if (s.rareness) s.rareness->text = RarenessWord(o->rareness);
                if (s.face && o->rareness != Rareness::special) s.face->color = ColourOf(o->rareness);
            } else {
                if (s.name) {
                    s.name->text = Upper(emptyTxt);
                    if (s.icon)
                        if (auto* n = engine::AsRect(s.name->transform()))
                            if (auto* i = engine::AsRect(s.icon->transform()))
                                n->SetAnchoredPosition(i->anchoredPosition());
                }
                if (s.icon) s.icon->gameObject().SetActive(false);
                if (s.rareness) s.rareness->gameObject().SetActive(false);
                if (s.face) s.face->color = empty;
            }
        }
}

void FortuneWheelManager::SpinWithDelay() {
    isSpinning = true;
    framesSinceStop = -1;
    // The delay must not be negative: Update calls Spin only when this value passes from zero or
    // above to below zero, so a negative start would skip the slide.
    spinStartsIn = spinDelay;
}

void FortuneWheelManager::Spin() {
    // This distribution includes both ends, hence the - 1 to keep kStopTo out. The wheel is
    // already shuffled, so this draw settles which slot wins before the strip moves.
    lastStop = std::uniform_int_distribution<int>(wheelStrip::kStopFrom, wheelStrip::kStopTo - 1)(rng);
    // Update times the slide with this counter and not by asking the tween, so a spin also ends
    // when there is no strip to move.
    slideLeft = spinDuration;
    if (!slotsParent) return;
    engine::RectTransform* strip = slotsParent.get();
    // Only x is animated; y and z are read afresh at each step, so other changes to them survive.
    engine::Tween::Float(
        *strip, [strip] { return strip->anchoredPosition3D().x; },
        [strip](float x) {
            const engine::Vec3 p = strip->anchoredPosition3D();
            strip->SetAnchoredPosition3D({x, p.y, p.z});
        },
        float(lastStop), spinDuration)
        .SetEase(spinCurve);
}

void FortuneWheelManager::Update() {
    if (!isSpinning) return;
    const float dt = engine::Time::deltaTime();
    // First phase: the delay. The frame in which it runs out starts the slide, and the slide's own
    // time is counted from the next frame.
    if (spinStartsIn >= 0.f) {
        spinStartsIn -= dt;
        if (spinStartsIn < 0.f) Spin();
        return;
    }
    // Second phase: the slide. The frame that uses up the time sets the counter to 0, the next
    // makes it 1, and the one after makes it 2 and calls AfterSpin.
    if (framesSinceStop < 0) {
        slideLeft -= dt;
        if (slideLeft <= 0.f) framesSinceStop = 0;
        return;
    }
    // The interface pass compares the triggers after this frame's tweens: read the pointer a frame on.
    if (++framesSinceStop >= 2) AfterSpin();
}

void FortuneWheelManager::AfterSpin() {
    isSpinning = false;
    framesSinceStop = -1;
    if (slotsParent) {
        engine::Tween::CancelAll(*slotsParent);  // jumps to the stop if the slide lagged
        const engine::Vec3 p = slotsParent->anchoredPosition3D();
        slotsParent->SetAnchoredPosition3D({float(lastStop), p.y, p.z});
    }
    const UnlockableObject* won = nullptr;
    // Tests the slot and not its object, because an empty slot is a valid answer with a null
    // object and must not lead to the geometry fallback.
    if (selector && selector->lastHit) {
        won = selector->GetSelectedObj();
    } else if (!wheel.empty()) {
        // No trigger answered (no interface pass): the strip's geometry says which slot stopped there.
        const int slot = wheelStrip::SlotAtStop(float(lastStop));
        // The strip repeats the round, so the remainder gives the entry: slot 67 is entry 7 of a
        // 12-entry round and entry 1 of a 6-entry one.
        won = wheel[std::size_t(slot) % wheel.size()];
    }
    engine::Log::Info("Wheel: stopped at ", lastStop, ": ", won ? won->id : std::string("empty"));
    PostSpin(won);
}

// A null object means the spin was lost: the icon and the rareness holder are hidden and the
// losing texts are shown.
void FortuneWheelManager::PostSpin(const UnlockableObject* unlocked) {
    if (psIcon) {
        psIcon->gameObject().SetActive(unlocked != nullptr);
        if (unlocked)
            if (auto tex = ReadyItemIcon(unlocked->id))
                psIcon->sprite = engine::UiTextures::SpriteFor(tex, unlocked->id);
    }
    if (psRarenessHolder) {
        psRarenessHolder->gameObject().SetActive(unlocked != nullptr);
        psRarenessHolder->color = unlocked ? ColourOf(unlocked->rareness) : common;
    }
    if (psResultTxt) psResultTxt->text = Upper(unlocked ? goodLuckTxt : badLuckTxt);
    if (psRewardTxt) psRewardTxt->text = Upper(unlocked ? unlocked->displayName : emptyTxt);
    if (psRareness) psRareness->text = unlocked ? RarenessWord(unlocked->rareness) : "";
    // Brings the labels and the countdown up to date with the spin counted in SpinTheWheel before
    // the result panel appears.
    RefreshSpin();
    if (postSpin) postSpin->SetActive(true);  // over the stopped strip
    // Consumable prizes are shown but not unlocked here. The inventory is looked up on the wheel's
    // own object, and without one the win is only displayed.
    if (unlocked && !unlocked->consumable)
        if (auto* inventory = gameObject().GetComponent<InventoryManager>())
            inventory->UnlockObjectBy(*unlocked);
}

}  // namespace game
