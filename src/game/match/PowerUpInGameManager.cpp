/*
 * Runs the power-ups of a match for both footballers: it offers the human's usable ones as
 * buttons, applies an effect, counts it down and undoes it. Each side has its own state with the
 * seconds left per type and the props placed for it. A click goes through UsePowerUp, which gets
 * the effect from GetFunctionByType. A timed effect registers with Begin, which extends a running
 * one instead of stacking it; Update then lowers the clocks and passes expired ones to EndEffect,
 * which calls the matching undo method. The duration panel counts on its own clock beside these.
 */
#include "game/match/PowerUpInGameManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/match/AIController.h"
#include "game/match/BallController.h"
#include "game/match/GameManager.h"
#include "game/match/GoalController.h"
#include "game/match/PlayerController.h"
#include "game/match/PowerUpKeys.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"
#include "game/save/SavedKeys.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::GameObject;
using engine::Vec3;
namespace playfieldNames = names::playfield;

namespace {

// The enum value is the slot in each side's left and total arrays, so a new power-up needs those
// arrays to be large enough.
std::size_t Index(PowerUp p) { return std::size_t(p); }

/// Upper case of UTF-8 text, the accented Latin-1 letters included ("í" → "Í").
std::string Upper(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 'a' && c <= 'z') {
            out += char(c - 32);
        } else if (c == 0xC3 && i + 1 < s.size()) {
            // 0xC3 leads a two-byte letter, so both bytes are handled here and the extra ++i skips
            // the second. For example "ñ" is C3 B1 and becomes C3 91, "Ñ". "ß" (C3 9F) and "ÿ" (C3
            // BF) fall outside the range and stay as they are, as does a lone 0xC3 at the end of
            // the text.
            auto next = static_cast<unsigned char>(s[i + 1]);
            // à…þ but not ÷ (0xB7) lie 0x20 above their capitals in the second byte.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) next = static_cast<unsigned char>(next - 0x20);
            out += char(c);
            out += char(next);
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

engine::Text* TextOf(GameObject& o) { return o.GetComponent<engine::Text>(); }

}  // namespace

// [SECTION] start-up and the usable buttons

void PowerUpInGameManager::Awake() { gameManager = gameObject().GetComponent<GameManager>(); }

// Relies on Awake having set gameManager. Only a story mode match gets buttons; in other matches,
// or without a game manager, whatever lies under the holder is removed.
void PowerUpInGameManager::Start() {
    FindScene();
    if (durationPanel) {
        if (engine::Transform* t = durationPanel->transform().Find(playfieldNames::timeTxt))
            panelTime = TextOf(t->gameObject());
        panelFill = durationPanel->transform().Find(playfieldNames::fill);
        durationPanel->SetActive(false);
    }
    if (gameManager && gameManager->matchType() == MatchType::storyModeMatch) {
        LoadUsablePowerUps();
    } else if (powerUpHolder) {
        for (engine::Transform* c : powerUpHolder->Children()) engine::Destroy(c->gameObject());
    }
}

void PowerUpInGameManager::OnDestroy() {
    // A goal may still be growing or shrinking here, and its tween must not go on after the state
    // that owns it is gone.
    for (SideState& s : sides) s.goalTween.Cancel();
}

// Looks up only what is still unset, so it is cheap to call before each use and picks up a
// footballer or ball that did not exist yet at Start. After it, any of the three can still be
// null, and callers have to check.
void PowerUpInGameManager::FindScene() const {
    if (!playerController)
        if (auto* p = engine::FindWithTag(names::tags::player))
            playerController = p->GetComponent<PlayerController>();
    if (!rivalController)
        if (auto* r = engine::FindWithTag(names::tags::ai)) rivalController = r->GetComponent<AIController>();
    if (!ball)
        if (auto* b = engine::FindWithTag(names::tags::ball)) ball = b->GetComponent<BallController>();
}

GameObject* PowerUpInGameManager::Footballer(PlayerType t) const {
    FindScene();
    if (t == PlayerType::local) return playerController ? &playerController->gameObject() : nullptr;
    return rivalController ? &rivalController->gameObject() : nullptr;
}

void PowerUpInGameManager::LoadUsablePowerUps() {
    avPowerUps.clear();
    // The saved value must be exactly 1; UsePowerUp writes 0 once the power-up is spent.
    for (const auto& p : allPowerUps)
        if (p && savedKeys::PowerUpUsable(p->id).Get() == 1) avPowerUps.push_back(p);
    ShowPowerUps();
}

void PowerUpInGameManager::ShowPowerUps() {
    if (!powerUpHolder || !powerUpTemplate) return;
    // Rebuilds the whole list, so it can be called after each change of avPowerUps without leaving
    // duplicates.
    for (engine::Transform* c : powerUpHolder->Children()) engine::Destroy(c->gameObject());
    engine::World& world = gameObject().world();
    engine::Ref<PowerUpInGameManager> self(this);
    for (const auto& p : avPowerUps) {
        if (!p) continue;
        GameObject& b =
            world.Instantiate(*powerUpTemplate, {.parent = powerUpHolder.get(), .name = "PowerUp_" + p->id});
        b.SetActive(true);
        if (engine::Transform* icon = b.transform().Find(playfieldNames::icon))
            if (auto* img = icon->gameObject().GetComponent<engine::Image>()) img->sprite = p->displayImg;
        if (auto* button = b.GetComponent<engine::Button>()) {
            const PowerUp type = p->type;
            // The click can come much later, so the listener keeps a reference it can test and a
            // copy of the type, not the loop's p.
            button->onClick.AddListener([self, type] {
                if (self) self->UsePowerUp(type);
            });
        }
    }
}

std::vector<engine::Button*> PowerUpInGameManager::UsableButtons() const {
    std::vector<engine::Button*> out;
    if (!powerUpHolder) return out;
    for (engine::Transform* c : powerUpHolder->Children())
        if (!c->gameObject().IsPendingDestroy())
            if (auto* b = c->gameObject().GetComponent<engine::Button>()) out.push_back(b);
    return out;
}

// Spends one of the human's power-ups. The saved flag and the list entry go before the effect is
// applied, so a second call with the same type finds no definition and returns.
void PowerUpInGameManager::UsePowerUp(PowerUp type) {
    PowerUpScriptable* def = FindPowerUp(avPowerUps, type);
    if (!def) return;
    savedKeys::PowerUpUsable(type).Set(0);
    std::erase_if(avPowerUps, [&](const engine::Ref<PowerUpScriptable>& p) { return !p || p->type == type; });
    ShowPowerUps();
    const float d = Duration(type, 0.f);
    // The teleport is over at once and has nothing to count down, so it opens no panel.
    if (type != PowerUp::ballTeleport) OpenDurationPanel(*def, d);
    if (Action apply = GetFunctionByType(type, PlayerType::local)) apply();
}

// [SECTION] look-ups

PowerUpInGameManager::Action PowerUpInGameManager::GetFunctionByType(PowerUp type, PlayerType by) {
    return GetFunctionByType(type, by, true, 0.f);
}

// Returns the effect as a closure to be run now or later; the self test makes it do nothing once
// this manager is gone. For PowerUp::none the result is empty, so test it before calling. The
// teleport has no duration to pass on.
PowerUpInGameManager::Action PowerUpInGameManager::GetFunctionByType(PowerUp type, PlayerType by,
                                                                     bool showText, float customDuration) {
    engine::Ref<PowerUpInGameManager> self(this);
    switch (type) {
        case PowerUp::hyperSpeed:
            return [=] {
                if (self) self->HyperSpeed(by, showText, customDuration);
            };
        case PowerUp::freezeRival:
            return [=] {
                if (self) self->FreezeRival(by, showText, customDuration);
            };
        case PowerUp::ballTeleport:
            return [=] {
                if (self) self->BallTeleport(by, showText);
            };
        case PowerUp::wallBlock:
            return [=] {
                if (self) self->WallBlock(by, showText, customDuration);
            };
        case PowerUp::giantGoal:
            return [=] {
                if (self) self->GiantGoal(by, showText, customDuration);
            };
        case PowerUp::none:
            break;
    }
    return {};
}

PowerUpScriptable* PowerUpInGameManager::GetPowerUpByType(PowerUp type) const {
    return FindPowerUp(allPowerUps, type);
}

PowerUpScriptable* PowerUpInGameManager::GetPowerUpByID(std::string_view id) const {
    for (const auto& p : allPowerUps)
        if (p && p->id == id) return p.get();
    return nullptr;
}

// The first source that applies wins: a positive custom duration, the definition in allPowerUps,
// the shared catalogue, then 5 seconds. A custom duration of 0 therefore means "use the normal
// one", not "no time".
float PowerUpInGameManager::Duration(PowerUp type, float customDuration) const {
    if (customDuration > 0.f) return customDuration;
    if (const PowerUpScriptable* def = GetPowerUpByType(type)) return def->duration;
    if (const PowerUpDefinition* d = PowerUpCatalogue::Shared().Find(type)) return d->duration;
    return 5.f;
}

float PowerUpInGameManager::TimeLeft(PowerUp type, PlayerType by) const { return Side(by).left[Index(type)]; }

// [SECTION] the clock of the running effects

bool PowerUpInGameManager::Begin(PowerUp type, PlayerType by, float d) {
    SideState& s = Side(by);
    const bool wasRunning = s.left[Index(type)] > 0.f;
    s.left[Index(type)] = std::max(s.left[Index(type)], d);
    s.total[Index(type)] = wasRunning ? std::max(s.total[Index(type)], s.left[Index(type)]) : d;
    if (by == PlayerType::rival && !wasRunning) ShowRivalBadge(type);
    return !wasRunning;
}

void PowerUpInGameManager::Update() {
    const float dt = engine::Time::deltaTime();
    for (PlayerType by : {PlayerType::local, PlayerType::rival}) {
        SideState& s = Side(by);
        for (PowerUp type :
             {PowerUp::hyperSpeed, PowerUp::freezeRival, PowerUp::wallBlock, PowerUp::giantGoal}) {
            float& left = s.left[Index(type)];
            // Slots at zero are skipped, so EndEffect runs once per expiry and not on every idle
            // frame.
            if (left <= 0.f) continue;
            left -= dt;
            if (left <= 0.f) {
                left = 0.f;
                EndEffect(type, by);
            }
        }
    }
    UpdateDurationPanel(dt);
    // Runs after the countdown, so the badge of an effect that ended in this frame goes in the
    // same frame.
    UpdateRivalBadges();
}

void PowerUpInGameManager::EndEffect(PowerUp type, PlayerType by) {
    switch (type) {
        case PowerUp::hyperSpeed:
            DisableHyperSpeed(by);
            break;
        case PowerUp::freezeRival:
            UnfreezeRival(by);
            break;
        case PowerUp::wallBlock:
            UnwallBlock(by);
            break;
        case PowerUp::giantGoal:
            UngiantGoal(by);
            break;
        default:
            break;
    }
}

// [SECTION] speeds

float PowerUpInGameManager::RunSpeed(PlayerType t) const {
    if (Side(t).frozen) return Side(t).savedSpeed;
    FindScene();
    if (t == PlayerType::local) return playerController ? playerController->GetSpeed() : playerInitSpd;
    return rivalController ? rivalController->GetMoveSpeed() : aiInitSpd;
}

void PowerUpInGameManager::SetRunSpeed(PlayerType t, float s) {
    // A change during a freeze is only stored. If hyper speed runs out while its user is frozen,
    // the normal speed lands in savedSpeed and the thaw applies it, with no movement in between.
    if (Side(t).frozen) {
        Side(t).savedSpeed = s;
        return;
    }
    FindScene();
    if (t == PlayerType::local && playerController) playerController->SetSpeed(s);
    if (t == PlayerType::rival && rivalController) rivalController->SetSpeed(s);
}

// [SECTION] the effects

void PowerUpInGameManager::HyperSpeed(PlayerType by, bool showText, float customDuration) {
    GameObject* user = Footballer(by);
    if (!user) return;
    SetRunSpeed(by, hyperSpeed);
    // Using it again while it runs only adds time, so a second aura is not placed on top of the
    // first.
    if (Begin(PowerUp::hyperSpeed, by, Duration(PowerUp::hyperSpeed, customDuration)))
        Side(by).aura = Place(speedAuraTemplate, &user->transform(), user->transform().position());
    Announce(PowerUp::hyperSpeed, by, showText);
}

void PowerUpInGameManager::DisableHyperSpeed(PlayerType by) {
    Side(by).left[Index(PowerUp::hyperSpeed)] = 0.f;
    // Goes back to the side's fixed starting speed, not to the speed before the effect.
    // SetRunSpeed defers this if the user is frozen.
    SetRunSpeed(by, by == PlayerType::local ? initialSpeed : rivalInitialSpeed);
    if (GameObject* aura = Side(by).aura.get()) engine::Destroy(*aura);
}

// The clock belongs to the side that used the power-up, while the frozen flag, saved speed and ice
// belong to the victim. UnfreezeRival takes the user too and works out the victim the same way.
void PowerUpInGameManager::FreezeRival(PlayerType by, bool showText, float customDuration) {
    const PlayerType victim = Other(by);
    GameObject* target = Footballer(victim);
    FindScene();
    if (!target || !Footballer(by) || !ball) return;
    const float d = Duration(PowerUp::freezeRival, customDuration);
    SideState& v = Side(victim);
    // Must be skipped for a victim already frozen: SetRunSpeed would then write the 0 into
    // savedSpeed and the thaw would leave the footballer standing. For the same reason the flag is
    // set only after the speed has been zeroed.
    if (!v.frozen) {
        const float speed = RunSpeed(victim);
        (victim == PlayerType::rival ? aiInitSpd : playerInitSpd) = speed;
        v.savedSpeed = speed;
        SetRunSpeed(victim, 0.f);  // also zeroes the with-ball speed
        v.frozen = true;
    }
    // The ball hangs on a child of the footballer, such as the player's "Foot", so the holder's
    // parent is compared. A ball held by the other side stays where it is.
    if (engine::Transform* holder = ball->AttachedObject();
        holder && holder->parent() == &target->transform())
        ball->DetachBall();
    Begin(PowerUp::freezeRival, by, d);
    // A repeated freeze keeps the existing cube; only its mist below is restarted for the new
    // time.
    if (!v.ice)
        v.ice = Place(iceCubeTemplate, &target->transform(), target->transform().position() + iceCubeOffset);
    if (v.ice) {
        iceCube = v.ice;
        if (engine::Transform* smoke = v.ice->transform().Find(playfieldNames::smokeEffect))
            if (auto* mist = smoke->gameObject().GetComponent<engine::ParticleSystem>()) {
                // Emission ends one puff's life before the thaw, so the last of it fades with the ice.
                mist->Stop();
                // Reads the clock instead of d because Begin keeps the longer time: with 4 s left,
                // a new freeze of 2 s still has 4 s to cover.
                mist->SetDuration(TimeLeft(PowerUp::freezeRival, by) - mist->startLifetime.max);
                mist->Play();
            }
    }
    Announce(PowerUp::freezeRival, by, showText);
}

void PowerUpInGameManager::UnfreezeRival(PlayerType by) {
    const PlayerType victim = Other(by);
    SideState& v = Side(victim);
    Side(by).left[Index(PowerUp::freezeRival)] = 0.f;
    if (v.frozen) {
        // The flag has to drop first, or SetRunSpeed would only store the speed again instead of
        // applying it.
        v.frozen = false;
        SetRunSpeed(victim, v.savedSpeed);
    }
    if (GameObject* ice = v.ice.get()) engine::Destroy(*ice);
    v.ice = nullptr;
}

void PowerUpInGameManager::BallTeleport(PlayerType by, bool showText) {
    GameObject* user = Footballer(by);
    FindScene();
    if (!user || !ball) return;
    // The ball is released and halted before it is moved, so neither its holder nor its old speed
    // carries it away from the new spot.
    ball->DetachBall();
    ball->StopMovement();
    const engine::Transform& u = user->transform();
    const Vec3 to = u.position() + u.forward() * distanceInFront;
    ball->transform().SetPosition(to);
    // The flash is put at height 0 under the ball, whatever the height of the user.
    PlaceFlash(teleportFlashTemplate, Vec3(to.x, 0.f, to.z));
    Announce(PowerUp::ballTeleport, by, showText);
}

void PowerUpInGameManager::WallBlock(PlayerType by, bool showText, float customDuration) {
    if (!Footballer(PlayerType::local) || !Footballer(PlayerType::rival)) return;
    // Only a fresh start places a wall, so each side has at most one from this effect and a repeat
    // just prolongs it.
    if (Begin(PowerUp::wallBlock, by, Duration(PowerUp::wallBlock, customDuration)))
        Side(by).wall =
            Place(wbWallTemplate, nullptr, by == PlayerType::local ? wbLeftWallPos : wbRightWallPos);
    Announce(PowerUp::wallBlock, by, showText);
}

void PowerUpInGameManager::UnwallBlock(PlayerType by) {
    Side(by).left[Index(PowerUp::wallBlock)] = 0.f;
    if (GameObject* wall = Side(by).wall.get()) engine::Destroy(*wall);
    Side(by).wall = nullptr;
}

GoalController* PowerUpInGameManager::GoalOf(const GameObject* goal) const {
    return goal ? goal->GetComponentInChildren<GoalController>(true) : nullptr;
}

// The local side's effect acts on rightGoal and the rival's on leftGoal. Growing and shrinking
// share one tween per side, and the old one is cancelled first so that two never pull the same
// goal towards different sizes.
void PowerUpInGameManager::ScaleGoal(PlayerType by, const Vec3& to) {
    GameObject* goal = (by == PlayerType::local ? rightGoal : leftGoal).get();
    if (!goal) return;
    SideState& s = Side(by);
    s.goalTween.Cancel();
    // The callbacks hold this reference and test it on each call, since the goal may disappear
    // before the tween ends.
    engine::Ref<GoalController> box = GoalOf(goal);
    // The walls follow the goal on every step of the tween, so no gap opens while it shrinks.
    auto fit = [box](float) {
        if (box) box->FitWalls();
    };
    s.goalTween = engine::Tween::Scale(goal->transform(), to, scalingDur)
                      .SetEase(scalingAnimType)
                      .OnUpdate(fit)
                      .OnComplete([box] {
                          if (box) box->FitWalls();
                      });
}

void PowerUpInGameManager::GiantGoal(PlayerType by, bool showText, float customDuration) {
    if (!Footballer(PlayerType::local) || !Footballer(PlayerType::rival)) return;
    if (Begin(PowerUp::giantGoal, by, Duration(PowerUp::giantGoal, customDuration))) {
        ScaleGoal(by, sizedUpScale);
        if (GameObject* goal = (by == PlayerType::local ? rightGoal : leftGoal).get())
            PlaceFlash(giantGoalFlashTemplate, goal->transform().position());
    }
    Announce(PowerUp::giantGoal, by, showText);
}

// Zeroes the clock as well, so the effect can also be ended early without Update ending it a
// second time.
void PowerUpInGameManager::UngiantGoal(PlayerType by) {
    Side(by).left[Index(PowerUp::giantGoal)] = 0.f;
    ScaleGoal(by, regularScale);
}

// Gives only the sound and the text, in the rival's colour; it changes no movement and starts no
// clock.
void PowerUpInGameManager::AnnounceSlipperyPitch() {
    PlaySound(ToName(SpecialPowerUp::slipperyMoveRival));
    ShowText("¡PISTA DE HIELO!", PlayerType::rival);
}

// [SECTION] what the player sees and hears

GameObject* PowerUpInGameManager::Place(const engine::Ref<GameObject>& prop, engine::Transform* parent,
                                        const Vec3& position) const {
    // Without a template the result is null and the effect goes on without its prop. The copy is
    // switched on explicitly, so the template itself may be kept inactive.
    if (!prop) return nullptr;
    GameObject& o = gameObject().world().Instantiate(*prop, {.position = position, .parent = parent});
    o.SetActive(true);
    return &o;
}

void PowerUpInGameManager::PlaceFlash(const engine::Ref<GameObject>& prop, const Vec3& position) {
    if (GameObject* flash = Place(prop, nullptr, position))
        StartRoutine(DestroyAfterReal(flash, flashSeconds));
}

void PowerUpInGameManager::Announce(PowerUp type, PlayerType by, bool showText) {
    const PowerUpScriptable* def = GetPowerUpByType(type);
    PlaySound(ToName(type));
    // The sound plays even when the text is not wanted. Without a definition the name line is
    // empty, but the line saying who used it still appears.
    if (showText) ShowText(def ? Upper(def->displayName) : std::string(), by);
}

void PowerUpInGameManager::PlaySound(std::string_view id) const {
    if (auto* sounds = SoundManager::sharedInstance.get())
        sounds->PlayNamedEffect("powerUp_" + std::string(id));
}

void PowerUpInGameManager::ShowText(const std::string& name, PlayerType by) {
    if (!effectsPanel || !powerUpTextTemplate) return;
    GameObject& t = gameObject().world().Instantiate(*powerUpTextTemplate, {.parent = effectsPanel.get()});
    t.SetActive(true);
    const engine::Color colour = by == PlayerType::local ? localColor : rivalColor;
    if (engine::Text* text = TextOf(t)) {
        text->text = name;
        text->color = colour;
    }
    if (engine::Transform* who = t.transform().Find(playfieldNames::powerUpBy))
        if (engine::Text* text = TextOf(who->gameObject())) {
            text->text = by == PlayerType::local ? localLabel : rivalLabel;
            text->color = colour;
        }
    StartRoutine(DestroyAfterReal(&t, textSeconds));
}

// Waits in real seconds, unlike the effect clocks, which follow deltaTime. The object is held by a
// reference taken by value, so it is still valid to test after the wait, when something else may
// have destroyed it.
engine::Routine PowerUpInGameManager::DestroyAfterReal(engine::Ref<GameObject> o, float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    if (GameObject* g = o.get()) engine::Destroy(*g);
}

void PowerUpInGameManager::OpenDurationPanel(const PowerUpScriptable& def, float d) {
    if (!durationPanel) return;
    if (engine::Transform* icon = durationPanel->transform().Find(playfieldNames::iconHolderIcon))
        if (auto* img = icon->gameObject().GetComponent<engine::Image>()) img->sprite = def.displayImg;
    // The lower bound keeps the later division by panelTotal defined when the duration is 0.
    panelTotal = std::max(d, 1e-3f);
    panelLeft = d;
    isPanelOpen = true;
    // Hides the buttons until the countdown ends, so the human cannot click a second power-up
    // meanwhile.
    if (powerUpHolder) powerUpHolder->gameObject().SetActive(false);
    durationPanel->SetActive(true);
    UpdateDurationPanel(0.f);
}

// Draws first and subtracts afterwards, so the opening call with 0 shows the full time and the
// panel closes on the call after the time has run out. With 3 s left of 5 the text is "3.0" and
// the fill is 0.6 wide.
void PowerUpInGameManager::UpdateDurationPanel(float dt) {
    if (!isPanelOpen) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(std::max(panelLeft, 0.f)));
    if (panelTime) panelTime->text = buf;
    if (panelFill) panelFill->SetLocalScale(Vec3(std::clamp(panelLeft / panelTotal, 0.f, 1.f), 1.f, 0.f));
    if (panelLeft <= 0.f) {
        if (panelTime) panelTime->text = "0.0";
        isPanelOpen = false;
        if (durationPanel) durationPanel->SetActive(false);
        if (powerUpHolder) powerUpHolder->gameObject().SetActive(true);
        return;
    }
    panelLeft -= dt;
}

void PowerUpInGameManager::ShowRivalBadge(PowerUp type) {
    if (!rivalEffectsHolder || !rivalEffectTemplate) return;
    const PowerUpScriptable* def = GetPowerUpByType(type);
    if (!def) return;
    // The id is stored in the object's name, which is how UpdateRivalBadges later finds the effect
    // a badge stands for.
    GameObject& b = gameObject().world().Instantiate(
        *rivalEffectTemplate, {.parent = rivalEffectsHolder.get(), .name = "RivalEffect_" + def->id});
    b.SetActive(true);
    if (engine::Transform* icon = b.transform().Find(playfieldNames::icon))
        if (auto* img = icon->gameObject().GetComponent<engine::Image>()) img->sprite = def->displayImg;
}

void PowerUpInGameManager::UpdateRivalBadges() {
    if (!rivalEffectsHolder) return;
    const SideState& s = Side(PlayerType::rival);
    constexpr std::string_view prefix = "RivalEffect_";
    for (engine::Transform* c : rivalEffectsHolder->Children()) {
        GameObject& b = c->gameObject();
        if (b.IsPendingDestroy()) continue;
        // Cuts the prefix off to get the id back, so objects under this holder must be named the
        // way ShowRivalBadge does it. An id with no definition counts as no time left and its
        // badge is removed.
        const PowerUpScriptable* def = GetPowerUpByID(std::string_view(b.name).substr(prefix.size()));
        const float left = def ? s.left[Index(def->type)] : 0.f;
        if (left <= 0.f) {
            engine::Destroy(b);
            continue;
        }
        if (engine::Transform* fill = c->Find(playfieldNames::fill)) {
            // Begin raises the total along with a longer extension, so the bar refills to at most
            // its full width; the small minimum avoids dividing by zero.
            const float total = std::max(s.total[Index(def->type)], 1e-3f);
            fill->SetLocalScale(Vec3(std::clamp(left / total, 0.f, 1.f), 1.f, 0.f));
        }
    }
}

}  // namespace game
