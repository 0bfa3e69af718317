#pragma once
// How each of the game's clips is made (internal to the clip library).
#include "engine/audio/AudioClip.h"

namespace game::recipes {

constexpr float kRate = engine::AudioClip::kSampleRate;

/// Frames (at the clips' sample rate) in a length of seconds.
inline int FramesOf(float seconds) { return static_cast<int>(seconds * kRate); }

engine::AudioClip Kick();
engine::AudioClip Missile();
engine::AudioClip GoalPreDrop();
engine::AudioClip GoalDrop();
engine::AudioClip Flinch();
engine::AudioClip Slide();
engine::AudioClip BallOnWall();
engine::AudioClip BallTouch();
engine::AudioClip Whistle();
engine::AudioClip WhistleKickOff();
engine::AudioClip WhistleEnd();
engine::AudioClip Cheers();

engine::AudioClip CelebShort();
engine::AudioClip CaChing();
engine::AudioClip Success1();
engine::AudioClip ButtonClick();

engine::AudioClip PowerUpHyperSpeed();
engine::AudioClip PowerUpFreezeRival();
engine::AudioClip PowerUpBallTeleport();
engine::AudioClip PowerUpWallBlock();
engine::AudioClip PowerUpGiantGoal();
engine::AudioClip PowerUpSlipperyPitch();

engine::AudioClip MenuMusic();
engine::AudioClip MatchMusic();
engine::AudioClip CinematicMusic();
engine::AudioClip TrainingMusic();

}  // namespace game::recipes
