#include "game/content/Sounds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"
#include "game/content/SoundRecipes.h"

namespace game {

namespace {

struct Entry {
    const char* name;
    bool isMusic;
    engine::AudioClip (*make)();
    std::once_flag once;
    std::shared_ptr<const engine::AudioClip> clip;
};

std::array<Entry, 26>& Entries() {
    static std::array<Entry, 26> entries{{
        {"kick", false, recipes::Kick, {}, {}},
        {"missile", false, recipes::Missile, {}, {}},
        {"goalPreDrop", false, recipes::GoalPreDrop, {}, {}},
        {"goalDrop", false, recipes::GoalDrop, {}, {}},
        {"flinch", false, recipes::Flinch, {}, {}},
        {"slide", false, recipes::Slide, {}, {}},
        {"ballOnWall", false, recipes::BallOnWall, {}, {}},
        {"ballTouch", false, recipes::BallTouch, {}, {}},
        {"whistle", false, recipes::Whistle, {}, {}},
        {"whistleKickOff", false, recipes::WhistleKickOff, {}, {}},
        {"whistleEnd", false, recipes::WhistleEnd, {}, {}},
        {"cheers", false, recipes::Cheers, {}, {}},
        {"celebShort", false, recipes::CelebShort, {}, {}},
        {"caChing", false, recipes::CaChing, {}, {}},
        {"success1", false, recipes::Success1, {}, {}},
        {"buttonClick", false, recipes::ButtonClick, {}, {}},
        {"powerUp_hyperSpeed", false, recipes::PowerUpHyperSpeed, {}, {}},
        {"powerUp_freezeRival", false, recipes::PowerUpFreezeRival, {}, {}},
        {"powerUp_ballTeleport", false, recipes::PowerUpBallTeleport, {}, {}},
        {"powerUp_wallBlock", false, recipes::PowerUpWallBlock, {}, {}},
        {"powerUp_giantGoal", false, recipes::PowerUpGiantGoal, {}, {}},
        {"powerUp_slipperyMoveRival", false, recipes::PowerUpSlipperyPitch, {}, {}},
        {"menuMusic", true, recipes::MenuMusic, {}, {}},
        {"matchMusic", true, recipes::MatchMusic, {}, {}},
        {"cinematicMusic", true, recipes::CinematicMusic, {}, {}},
        {"trainingMusic", true, recipes::TrainingMusic, {}, {}},
    }};
    return entries;
}

Entry* Find(std::string_view name) {
    for (Entry& e : Entries())
        if (name == e.name) return &e;
    return nullptr;
}

/// Worker threads making clips in the order the game first needs them.
class WarmUp {
public:
    WarmUp() {
        (void)Entries();  // built before this object, so still alive while its destructor joins
        order.emplace_back("menuMusic");
        for (const Entry& e : Entries())
            if (!e.isMusic) order.emplace_back(e.name);
        for (const Entry& e : Entries())
            if (e.isMusic && order.front() != e.name) order.emplace_back(e.name);
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < std::min(4u, cores - 1); ++i) workers.emplace_back([this] { Work(); });
    }
    ~WarmUp() {
        isStopping = true;
        for (std::thread& t : workers) t.join();
    }
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

private:
    void Work() {
        for (std::size_t i; !isStopping && (i = next++) < order.size();) (void)Sounds::Get(order[i]);
    }
    std::vector<std::string> order;
    std::atomic<std::size_t> next{0};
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

std::shared_ptr<const engine::AudioClip> Sounds::Get(std::string_view name) {
    Entry* e = Find(name);
    if (!e) {
        engine::Log::Error("Sounds: no clip named \"", name, "\"");
        return nullptr;
    }
    // Waiting for a clip a worker is making counts as sound time too.
    const engine::StartupProfile::Scope profile("sounds");
    std::call_once(e->once, [e] { e->clip = std::make_shared<const engine::AudioClip>(e->make()); });
    return e->clip;
}

std::vector<std::string> Sounds::EffectNames() { return NamesWhere(false); }
std::vector<std::string> Sounds::MusicNames() { return NamesWhere(true); }

bool Sounds::IsMusic(std::string_view name) {
    const Entry* e = Find(name);
    return e && e->isMusic;
}

void Sounds::StartWarmUp() { static WarmUp warmUp; }

}  // namespace game
