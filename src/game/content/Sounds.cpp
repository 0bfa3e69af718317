#include "game/content/Sounds.h"

#include <array>
#include <mutex>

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

std::array<Entry, 20>& Entries() {
    static std::array<Entry, 20> entries{{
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
    std::call_once(e->once, [e] {
        const engine::StartupProfile::Scope profile("sounds");
        e->clip = std::make_shared<const engine::AudioClip>(e->make());
    });
    return e->clip;
}

std::vector<std::string> Sounds::EffectNames() { return NamesWhere(false); }
std::vector<std::string> Sounds::MusicNames() { return NamesWhere(true); }

bool Sounds::IsMusic(std::string_view name) {
    const Entry* e = Find(name);
    return e && e->isMusic;
}

void Sounds::WarmUpEffects() {
    for (const std::string& n : EffectNames()) (void)Get(n);
}

std::future<void> Sounds::WarmUpMusicAsync() {
    return std::async(std::launch::async, [] {
        for (const std::string& n : MusicNames()) (void)Get(n);
    });
}

}  // namespace game
