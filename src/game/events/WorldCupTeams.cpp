/*
 * Draws a team's flag as a bitmap and turns the team catalogue into game objects.
 * EnsureTeamTemplates looks in the world for a team's template by name and builds what it does not
 * find: first the rival footballer, then the team object that points to it. The returned pointers
 * refer to components on the world's templates, so the caller does not own them.
 */
#include "game/events/WorldCupTeams.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/match/RivalCatalogue.h"

namespace game {

namespace {

engine::Color32 Rgb(uint32_t v) { return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255}; }

}  // namespace

engine::Bitmap DrawFlag(const FlagDesign& flag, int width) {
    engine::Bitmap b;
    // The lower limits keep a tiny flag drawable: width 96 gives 96 × 64, width 1 gives 3 × 2.
    const int w = std::max(width, 3), h = std::max(w * 2 / 3, 2);
    b.Resize(w, h, {200, 200, 200, 255});
    const auto n = int(flag.colors.size());
    if (n > 0)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Integer scaling keeps the band below n: with three colours and w = 96, x = 31
                // gives band 0, x = 32 gives 1 and x = 95 gives 2.
                const int band = flag.isVertical ? x * n / w : y * n / h;
                b.Set(x, y, Rgb(flag.colors[std::size_t(band)]));
            }
    if (flag.hasEmblem) {
        const float cx = float(w) * 0.5f, cy = float(h) * 0.5f, r = float(h) * 0.22f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r) b.Set(x, y, Rgb(flag.emblem));
            }
    }
    // A thin dark edge keeps a white flag readable on a white panel.
    for (int x = 0; x < w; ++x) b.Set(x, 0, {40, 40, 40, 255}), b.Set(x, h - 1, {40, 40, 40, 255});
    for (int y = 0; y < h; ++y) b.Set(0, y, {40, 40, 40, 255}), b.Set(w - 1, y, {40, 40, 40, 255});
    return b;
}

std::string TeamRivalName(std::string_view teamId) { return "WorldCupRival_" + std::string(teamId); }

std::vector<TeamScriptable*> EnsureTeamTemplates(engine::World& world, const TeamCatalogue& catalogue,
                                                 const FlagSpriteMaker& flagSprite) {
    std::vector<TeamScriptable*> out;
    for (const TeamDefinition& d : catalogue.All()) {
        const std::string name = "Team_" + d.id;
        TeamScriptable* made = nullptr;
        // A team found here is reused as it stands, so later catalogue changes do not reach it. A
        // template of that name without a TeamScriptable does not count.
        for (engine::GameObject* t : world.Templates())
            if (t->name == name)
                if (auto* ts = t->GetComponent<TeamScriptable>()) made = ts;
        if (!made) {
            RivalDefinition rival;
            rival.name = TeamRivalName(d.id);
            rival.uid = "worldCup_" + d.id;
            rival.displayName = d.displayName;
            rival.items = d.kit;
            rival.skinColor = d.skinColor;
            RivalTuning tuning;
            tuning.difficultyType = d.difficulty;
            rival.stats = tuning;
            engine::GameObject& rivalTemplate = CreateRivalTemplate(world, rival);
            engine::GameObject& team = world.CreateTemplate(name);
            made = &team.AddComponent<TeamScriptable>();
            made->id = d.id;
            made->displayName = d.displayName;
            made->group = d.group;
            made->player = &rivalTemplate;
            if (flagSprite) made->flag = flagSprite(d);
            // With no sprite made, the flag still carries a name that tells the teams apart.
            if (!made->flag.IsSet()) made->flag.name = "flag_" + d.id;
        }
        out.push_back(made);
    }
    return out;
}

}  // namespace game
