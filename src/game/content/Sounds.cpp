/*
 * Hands out the game's clips by name, rendering each one the first time it is asked for and
 * keeping it until the program ends. One static table holds the recipe, length and finished clip
 * of each sound, and a once_flag per clip lets any number of threads ask together while one
 * renders and the others wait. The warm-up workers go through the same Get, so they and the game
 * never make a clip twice. In silent mode Get gives a clip of the same length and channel count
 * without running the recipe.
 */
#include "game/content/Sounds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"
#include "game/content/SoundRecipes.h"

namespace game {

namespace {

// The once_flag members can be neither copied nor moved, so entries are built in place in the
// table and used by reference or pointer.
struct Entry {
    const char* name;
    bool isMusic;
    engine::AudioClip (*make)();
    int (*frames)();  // the clip's length without making it
    int channels;
    // Separate flags because the real and the silent clip are made independently: if the mode
    // changes during a run, an entry can hold both.
    std::once_flag once, silentOnce;
    // Each pointer is written only inside call_once on its own flag. Reading it is sound only
    // after passing that same call_once, since no other lock guards it.
    std::shared_ptr<const engine::AudioClip> clip, silentClip;
};

// The length is a reference parameter because a float value is not allowed as a template argument
// before C++20. Each effect thus gets a plain function that fits Entry::frames.
template <const float& kSeconds>
int EffectFrames() {
    // Rounded, so a product that lands just under a whole number does not lose a frame.
    return static_cast<int>(std::lround(kSeconds * recipes::kRate));
}

// Relaxed access is enough throughout: the flag announces no other data.
std::atomic<bool> gIsSilent{false};

// Built on first use, which the language makes safe between threads. The row order is also the
// order of EffectNames, MusicNames and the effects' warm-up.
std::array<Entry, 26>& Entries() {
    namespace s = recipes::seconds;
    // The size has to equal the number of rows. A row left empty would have a null name, which the
    // searches below would read as a string.
    static std::array<Entry, 26> entries{{
        {"kick", false, recipes::Kick, EffectFrames<s::kick>, 1, {}, {}, {}, {}},
        {"missile", false, recipes::Missile, EffectFrames<s::missile>, 1, {}, {}, {}, {}},
        {"goalPreDrop", false, recipes::GoalPreDrop, EffectFrames<s::goalPreDrop>, 1, {}, {}, {}, {}},
        {"goalDrop", false, recipes::GoalDrop, EffectFrames<s::goalDrop>, 1, {}, {}, {}, {}},
        {"flinch", false, recipes::Flinch, EffectFrames<s::flinch>, 1, {}, {}, {}, {}},
        {"slide", false, recipes::Slide, EffectFrames<s::slide>, 1, {}, {}, {}, {}},
        {"ballOnWall", false, recipes::BallOnWall, EffectFrames<s::ballOnWall>, 1, {}, {}, {}, {}},
        {"ballTouch", false, recipes::BallTouch, EffectFrames<s::ballTouch>, 1, {}, {}, {}, {}},
        {"whistle", false, recipes::Whistle, EffectFrames<s::whistle>, 1, {}, {}, {}, {}},
        {"whistleKickOff",
         false,
         recipes::WhistleKickOff,
         EffectFrames<s::whistleKickOff>,
         1,
         {},
         {},
         {},
         {}},
        {"whistleEnd", false, recipes::WhistleEnd, EffectFrames<s::whistleEnd>, 1, {}, {}, {}, {}},
        {"cheers", false, recipes::Cheers, EffectFrames<s::cheers>, 2, {}, {}, {}, {}},
        {"celebShort", false, recipes::CelebShort, EffectFrames<s::celebShort>, 1, {}, {}, {}, {}},
        {"caChing", false, recipes::CaChing, EffectFrames<s::caChing>, 1, {}, {}, {}, {}},
        {"success1", false, recipes::Success1, EffectFrames<s::success1>, 1, {}, {}, {}, {}},
        {"buttonClick", false, recipes::ButtonClick, EffectFrames<s::buttonClick>, 1, {}, {}, {}, {}},
        {"powerUp_hyperSpeed",
         false,
         recipes::PowerUpHyperSpeed,
         EffectFrames<s::powerUpHyperSpeed>,
         1,
         {},
         {},
         {},
         {}},
        {"powerUp_freezeRival",
         false,
         recipes::PowerUpFreezeRival,
         EffectFrames<s::powerUpFreezeRival>,
         1,
         {},
         {},
         {},
         {}},
        {"powerUp_ballTeleport",
         false,
         recipes::PowerUpBallTeleport,
         EffectFrames<s::powerUpBallTeleport>,
         1,
         {},
         {},
         {},
         {}},
        {"powerUp_wallBlock",
         false,
         recipes::PowerUpWallBlock,
         EffectFrames<s::powerUpWallBlock>,
         1,
         {},
         {},
         {},
         {}},
        {"powerUp_giantGoal",
         false,
         recipes::PowerUpGiantGoal,
         EffectFrames<s::powerUpGiantGoal>,
         1,
         {},
         {},
         {},
         {}},
        {"powerUp_slipperyMoveRival",
         false,
         recipes::PowerUpSlipperyPitch,
         EffectFrames<s::powerUpSlipperyPitch>,
         1,
         {},
         {},
         {},
         {}},
        {"menuMusic", true, recipes::MenuMusic, recipes::MenuMusicFrames, 2, {}, {}, {}, {}},
        {"matchMusic", true, recipes::MatchMusic, recipes::MatchMusicFrames, 2, {}, {}, {}, {}},
        {"cinematicMusic", true, recipes::CinematicMusic, recipes::CinematicMusicFrames, 2, {}, {}, {}, {}},
        {"trainingMusic", true, recipes::TrainingMusic, recipes::TrainingMusicFrames, 2, {}, {}, {}, {}},
    }};
    return entries;
}

// Exact match by linear search, null if there is none. The table never moves, so the pointer stays
// good.
Entry* Find(std::string_view name) {
    for (Entry& e : Entries())
        if (name == e.name) return &e;
    return nullptr;
}

/// Two workers making the clips a session is sure to play, in the order start-up needs them: one the
/// menu music, then the match music; the other the effects. The other loops (cinematics, training)
/// are made when first played. Never two loops at once: a loop being rendered holds tens of megabytes
/// of scratch, and four at once were the whole game's peak of memory.
class WarmUp {
public:
    WarmUp() {
        (void)Entries();  // built before this object, so still alive while its destructor joins
        std::vector<std::string> effects;
        for (const Entry& e : Entries())
            if (!e.isMusic) effects.emplace_back(e.name);
        workers.emplace_back([this] { Work({"menuMusic", "matchMusic"}); });
        // The list is captured by copy because the local one is gone when the constructor returns,
        // while the worker still reads it.
        workers.emplace_back([this, effects] { Work(effects); });
    }
    ~WarmUp() {
        // The flag is looked at only between clips, so the joins wait for any clip being rendered
        // at that moment.
        isStopping = true;
        for (std::thread& t : workers) t.join();
    }
    // The workers hold this object's address, so it must stay where it is.
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

private:
    // The returned clips can be dropped because the table keeps them. If silence is switched on
    // midway, the rest of the list yields silent clips and no rendering.
    void Work(const std::vector<std::string>& order) {
        for (std::size_t i = 0; !isStopping && i < order.size(); ++i) (void)Sounds::Get(order[i]);
#if defined(__GLIBC__)
        malloc_trim(0);  // the renders' scratch would otherwise stay resident in this thread's arena
#endif
    }
    std::atomic<bool> isStopping{false};
    std::vector<std::thread> workers;
};

std::vector<std::string> NamesWhere(bool isMusic) {
    std::vector<std::string> out;
    for (const Entry& e : Entries())
        if (e.isMusic == isMusic) out.emplace_back(e.name);
    return out;
}

}  // namespace

// An unknown name is logged and gives null, so callers have to check the result.
std::shared_ptr<const engine::AudioClip> Sounds::Get(std::string_view name) {
    Entry* e = Find(name);
    if (!e) {
        engine::Log::Error("Sounds: no clip named \"", name, "\"");
        return nullptr;
    }
    if (gIsSilent.load(std::memory_order_relaxed)) {
        std::call_once(e->silentOnce, [e] {
            e->silentClip = std::make_shared<const engine::AudioClip>(
                engine::AudioClip::Silent(e->name, e->frames(), e->channels));
        });
        return e->silentClip;
    }
    // Waiting for a clip a worker is making counts as sound time too.
    const engine::StartupProfile::Scope profile("sounds");
    // Later callers for the same clip block here until it is ready; other clips are not held up.
    // If the recipe throws, the flag stays unset and the next call tries again.
    std::call_once(e->once, [e] { e->clip = std::make_shared<const engine::AudioClip>(e->make()); });
    return e->clip;
}

void Sounds::SetSilent(bool isSilent) { gIsSilent.store(isSilent, std::memory_order_relaxed); }

bool Sounds::IsSilent() { return gIsSilent.load(std::memory_order_relaxed); }

// Answers from the table without rendering, in either mode. An unknown name gives a default Shape
// and, unlike Get, no log message.
Sounds::Shape Sounds::ShapeOf(std::string_view name) {
    const Entry* e = Find(name);
    return e ? Shape{e->frames(), e->channels} : Shape{};
}

std::vector<std::string> Sounds::EffectNames() { return NamesWhere(false); }
std::vector<std::string> Sounds::MusicNames() { return NamesWhere(true); }

// False means either an effect or an unknown name.
bool Sounds::IsMusic(std::string_view name) {
    const Entry* e = Find(name);
    return e && e->isMusic;
}

void Sounds::StartWarmUp() {
    // The static is built the first time this branch runs, so repeated calls start the workers
    // once. A call in silent mode starts nothing and leaves a later call free to do so. The caller
    // does not wait for the clips; the joins come at program exit.
    if (!IsSilent()) static WarmUp warmUp;
}

}  // namespace game
