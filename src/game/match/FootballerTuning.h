#pragma once
// The footballers' scene values: what the Playfield builder (and the trainings) set on the player's
// footballer, the rival template and the ball, chosen for the feel of the match. One place, so a
// change of feel is one edit.
#include <cstdint>

#include "engine/physics/Layers.h"

namespace game {

struct FootballerTuning {
    // Both footballers' bodies: rotation frozen (turning goes through MoveRotation), light enough that
    // a slide shoves the other footballer but heavy against the ball.
    static constexpr float bodyMass = 5.f;
    static constexpr float bodyFriction = 0.6f;  // lunges and slides die out on the grass in about a second
    static constexpr float bodyBounciness = 0.f;

    // The player's footballer.
    static constexpr float playerMoveSpeed = 6.f;  // the speed burst power-up ends at 6
    static constexpr int playerBallSlowance = 30;  // percent
    static constexpr float playerRotationSpeed = 10.f;
    static constexpr float playerDragValue = 6.f;  // stick released: stop within a few steps
    // The foot point sits at the height of a ball on the grass; a carried ball rides higher (0.9), so the
    // sensor must reach up to it for a slide to take the ball from the rival.
    static constexpr float playerDetectorRadius = 0.35f;

    // The rival template, used as they are when no preset applies (none, or custom drawn by random).
    static constexpr float rivalMoveSpeed = 6.5f;
    static constexpr float rivalStaticSpeed = 7.5f;
    static constexpr float rivalBodyDrag = 1.5f;  // a slide of 11 units per second slows to a stop
    static constexpr float rivalMinFollowDelay = 0.1f, rivalMaxFollowDelay = 0.6f;
    static constexpr float rivalMinGoToGoalDelay = 0.f, rivalMaxGoToGoalDelay = 1.f;
    static constexpr float rivalMinDefendGoalDelay = 0.f, rivalMaxDefendGoalDelay = 1.f;
    static constexpr float rivalMinProtectGoalDelay = 0.f, rivalMaxProtectGoalDelay = 0.5f;
    static constexpr float rivalAccuracy = 0.6f;
    static constexpr bool rivalDistantDefense = false;
    static constexpr float rivalForwardKickForce = 20.f;
    static constexpr float rivalUpwardKickForce = 4.f;  // 10 lifts a shot from 20 units over a 2.5-high goal

    // The ball.
    static constexpr float ballMass = 1.f;  // a shot's speed is then its forward force
    static constexpr float ballDrag = 0.1f;
    static constexpr float ballFriction = 0.4f;
    static constexpr float ballBounciness = 0.5f;

    // Layers: the sensors see only the ball's layer; the rival's turn-aside probe sees the default
    // layer, where the footballers and the borders are.
    [[nodiscard]] static uint32_t PlayerSensorMask() { return engine::Layers::GetMask("BallDetection"); }
    [[nodiscard]] static uint32_t RivalTurnMask() { return engine::Layers::MaskOf(engine::Layers::kDefault); }
};

}  // namespace game
