#pragma once
// How each of the game's clips is made (internal to the clip library).
#include "engine/audio/AudioClip.h"

namespace game::recipes {

constexpr float kRate = engine::AudioClip::kSampleRate;

/// Frames (at the clips' sample rate) in a length of seconds.
inline int FramesOf(float seconds) { return static_cast<int>(seconds * kRate); }

/// Each effect's length in seconds: the clip library knows a clip's length without making it.
namespace seconds {
inline constexpr float kick = 0.3f, ballTouch = 0.16f, ballOnWall = 0.35f, missile = 0.9f, goalPreDrop = 1.6f,
                       goalDrop = 2.2f, flinch = 0.75f, slide = 0.7f, whistle = 0.5f, whistleKickOff = 1.0f,
                       whistleEnd = 2.0f, cheers = 4.5f, celebShort = 1.1f, caChing = 1.0f, success1 = 1.3f,
                       buttonClick = 0.06f;
inline constexpr float powerUpHyperSpeed = 0.75f, powerUpFreezeRival = 1.3f, powerUpBallTeleport = 0.7f,
                       powerUpWallBlock = 0.9f, powerUpGiantGoal = 1.2f, powerUpSlipperyPitch = 1.1f;
}  // namespace seconds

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
/// The loops' lengths in frames, read from their scores without rendering them.
int MenuMusicFrames();
int MatchMusicFrames();
int CinematicMusicFrames();
int TrainingMusicFrames();

}  // namespace game::recipes
