/*
 * Runs the World Cup event from choosing a team through qualifying, groups and knock-outs to the
 * end screen. Progress lives in the saved keys, and UpdateUI rebuilds the panel from them, so the
 * methods that change the stage or the outcome write the keys first and refresh afterwards.
 * PlayMatch stores the rival's id and starts a match; OnMatchEnded finds that rival again and
 * records the result. Knock-out results move the stage at once, while qualifying and group results
 * are only counted until TryNextStage judges them. Team lists are saved as ids joined by a star.
 */
#include "game/events/WorldCupManager.h"

#include <algorithm>
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/QuickMatchCustomizer.h"
#include "game/match/MatchScriptable.h"
#include "game/match/MatchStart.h"
#include "game/save/SavedKeys.h"
#include "game/services/Brunzinotifications.h"
#include "game/story/RewardManager.h"

namespace game {

// [SECTION] dates and lists

LocalDateTime LocalNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
#if defined(_WIN32)
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Reads three numbers separated by two slashes, day first. Empty parts, a third slash, signs and
// spaces give nullopt. The result carries the time 00:00:00, the start of that day.
std::optional<LocalDateTime> ParseDayFirstDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    int index = 0, digits = 0;
    for (char c : text) {
        if (c == '/') {
            if (digits == 0 || ++index > 2) return std::nullopt;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            // Four digits at most keep a part at or below 9999, so the multiplication cannot
            // overflow.
            if (++digits > 4) return std::nullopt;
            parts[index] = parts[index] * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    if (index != 2 || digits == 0) return std::nullopt;
    const int day = parts[0], month = parts[1], year = parts[2];
    if (month < 1 || month > 12 || day < 1 || year < 1) return std::nullopt;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table allows 29 days in February, so the leap test has to refuse day 29 in ordinary
    // years. Day 31 of month 4 fails on the table alone. Year 1900 is not leap, 2000 is.
    if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
    return LocalDateTime{year, month, day, 0, 0, 0};
}

// An empty text is an empty list, not a list with one empty id. Otherwise empty parts are kept, so
// "ARG**BRA" gives three entries with an empty one in the middle, and positions survive.
std::vector<std::string> SplitTeamList(std::string_view saved) {
    std::vector<std::string> out;
    if (saved.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t star = saved.find('*', start);
        out.emplace_back(
            saved.substr(start, star == std::string_view::npos ? std::string_view::npos : star - start));
        if (star == std::string_view::npos) break;
        start = star + 1;
    }
    return out;
}

// The star goes in only when something is already saved: "" and "ARG" give "ARG", then adding
// "BRA" gives "ARG*BRA". An id that contained a star would come back from SplitTeamList as two.
std::string AppendToTeamList(std::string_view saved, std::string_view id) {
    std::string out(saved);
    if (!out.empty()) out += '*';
    out += id;
    return out;
}

namespace {

// Drops empty references, so callers can use the pointers without testing them. The pointers do
// not own the teams.
std::vector<TeamScriptable*> Live(std::span<const engine::Ref<TeamScriptable>> refs) {
    std::vector<TeamScriptable*> out;
    for (const auto& r : refs)
        if (r) out.push_back(r.get());
    return out;
}

std::string JoinIds(std::span<TeamScriptable* const> list) {
    std::string out;
    for (TeamScriptable* t : list) out = AppendToTeamList(out, t ? t->id : "");
    return out;
}

void SetShown(const engine::Ref<engine::GameObject>& o, bool isShown) {
    if (o) o->SetActive(isShown);
}

/// The first object of that name at or below root, depth first (the authored panels nest their texts).
engine::Transform* FindBelow(engine::Transform& root, std::string_view name) {
    if (auto* t = root.Find(name)) return t;
    for (engine::Transform* c : root.Children())
        if (auto* t = FindBelow(*c, name)) return t;
    return nullptr;
}

// Searches at any depth through FindBelow. A missing child, or one without a Text component, is
// silently passed over.
void SetChildText(engine::GameObject& root, std::string_view child, const std::string& text) {
    if (auto* t = FindBelow(root.transform(), child))
        if (auto* txt = t->gameObject().GetComponent<engine::Text>()) txt->text = text;
}

/// A flag in an image: drawn untinted, or nothing at all when there is no flag to show.
void ShowSprite(engine::Image* img, const engine::Sprite& sprite) {
    if (!img) return;
    img->sprite = sprite;
    img->color = sprite.IsSet() ? engine::Color::White() : engine::Color::Clear();
}

// Relies on Transform::Find alone, without the descent of FindBelow that SetChildText uses, so the
// image has to be where Find reaches from root.
void SetChildSprite(engine::GameObject& root, std::string_view child, const engine::Sprite& sprite) {
    if (auto* t = root.transform().Find(child))
        ShowSprite(t->gameObject().GetComponent<engine::Image>(), sprite);
}

}  // namespace

// [SECTION] lifecycle and entry points

void WorldCupManager::FindServices() {
    if (!inventory) inventory = gameObject().GetComponent<InventoryManager>();
    if (!notifications) notifications = gameObject().GetComponent<Brunzinotifications>();
    if (!rewards) rewards = gameObject().GetComponent<RewardManager>();
}

void WorldCupManager::Start() {
    FindServices();
    // UpdateUI and CloseWC put the footballer back here, so this has to be recorded before either
    // of them moves it.
    if (displayPlayer) playerInitialPos = displayPlayer->transform().position();
    if (!ParseDayFirstDate(dateLimit))
        engine::Log::Error("World Cup: the end date \"", dateLimit,
                           "\" is not a day in the form dd/mm/yyyy; the event stays open");
}

// A date that cannot be read leaves the event open. The clock function, when set, replaces the
// system time.
bool WorldCupManager::IsWorldCupActive() const {
    const auto limit = ParseDayFirstDate(dateLimit);
    if (!limit) return true;
    const LocalDateTime now = clock ? clock() : LocalNow();
    return now <= *limit;
}

void WorldCupManager::LoadWorldCup() {
    if (!IsWorldCupActive()) return;
    UpdateUI();
}

TeamScriptable* WorldCupManager::GetRandomTeam() const {
    const auto live = Live(teams);
    if (live.empty()) return nullptr;
    // Using the drawn number as an index relies on Range leaving out its upper bound; the empty
    // list was turned away above.
    return live[std::size_t(engine::Random::Range(0, int(live.size())))];
}

// [SECTION] queries

int WorldCupManager::GetCurrentStage() const {
    const int stage = savedKeys::worldCupStage.Get();
    if (stage < kQualy || stage > kFinal) {
        engine::Log::Error("World Cup: the saved stage ", stage, " is out of range; read as qualifying");
        return kQualy;
    }
    return stage;
}

TeamScriptable* WorldCupManager::GetTeamByID(std::string_view id) const {
    for (const auto& t : teams)
        if (t && t->id == id) return t.get();
    return nullptr;
}

// Null has two meanings: no team was chosen yet, or the saved id matches no team. UpdateUI tells
// them apart by looking at the key again.
TeamScriptable* WorldCupManager::GetSelectedTeam() const {
    const std::string id = savedKeys::worldCupSelectedTeam.Get();
    if (id.empty()) return nullptr;
    TeamScriptable* t = GetTeamByID(id);
    if (!t) engine::Log::Error("World Cup: the chosen team \"", id, "\" is not a team of this version");
    return t;
}

bool WorldCupManager::IsRoundCompleted() const {
    // The value -1 marks a World Cup still in progress. OnRoundCompleted replaces it with the
    // stage where the run ended, and ResetWorldCup puts it back.
    return savedKeys::worldCupRoundCompletedAtStage.Get() != -1;
}
int WorldCupManager::GetStageCompleted() const { return savedKeys::worldCupRoundCompletedAtStage.Get(); }
bool WorldCupManager::WonRound() const { return savedKeys::worldCupWon.Get(); }

// Only qualifying and the groups keep counts; the knock-outs answer -1 because one result decides
// them.
int WorldCupManager::GetWins(int stage) const {
    if (stage == kQualy) return savedKeys::worldCupWonMatchesQualy.Get();
    if (stage == kGroups) return savedKeys::worldCupWonMatchesGroups.Get();
    return -1;
}

int WorldCupManager::GetPlayedMatches(int stage) const {
    if (stage == kQualy) return savedKeys::worldCupPlayedMatchesQualy.Get();
    if (stage == kGroups) return savedKeys::worldCupPlayedMatchesGroups.Get();
    return -1;
}

// Returns 1 when qualified, 2 when out and 0 while undecided. The matches not won are p - w, and
// the limit is how many can be missed. With 10 matches and 7 wins needed, 3 may be missed: 4 wins
// in 7 matches is still undecided, 4 in 8 is out.
int WorldCupManager::QualyStatus() const {
    const int w = GetWins(kQualy), p = GetPlayedMatches(kQualy);
    if (w >= matchesToQualify) return 1;
    if (p - w > matchesXQualy - matchesToQualify) return 2;
    return 0;
}

TeamScriptable* WorldCupManager::GetNextRival() const {
    // SetAllPlayOffsRivals fills these keys for the knock-outs only, so qualifying and group
    // rivals are drawn in PlayMatch instead.
    return GetTeamByID(savedKeys::WorldCupRivalStage(GetCurrentStage()).Get());
}

// Unknown ids become null entries and keep their place in the list, so callers have to skip nulls.
std::vector<TeamScriptable*> WorldCupManager::ReadTeamList(std::string_view saved) const {
    std::vector<TeamScriptable*> out;
    for (const std::string& id : SplitTeamList(saved)) {
        TeamScriptable* t = GetTeamByID(id);
        if (!t) engine::Log::Info("World Cup: a saved list names \"", id, "\", not a team; left empty");
        out.push_back(t);
    }
    return out;
}

// A group outside 1 to 8 gives null, which GetTeamsGroup turns into an empty list.
std::vector<engine::Ref<TeamScriptable>>* WorldCupManager::GroupList(int group) {
    switch (group) {
        case 1:
            return &group1;
        case 2:
            return &group2;
        case 3:
            return &group3;
        case 4:
            return &group4;
        case 5:
            return &group5;
        case 6:
            return &group6;
        case 7:
            return &group7;
        case 8:
            return &group8;
        default:
            return nullptr;
    }
}

// Gives the opponents of the team within its group, comparing by address. Empty references can
// remain in the result, which is why both callers pass it through Live.
std::vector<engine::Ref<TeamScriptable>> WorldCupManager::GetTeamsGroup(const TeamScriptable& team) {
    auto* list = GroupList(team.group);
    if (!list) return {};
    std::erase_if(*list, [&](const engine::Ref<TeamScriptable>& t) { return t.get() == &team; });
    return *list;
}

std::string WorldCupManager::StageToString(int stage) const {
    switch (stage) {
        case kQualy:
            return UpperCase(wordForQualy);
        case kGroups:
            return UpperCase(wordForGroups);
        case kRoundOf16:
            return UpperCase(wordForRoundOf16);
        case kRoundOf8:
            return UpperCase(wordForRoundOf8);
        case kSemis:
            return UpperCase(wordForSemis);
        case kFinal:
            return UpperCase(wordForFinal);
        default:
            return "";
    }
}

// The vector always has one element, and that element is null when there is no team, outfit,
// inventory or chest piece. Testing for an empty vector is therefore not enough; Qualify also
// tests the front. With several chest pieces the last one is taken.
std::vector<const UnlockableObject*> WorldCupManager::GetSelectedTeamShirt() const {
    if (!inventory) inventory = gameObject().GetComponent<InventoryManager>();
    const UnlockableObject* shirt = nullptr;
    if (TeamScriptable* team = GetSelectedTeam(); team && team->player && inventory)
        if (auto* fit = team->player->GetComponent<RivalCustomizationScriptable>())
            for (const UnlockableObject* o : inventory->GetFit(*fit))
                if (o && o->category == ObjectCategory::chest) shirt = o;
    return {shirt};
}

// [SECTION] the panel

void WorldCupManager::HideStagePanels() {
    for (auto* p : {&teamSelectUI, &qualyUI, &groupPhaseUI, &playOffsUI, &endedUI}) SetShown(*p, false);
}

void WorldCupManager::SetTip(const std::string& message) {
    for (auto& t : tipBoxTxts)
        if (t) t->text = UpperCase(message);
}

void WorldCupManager::ShowOwnFlags() {
    TeamScriptable* team = GetSelectedTeam();
    for (auto& f : ownFlags) ShowSprite(f.get(), team ? team->flag : engine::Sprite{});
}

void WorldCupManager::SetPlayButtonsShown(bool isShown) {
    for (auto& b : playButtons) SetShown(b, isShown);
}

// Everything comes off first, including a kit that PreSelectTeam put on as a preview, and
// CheckEquipation runs on the bare footballer.
void WorldCupManager::ReDress() {
    if (!inventory) return;
    inventory->UnequipEverything(true);
    inventory->CheckEquipation();
}

// Picks one view in a fixed order: the opening animation, the team choice, the end screen, then
// the current stage. Each earlier case returns, so the code for a stage can count on a valid team
// and a run that has not ended.
void WorldCupManager::UpdateUI() {
    FindServices();
    // The opening leaves the rest undone here; StartAnimation sets this key and calls UpdateUI
    // again when it finishes.
    if (savedKeys::worldCupPlayedInitialAnimation.Get() == 0) {
        PlayStartAnimation();
        return;
    }
    ReDress();
    // Back in view after the qualifying list hid it (the groups and knock-outs show the footballer).
    SetShown(displayPlayer, true);
    if (displayPlayer) displayPlayer->transform().SetPosition(playerInitialPos);
    SetShown(displayPlayer2, false);
    SetShown(trophy, false);
    // Tested before the ended state, so a saved id that matches no team leads back to the choice
    // even when the run is over. The key is left alone here and changes only when another team is
    // confirmed or the event is reset.
    if (!GetSelectedTeam()) {
        if (!savedKeys::worldCupSelectedTeam.Get().empty())
            engine::Log::Error("World Cup: the chosen team is kept in the save; choose again to play");
        HideStagePanels();
        SetShown(stageBar, false);
        LoadTeamSelect();
        SetShown(teamSelectUI, true);
        return;
    }
    if (IsRoundCompleted()) {
        HideStagePanels();
        SetShown(stageBar, false);
        LoadEndedUI();
        return;
    }
    SetShown(stageBar, true);
    const int stage = GetCurrentStage();
    // Shown by default, then hidden again below once qualifying is decided or the group matches
    // are used up. Without this they would stay hidden after moving to the next stage.
    SetPlayButtonsShown(true);
    for (auto& t : stageTxts)
        if (t) t->text = StageToString(stage);
    HideStagePanels();
    if (stage == kQualy) {
        SetShown(qualyUI, true);
        LoadQualyUI();
        SetTip(tipForQualy);
        ShowOwnFlags();
        // Once qualifying is won or lost no further match may be started from here; TryNextStage
        // takes the player on.
        if (QualyStatus() != 0) SetPlayButtonsShown(false);
    } else if (stage == kGroups) {
        SetShown(groupPhaseUI, true);
        SetTip(tipForGroups);
        ShowOwnFlags();
        LoadGroupList();
        if (groupRecordTxt)
            groupRecordTxt->text = UpperCase(youHaveWonText) + " " + std::to_string(GetWins(kGroups)) + " " +
                                   UpperCase(outOfText) + " " + std::to_string(GetPlayedMatches(kGroups)) +
                                   " " + UpperCase(wordForMatches);
        // After three group matches there is nothing left to play, whatever the record says.
        if (GetPlayedMatches(kGroups) >= 3) SetPlayButtonsShown(false);
    } else {
        // The footballer steps aside because the rival's figure is shown as well in the
        // knock-outs.
        if (displayPlayer) displayPlayer->transform().SetPosition(playerSidePos);
        TeamScriptable* rival = GetNextRival();
        if (displayPlayer2) {
            displayPlayer2->SetActive(true);
            if (rival && rival->player && dressRival) dressRival(*rival->player);
        }
        if (TeamScriptable* own = GetSelectedTeam()) ShowSprite(localFlag.get(), own->flag);
        ShowSprite(visitingFlag.get(), rival ? rival->flag : engine::Sprite{});
        LoadBracket(stage);
        SetShown(playOffsUI, true);
        SetTip(tipForPlayOffs);
        ShowOwnFlags();
    }
}

void WorldCupManager::LoadBracket(int stage) {
    for (std::size_t i = 0; i < bracketRounds.size(); ++i) {
        engine::GameObject* round = bracketRounds[i].get();
        if (!round) continue;
        // The slots follow the order of the stages: index 0 is the round of 16 and index 1 the
        // round after it. At that second stage, slots 0 and 1 name their rival and the later ones
        // show "?".
        const int s = kRoundOf16 + int(i);
        TeamScriptable* rival = GetTeamByID(savedKeys::WorldCupRivalStage(s).Get());
        // Rounds still ahead keep their rival hidden: the draw is fixed but not told.
        const bool isKnown = s <= stage;
        SetChildText(*round, "StageName", StageToString(s));
        SetChildText(*round, "TeamName", isKnown && rival ? UpperCase(rival->displayName) : "?");
        SetChildSprite(*round, "Flag", isKnown && rival ? rival->flag : engine::Sprite{});
        if (auto* img = round->GetComponent<engine::Image>())
            img->color = s == stage ? selectedColor : unselectedColor.WithAlpha(0.35f);
    }
}

// UpdateUI comes here on every call until the opening has been played. The guard keeps a second
// call from starting another routine and from clearing the list of what the first one hid.
void WorldCupManager::PlayStartAnimation() {
    if (isAnimating) return;
    isAnimating = true;
    hiddenForAnim.clear();
    if (WCUI)
        for (engine::Transform* c : std::vector<engine::Transform*>(WCUI->transform().Children()))
            if (c->gameObject().activeSelf() && &c->gameObject() != keepShownDuringAnim.get()) {
                hiddenForAnim.emplace_back(&c->gameObject());
                c->gameObject().SetActive(false);
            }
    SetShown(displayPlayer, false);
    SetShown(animPlayers, true);
    SetShown(animTrophy, true);
    StartRoutine(StartAnimation());
}

// Runs over time: the full animation, then the end screen, then the return to the panel. The saved
// key is written only at the end, so a game closed halfway plays the opening again.
engine::Routine WorldCupManager::StartAnimation() {
    co_await engine::WaitSeconds{fullAnimDuration};
    SetShown(animEndScreen, true);
    co_await engine::WaitSeconds{animEndDuration};
    SetShown(animEndScreen, false);
    SetShown(animPlayers, false);
    SetShown(animTrophy, false);
    SetShown(displayPlayer, true);
    // What the opening hid comes back (the header, the stage bar); the stage panels are UpdateUI's.
    for (auto& o : hiddenForAnim) SetShown(o, true);
    hiddenForAnim.clear();
    // Both this flag and the saved key must be set before UpdateUI, which would otherwise turn
    // back to the opening instead of drawing the panel.
    isAnimating = false;
    savedKeys::worldCupPlayedInitialAnimation.Set(1);
    UpdateUI();
}

// Rebuilds all the buttons on each call. The old references are dropped first, so PreSelectTeam
// never colours a button from an earlier build.
void WorldCupManager::LoadTeamSelect() {
    selectTeamBtns.clear();
    if (!teamSelectHolder || !teamSelectTemplate) return;
    engine::World& world = gameObject().world();
    for (engine::Transform* c : std::vector<engine::Transform*>(teamSelectHolder->transform().Children()))
        world.Destroy(c->gameObject());
    for (TeamScriptable* team : Live(teams)) {
        engine::SpawnParams at;
        at.parent = &teamSelectHolder->transform();
        at.name = team->id;
        engine::GameObject& b = world.Instantiate(*teamSelectTemplate, at);
        b.SetActive(true);
        SetChildText(b, "NameTxt", UpperCase(team->displayName));
        SetChildSprite(b, "FlagIcon", team->flag);
        if (auto* button = b.GetComponent<engine::Button>()) {
            // Clears whatever the copy may have brought from the template, so a click runs just
            // the listener added below.
            button->onClick.RemoveAllListeners();
            // The listener outlives this loop, so it holds its own copy of the id, and references
            // it can test instead of bare pointers.
            const std::string id = team->id;
            engine::Ref<engine::Button> ref = button;
            engine::Ref<WorldCupManager> self = this;
            button->onClick.AddListener([self, id, ref] {
                if (self) self->PreSelectTeam(id, ref.get());
            });
            selectTeamBtns.emplace_back(button);
        }
    }
}

// Marks the button and dresses the footballer in the team's kit as a preview. No World Cup key is
// written until ConfirmTeamSelection.
void WorldCupManager::PreSelectTeam(const std::string& id, engine::Button* button) {
    FindServices();
    preSelectedTeam = id;
    for (auto& b : selectTeamBtns)
        if (b)
            if (auto* img = b->gameObject().GetComponent<engine::Image>())
                img->color = b.get() == button ? selectedColor : unselectedColor;
    TeamScriptable* team = GetTeamByID(id);
    if (!team || !team->player || !inventory) return;
    // Undressing first keeps a piece of the previous preview from staying on where the new kit has
    // nothing for that place.
    inventory->UnequipEverything(true);
    if (auto* fit = team->player->GetComponent<RivalCustomizationScriptable>())
        for (const UnlockableObject* item : inventory->GetFit(*fit))
            if (item) inventory->Equip(*item, true);
}

// The chosen id must be saved before the draws, because MakeRo16Teams reads it back through
// GetSelectedTeam to leave out the player's group. An empty or unknown choice changes nothing.
void WorldCupManager::ConfirmTeamSelection() {
    if (preSelectedTeam.empty()) return;
    TeamScriptable* team = GetTeamByID(preSelectedTeam);
    if (!team) return;
    savedKeys::worldCupSelectedTeam.Set(team->id);
    MakeQualyTeams();
    SetAllPlayOffsRivals();
    UpdateUI();
}

// Draws without putting back, so no team appears twice. With fewer teams than matchesXQualy the
// list is simply shorter.
void WorldCupManager::MakeQualyTeams() {
    auto pool = Live(teams);
    std::vector<TeamScriptable*> drawn;
    for (int i = 0; i < matchesXQualy && !pool.empty(); ++i) {
        const auto k = std::size_t(engine::Random::Range(0, int(pool.size())));
        drawn.push_back(pool[k]);
        pool.erase(pool.begin() + std::ptrdiff_t(k));
    }
    savedKeys::worldCupTeamsInQualy.Set(JoinIds(drawn));
    // The list on screen belongs to the previous draw, so LoadQualyUI has to build it again.
    qualyListLoaded = false;
}

// Fixes the knock-out rivals once per World Cup. The saved flag makes later calls return at once,
// so the bracket cannot change between sessions.
void WorldCupManager::SetAllPlayOffsRivals() {
    if (savedKeys::worldCupPlayOffRivalsSet.Get() == 1) return;
    if (savedKeys::worldCupTeamsInRoundOf16.Get().empty()) MakeRo16Teams();
    std::vector<TeamScriptable*> field;
    for (TeamScriptable* t : ReadTeamList(savedKeys::worldCupTeamsInRoundOf16.Get()))
        if (t) field.push_back(t);
    for (int stage = kRoundOf16; stage <= kFinal && !field.empty(); ++stage) {
        const auto k = std::size_t(engine::Random::Range(0, int(field.size())));
        savedKeys::WorldCupRivalStage(stage).Set(field[k]->id);
        // Removing the drawn team keeps the same rival from turning up in two rounds.
        field.erase(field.begin() + std::ptrdiff_t(k));
    }
    savedKeys::worldCupPlayOffRivalsSet.Set(1);
}

// Leaves out the player's whole group, so a group opponent cannot return in the knock-outs. With
// eight groups of four, 28 of the 32 teams remain and 14 of them are drawn. Without a chosen team
// the pool is all teams.
void WorldCupManager::MakeRo16Teams() {
    TeamScriptable* own = GetSelectedTeam();
    std::vector<TeamScriptable*> pool;
    for (TeamScriptable* t : Live(teams))
        if (t != own && (!own || t->group != own->group)) pool.push_back(t);
    std::vector<TeamScriptable*> drawn;
    for (int i = 0; i < 14 && !pool.empty(); ++i) {
        const auto k = std::size_t(engine::Random::Range(0, int(pool.size())));
        drawn.push_back(pool[k]);
        pool.erase(pool.begin() + std::ptrdiff_t(k));
    }
    savedKeys::worldCupTeamsInRoundOf16.Set(JoinIds(drawn));
}

// Replaces the holder's children with one entry per team and skips null entries from ReadTeamList.
// If the holder or the template is missing, the existing children are left as they are.
void WorldCupManager::FillTeamList(engine::GameObject* holder, std::span<TeamScriptable* const> list) {
    if (!holder || !teamHolderTemplate) return;
    engine::World& world = gameObject().world();
    for (engine::Transform* c : std::vector<engine::Transform*>(holder->transform().Children()))
        world.Destroy(c->gameObject());
    for (TeamScriptable* team : list) {
        if (!team) continue;
        engine::SpawnParams at;
        at.parent = &holder->transform();
        at.name = team->id;
        engine::GameObject& e = world.Instantiate(*teamHolderTemplate, at);
        e.SetActive(true);
        SetChildText(e, "TeamName", UpperCase(team->displayName));
        SetChildSprite(e, "Flag", team->flag);
    }
}

void WorldCupManager::LoadQualyUI() {
    SetShown(displayPlayer, false);
    // The entries are built once and reused on later refreshes; the progress below is updated on
    // every call.
    if (!qualyListLoaded) {
        if (savedKeys::worldCupTeamsInQualy.Get().empty()) MakeQualyTeams();
        FillTeamList(teamsBoxHolder.get(), ReadTeamList(savedKeys::worldCupTeamsInQualy.Get()));
        qualyListLoaded = true;
    }
    const int wins = GetWins(kQualy);
    if (qualyProgressFill && matchesToQualify > 0)
        qualyProgressFill->SetLocalScale({std::min(1.f, float(wins) / float(matchesToQualify)), 1.f, 0.f});
    if (qualyProgressTxt)
        qualyProgressTxt->text = UpperCase(youHaveWonText) + " " + std::to_string(wins) + " " +
                                 UpperCase(outOfText) + " " + std::to_string(matchesToQualify) + " " +
                                 UpperCase(wordForMatches);
}

// The flag is set only after the list was filled, so a call without a chosen team leaves it to be
// built later.
void WorldCupManager::LoadGroupList() {
    if (groupListLoaded) return;
    TeamScriptable* own = GetSelectedTeam();
    if (!own) return;
    FillTeamList(groupsBoxHolder.get(), Live(GetTeamsGroup(*own)));
    groupListLoaded = true;
}

// [SECTION] matches

void WorldCupManager::PlayMatch() {
    if (!IsWorldCupActive() || IsRoundCompleted()) return;
    TeamScriptable* own = GetSelectedTeam();
    if (!own) return;
    const int stage = GetCurrentStage();
    TeamScriptable* rival = nullptr;
    int seconds = matchTimeQualy;
    // Takes the pool by value, so removing teams does not touch the caller's list. From A, B and C
    // with "A*C" already met, only B can be drawn; when all have been met the result is null and
    // no match starts.
    auto drawUnmet = [&](std::vector<TeamScriptable*> pool, std::string_view met) {
        const auto metIds = SplitTeamList(met);
        std::erase_if(pool, [&](TeamScriptable* t) {
            return !t || std::find(metIds.begin(), metIds.end(), t->id) != metIds.end();
        });
        return pool.empty() ? nullptr : pool[std::size_t(engine::Random::Range(0, int(pool.size())))];
    };
    if (stage == kQualy) {
        rival = drawUnmet(ReadTeamList(savedKeys::worldCupTeamsInQualy.Get()),
                          savedKeys::worldCupPlayedTeamsInQualy.Get());
    } else if (stage == kGroups) {
        rival = drawUnmet(Live(GetTeamsGroup(*own)), savedKeys::worldCupPlayedTeamsInGroups.Get());
        seconds = matchTimeGroupPhase;
    } else {
        rival = GetNextRival();
        // In the order of the stages from the round of 16 on, so the difference below is the
        // index. GetCurrentStage keeps it in range.
        const int times[] = {matchTimeRoundOf16, matchTimeRoundOf8, matchTimeSemis, matchTimeFinal};
        seconds = times[stage - kRoundOf16];
    }
    if (!rival || !rival->player) return;
    engine::World& world = gameObject().world();
    engine::GameObject& holder = world.CreateGameObject("WorldCupMatchDefinition");
    auto& def = holder.AddComponent<MatchScriptable>();
    def.goalsToWin = 10;
    def.playerStartGoals = 0;
    def.aiStartGoals = 0;
    def.timedMatch = true;
    def.fixedWinner = "";
    def.secondsLeft = seconds;
    def.rival = rival->player;
    def.matchType = MatchType::worldCup;
    def.localFlag = own->flag.name;
    def.visitingFlag = rival->flag.name;
    // Saved before the match starts, since OnMatchEnded has no other way to know who the rival
    // was.
    savedKeys::worldCupLastMatch.Set(rival->id);
    StartMatch(world, def);
    // The holder served only to carry the definition into StartMatch; the next match builds a new
    // one.
    world.Destroy(holder);
    if (playMatchMusic) playMatchMusic();
}

// Any result other than a win by the player counts as not won, which in a knock-out means
// elimination. Qualifying and group matches are only recorded here.
void WorldCupManager::OnMatchEnded(MatchResult result, const std::string&) {
    FindServices();
    TeamScriptable* rival = GetTeamByID(savedKeys::worldCupLastMatch.Get());
    const bool won = result == MatchResult::playerWon;
    // May already raise the saved stage. AddPlayedMatch reads the stage again afterwards, but it
    // is still a knock-out stage, so the rival lands in the same list.
    if (GetCurrentStage() >= kRoundOf16) OnPlayOffResult(!won);
    AddPlayedMatch(rival, won);
    if (reopenPanel) reopenPanel();
}

// A win before the final moves on by one stage, while a loss or a win in the final ends the run.
// Both ways refresh the panel, through OnRoundCompleted or directly.
void WorldCupManager::OnPlayOffResult(bool lost) {
    const int stage = GetCurrentStage();
    if (lost) {
        OnRoundCompleted(false);
    } else if (stage == kFinal) {
        OnRoundCompleted(true);
    } else {
        savedKeys::worldCupStage.Set(stage + 1);
        UpdateUI();
    }
}

void WorldCupManager::AddPlayedMatch(const TeamScriptable* rival, bool won) {
    // If the rival is no longer a known team, the raw saved id is recorded, so the match still
    // counts and the list keeps its entry.
    const std::string id = rival ? rival->id : savedKeys::worldCupLastMatch.Get();
    const int stage = GetCurrentStage();
    if (stage == kQualy) {
        // Played matches rise on any result and wins only on a win. QualyStatus takes the
        // difference as matches missed, so 5 played and 3 won means 2 missed.
        savedKeys::worldCupPlayedMatchesQualy.Set(savedKeys::worldCupPlayedMatchesQualy.Get() + 1);
        savedKeys::worldCupPlayedTeamsInQualy.Set(
            AppendToTeamList(savedKeys::worldCupPlayedTeamsInQualy.Get(), id));
        if (won) savedKeys::worldCupWonMatchesQualy.Set(savedKeys::worldCupWonMatchesQualy.Get() + 1);
    } else if (stage == kGroups) {
        savedKeys::worldCupPlayedMatchesGroups.Set(savedKeys::worldCupPlayedMatchesGroups.Get() + 1);
        savedKeys::worldCupPlayedTeamsInGroups.Set(
            AppendToTeamList(savedKeys::worldCupPlayedTeamsInGroups.Get(), id));
        if (won) savedKeys::worldCupWonMatchesGroups.Set(savedKeys::worldCupWonMatchesGroups.Get() + 1);
    } else {
        savedKeys::worldCupPlayedTeamsInPlayOffs.Set(
            AppendToTeamList(savedKeys::worldCupPlayedTeamsInPlayOffs.Get(), id));
    }
}

// [SECTION] moving on and the end

void WorldCupManager::TryNextStage() {
    FindServices();
    if (IsRoundCompleted()) return;
    const int stage = GetCurrentStage();
    if (stage == kGroups) {
        CheckGroups();
    } else if (stage == kQualy) {
        if (QualyStatus() == 1) Qualify();
        if (QualyStatus() == 2) OnRoundCompleted(false);
    }
}

void WorldCupManager::CheckGroups() {
    const int wins = GetWins(kGroups), played = GetPlayedMatches(kGroups);
    if (wins >= requiredWinsGroups) {
        savedKeys::worldCupStage.Set(kRoundOf16);
        // Drawn after the stage was saved, so the panel opens on the bracket.
        UpdateUI();
    } else if (played - wins > 3 - requiredWinsGroups) {
        OnRoundCompleted(false);
    }
}

// Moves to the groups and gives the team's shirt, after the message when there is a notification
// service and at once when there is none.
void WorldCupManager::Qualify() {
    if (QualyStatus() != 1) return;
    // The callback may run after this manager is gone, so it holds a reference it can test rather
    // than a plain this.
    engine::Ref<WorldCupManager> self = this;
    auto andThen = [self] {
        if (!self || self->GetCurrentStage() != kQualy) return;  // a second close must not pay twice
        savedKeys::worldCupStage.Set(kGroups);
        self->UpdateUI();
        const auto shirt = self->GetSelectedTeamShirt();
        if (self->rewards && !shirt.empty() && shirt.front()) self->rewards->GiveRewards(shirt);
    };
    if (notifications)
        notifications->OpenNotificationAndThen(onQualyMessages, andThen);
    else
        andThen();
}

void WorldCupManager::AddPack(PackType type) {
    const auto key = savedKeys::Packs(type);
    key.Set(key.Get() + 1);
}

// Closes the run, pays the pack for the stage reached and shows the outcome. Runs that end before
// the semifinals get no pack and no result notice, only the end screen.
void WorldCupManager::OnRoundCompleted(bool won) {
    if (IsRoundCompleted()) return;  // an ended World Cup pays nothing more
    const int stage = GetCurrentStage();
    // Written before the packs are added, so the guard above already holds for any further call.
    savedKeys::worldCupRoundCompletedAtStage.Set(stage);
    savedKeys::worldCupWon.Set(won);
    auto notify = [&](std::vector<std::string> messages) {
        if (notifications) notifications->OpenNotification(messages);
    };
    if (stage == kFinal && !won) {
        AddPack(PackType::wc2RandomItems);
        notify({finalRewardMsg});
    } else if (stage == kFinal && won) {
        AddPack(PackType::wc3RandomItems);
        notify({postWinMsg, wonRewardMsg});
        savedKeys::worldCupTimesWon.Set(savedKeys::worldCupTimesWon.Get() + 1);
    } else if (stage == kSemis) {
        AddPack(PackType::wc1RandomItems);
        notify({semisRewardMsg});
    }
    // The end keys are saved by now, so this draws the end screen; the result notice follows it.
    UpdateUI();
    if (stage >= kSemis) LoadRoundCompletedNotification(won, stage);
}

void WorldCupManager::LoadRoundCompletedNotification(bool won, int stage) {
    if (!roundCompletedNot) return;
    roundCompletedNot->SetActive(true);
    // The shipped words already carry their marks ("¡GANASTE!"): wrapping them again would double them.
    auto exclaim = [](const std::string& word) {
        const std::string up = UpperCase(word);
        // Tests only for the opening mark at the very start: "ganaste" becomes "¡GANASTE!", while
        // a word that already begins with the mark is left as it is.
        return up.rfind("¡", 0) == 0 ? up : "¡" + up + "!";
    };
    if (won) {
        SetChildText(*roundCompletedNot, "ResultTxt", exclaim(wordForWon));
        SetChildText(*roundCompletedNot, "SubResultTxt", exclaim(youWonFinalText));
    } else {
        SetChildText(*roundCompletedNot, "ResultTxt", exclaim(wordForEliminated));
        // OnRoundCompleted calls this for the semifinals and the final only, so anything that is
        // not a semifinal is the final.
        SetChildText(*roundCompletedNot, "SubResultTxt",
                     youReachedToMsg + (stage == kSemis ? " SEMIS" : " FINAL"));
    }
}

// Uses the stage saved when the run ended, not the current one. An unusable value is shown as
// qualifying without changing the save.
void WorldCupManager::LoadEndedUI() {
    int stage = GetStageCompleted();
    if (stage < kQualy || stage > kFinal) {
        engine::Log::Error("World Cup: the saved end stage ", stage, " is out of range; shown as qualifying");
        stage = kQualy;
    }
    if (myResultTxt) myResultTxt->text = StageToString(stage);
    if (myTeamElement)
        if (TeamScriptable* team = GetSelectedTeam()) {
            SetChildSprite(*myTeamElement, "FlagIcon", team->flag);
            SetChildText(*myTeamElement, "NameTxt", UpperCase(team->displayName));
        }
    // Comes after the stage name was written, because a champion's result text replaces it.
    if (WonRound()) {
        SetShown(trophy, true);
        if (displayPlayer) displayPlayer->transform().SetPosition(playerSidePos);
        if (myResultTxt) myResultTxt->text = UpperCase(wordForWinner);
    }
    SetShown(endedUI, true);
}

// Undoes what the panel did to the scene: the footballer returns to the starting place and is
// visible, the rival and trophy go, and a previewed kit comes off. Saved progress is untouched.
void WorldCupManager::CloseWC() {
    if (displayPlayer) {
        displayPlayer->transform().SetPosition(playerInitialPos);
        displayPlayer->SetActive(true);
    }
    SetShown(displayPlayer2, false);
    SetShown(trophy, false);
    ReDress();
}

// Clears the run but keeps the number of titles won and the mark that the opening was seen. The
// qualifying list is not emptied here because confirming the next team overwrites it.
void WorldCupManager::ResetWorldCup() {
    savedKeys::worldCupSelectedTeam.Set("");
    savedKeys::worldCupPlayedTeamsInQualy.Set("");
    savedKeys::worldCupPlayedTeamsInGroups.Set("");
    savedKeys::worldCupPlayedTeamsInPlayOffs.Set("");
    for (int s = kQualy; s <= kFinal; ++s) savedKeys::WorldCupRivalStage(s).Set("");
    savedKeys::worldCupStage.Set(kQualy);
    savedKeys::worldCupPlayedMatchesQualy.Set(0);
    savedKeys::worldCupPlayedMatchesGroups.Set(0);
    savedKeys::worldCupWonMatchesQualy.Set(0);
    savedKeys::worldCupWonMatchesGroups.Set(0);
    // Must go back to 0 together with the cleared rivals, or SetAllPlayOffsRivals would return
    // early and leave the knock-outs without opponents.
    savedKeys::worldCupPlayOffRivalsSet.Set(0);
    savedKeys::worldCupRoundCompletedAtStage.Set(-1);
    savedKeys::worldCupWon.Set(false);
    savedKeys::worldCupLastMatch.Set("");
    // Emptied so that the next choice draws a new field; the old one was picked to avoid the
    // previous team's group.
    savedKeys::worldCupTeamsInRoundOf16.Set("");
    // Makes both lists build again for the next team instead of showing the entries of this run.
    qualyListLoaded = groupListLoaded = false;
    preSelectedTeam.clear();
    // With no team saved, this leads to the team choice.
    UpdateUI();
}

// Writes the stage alone: counts, rivals and the ended mark stay as they are, and the panel is not
// refreshed. A stage out of range is ignored.
void WorldCupManager::SelectStage(int stage) {
    if (stage < kQualy || stage > kFinal) return;
    savedKeys::worldCupStage.Set(stage);
}

}  // namespace game
