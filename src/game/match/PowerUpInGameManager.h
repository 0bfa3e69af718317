#pragma once
// The power-ups in a match (on "Manager", after the match controller): a button per power-up the
// player picked for this season-map match, each usable once, and every effect for either side — the
// speed burst, freezing the opponent in an ice block, the ball teleported to one's feet, a wall in
// front of one's own goal, the opponent's goal made giant — each with its look, its sound and a
// caption naming it, coloured by the side that used it. Effects end on game time: they stop while
// the game is paused and run on through the pause after a goal.
//
// Using a power-up again while its effect runs renews the effect (the later end wins) instead of
// stacking it, and a frozen footballer's speed changes are kept for when it thaws, so two effects
// on one footballer never leave it with the wrong speed.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/match/MatchTypes.h"
#include "game/match/PowerUpScriptable.h"
#include "game/match/PowerUpTypes.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class AIController;
class BallController;
class GameManager;
class GoalController;
class PlayerController;

class PowerUpInGameManager : public engine::Component {
    MM_COMPONENT(PowerUpInGameManager)
public:
    using Action = std::function<void()>;

    std::vector<engine::Ref<PowerUpScriptable>> allPowerUps;
    std::vector<engine::Ref<PowerUpScriptable>> avPowerUps;  // usable in this match

    // The display.
    engine::Ref<engine::Transform> effectsPanel;          // where a used power-up's name is shown
    engine::Ref<engine::GameObject> powerUpTextTemplate;  // a Text, with a child Text "By" naming the side
    engine::Ref<engine::GameObject> durationPanel;        // "IconHolder" › "Icon", "TimeTxt", "Fill"
    engine::Ref<engine::Transform> powerUpHolder;         // the buttons of the usable power-ups
    engine::Ref<engine::GameObject> powerUpTemplate;      // a Button with a child Image "Icon"
    engine::Ref<engine::Transform> rivalEffectsHolder;    // an icon per running effect of the rival
    engine::Ref<engine::GameObject> rivalEffectTemplate;  // an Image with children "Icon" and "Fill"
    engine::Color localColor = engine::Color::Rgba8(70, 190, 255);  // the player's ring colour
    engine::Color rivalColor = engine::Color::Rgba8(255, 80, 70);   // the rival's
    std::string localLabel = "¡TÚ!";
    std::string rivalLabel = "RIVAL";
    float textSeconds = 1.8f;  // real seconds a name stays on screen
    std::string puBaseId = "gameData_storyMode_powerUps_usable_";

    // Speed burst.
    float hyperSpeed = 15.f;
    float initialSpeed = 6.f;                           // the player's speed after a burst
    float rivalInitialSpeed = 6.f;                      // the rival's
    engine::Ref<engine::GameObject> speedAuraTemplate;  // worn by the footballer during the burst

    // Freezing.
    engine::Ref<engine::GameObject> iceCubeTemplate;  // with a child "SmokeEffect"
    engine::Ref<engine::GameObject> iceCube;          // the last block placed
    float aiInitSpd = 5.f, playerInitSpd = 5.f;       // speeds saved when freezing
    engine::Vec3 iceCubeOffset{0.f, -1.5f, 0.f};      // from the footballer's root to its feet

    // Wall.
    engine::Ref<engine::GameObject> wbWallTemplate;
    engine::Vec3 wbLeftWallPos{-18.8f, 0.f, 0.f};  // before the player's goal
    engine::Vec3 wbRightWallPos{18.8f, 0.f, 0.f};  // before the rival's

    // Teleport.
    float distanceInFront = 2.f;
    engine::Ref<engine::GameObject> teleportFlashTemplate;  // placed where the ball appears

    // Giant goal.
    engine::Ref<engine::GameObject> leftGoal, rightGoal;  // the player's goal and the rival's
    engine::Vec3 sizedUpScale{2.f}, regularScale{1.f};
    float scalingDur = 0.5f;
    engine::Ease scalingAnimType = engine::Ease::outBack;
    engine::Ref<engine::GameObject> giantGoalFlashTemplate;  // placed at the goal as it grows
    float flashSeconds = 2.f;  // real seconds a flash stays before it is destroyed

    [[nodiscard]] int ExecutionOrder() const override { return -90; }  // after GameManager
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

    /// The action applying type for activatedBy with its name shown and its own duration; empty for
    /// none and unknown values.
    [[nodiscard]] Action GetFunctionByType(PowerUp type, PlayerType activatedBy);
    /// The same with the text switch; customDuration ≤ 0 means the definition's.
    [[nodiscard]] Action GetFunctionByType(PowerUp type, PlayerType activatedBy, bool showText,
                                           float customDuration);
    [[nodiscard]] PowerUpScriptable* GetPowerUpByType(PowerUp type) const;
    [[nodiscard]] PowerUpScriptable* GetPowerUpByID(std::string_view id) const;

    /// The player uses a picked power-up: its key goes to 0, its button goes, the panel counts down.
    void UsePowerUp(PowerUp type);
    /// The buttons of the usable power-ups, in the holder's order (for the scripted player and tests).
    [[nodiscard]] std::vector<engine::Button*> UsableButtons() const;
    /// avPowerUps ← the definitions whose usable key is 1; the buttons again.
    void LoadUsablePowerUps();

    void HyperSpeed(PlayerType activatedBy, bool showText, float customDuration);
    void FreezeRival(PlayerType activatedBy, bool showText, float customDuration);
    void BallTeleport(PlayerType activatedBy, bool showText);
    void WallBlock(PlayerType activatedBy, bool showText, float customDuration);
    void GiantGoal(PlayerType activatedBy, bool showText, float customDuration);
    void DisableHyperSpeed(PlayerType activatedBy);
    /// Thaws the opponent of activatedBy.
    void UnfreezeRival(PlayerType activatedBy);
    void UnwallBlock(PlayerType activatedBy);
    void UngiantGoal(PlayerType activatedBy);
    /// The look, sound and caption of the rival's slippery pitch (the rival's controller changes play).
    void AnnounceSlipperyPitch();

    /// Game seconds left of an effect type used by activatedBy (0 when it is not running).
    [[nodiscard]] float TimeLeft(PowerUp type, PlayerType activatedBy) const;
    [[nodiscard]] bool IsFrozen(PlayerType footballer) const { return Side(footballer).frozen; }
    [[nodiscard]] engine::GameObject* Wall(PlayerType activatedBy) const {
        return Side(activatedBy).wall.get();
    }

private:
    /// What runs for one side: effects it used (by the user) and its own frozen state (by the victim).
    struct SideState {
        std::array<float, 6> left{};  // game seconds left per PowerUp value
        std::array<float, 6> total{};
        bool frozen = false;
        float savedSpeed = 5.f;  // the speed it thaws to
        engine::Ref<engine::GameObject> ice, wall, aura;
        engine::Ref<engine::GameObject> badge;  // the rival's running-effect icon
        engine::TweenHandle goalTween;          // of the goal this side made giant
    };
    [[nodiscard]] SideState& Side(PlayerType t) { return sides[size_t(t)]; }
    [[nodiscard]] const SideState& Side(PlayerType t) const { return sides[size_t(t)]; }
    static PlayerType Other(PlayerType t) {
        return t == PlayerType::local ? PlayerType::rival : PlayerType::local;
    }

    void FindScene() const;
    [[nodiscard]] engine::GameObject* Footballer(PlayerType t) const;
    [[nodiscard]] float Duration(PowerUp type, float customDuration) const;
    /// Starts or renews an effect's clock; true when it was not running.
    bool Begin(PowerUp type, PlayerType by, float d);
    void EndEffect(PowerUp type, PlayerType by);
    [[nodiscard]] float RunSpeed(PlayerType t) const;
    /// Sets a footballer's running speed; a frozen one keeps it for when it thaws.
    void SetRunSpeed(PlayerType t, float s);
    void Announce(PowerUp type, PlayerType by, bool showText);
    void ShowText(const std::string& name, PlayerType by);
    void PlaySound(std::string_view id) const;
    void OpenDurationPanel(const PowerUpScriptable& def, float d);
    void UpdateDurationPanel(float dt);
    void ShowRivalBadge(PowerUp type);
    void UpdateRivalBadges();
    void ScaleGoal(PlayerType by, const engine::Vec3& to);
    [[nodiscard]] GoalController* GoalOf(const engine::GameObject* goal) const;
    void ShowPowerUps();
    engine::GameObject* Place(const engine::Ref<engine::GameObject>& prop, engine::Transform* parent,
                              const engine::Vec3& position) const;
    void PlaceFlash(const engine::Ref<engine::GameObject>& prop, const engine::Vec3& position);
    engine::Routine DestroyAfterReal(engine::Ref<engine::GameObject> o, float seconds);

    std::array<SideState, 2> sides;
    mutable engine::Ref<GameManager> gameManager;
    mutable engine::Ref<PlayerController> playerController;
    mutable engine::Ref<AIController> rivalController;
    mutable engine::Ref<BallController> ball;
    // The duration panel's countdown.
    float panelLeft = 0.f, panelTotal = 0.f;
    bool isPanelOpen = false;
    engine::Ref<engine::Text> panelTime;
    engine::Ref<engine::Transform> panelFill;
};

}  // namespace game
