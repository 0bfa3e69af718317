#pragma once
// Step sequencer for music loops: tracks of notes on a grid of steps, rendered to a stereo clip whose
// length is a whole number of bars, with ringing tails folded onto the start so the loop is seamless.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/Instruments.h"

namespace engine::synth {

struct StepNote {
    int step = 0;
    float lengthSteps = 1.0f;
    float midi = 60.0f;
    float velocity = 1.0f;
};

struct Track {
    Instrument instrument = Instrument::Lead;
    float volume = 1.0f;
    float pan = 0.0f;
    bool hasEcho = false;  // sent through the loop's echo
    std::vector<StepNote> notes;

    /// One note per step character: 'X' accent, 'x' normal, 'o' soft, anything else a rest.
    Track& Pattern(std::string_view steps, float midi = 60.0f, int fromStep = 0);
    Track& Note(int step, float midi, float lengthSteps = 1.0f, float velocity = 1.0f);
    /// Every note of `midis` at once (a chord).
    Track& Chord(int step, std::initializer_list<float> midis, float lengthSteps, float velocity = 1.0f);
};

class Sequencer {
public:
    /// Step length is rounded to whole samples so the loop ends exactly on a bar line.
    Sequencer(float bpm, int stepsPerBeat, int beatsPerBar, int bars);

    Track& AddTrack(Instrument instrument, float volume = 1.0f, float pan = 0.0f, bool hasEcho = false);
    /// Feedback echo for tracks that ask for it; the delay wraps around the loop.
    void SetEcho(int delaySteps, float feedback, float wet);

    [[nodiscard]] int Steps() const { return stepsPerBeat * beatsPerBar * bars; }
    [[nodiscard]] int StepsPerBar() const { return stepsPerBeat * beatsPerBar; }
    [[nodiscard]] int StepFrames() const { return stepFrames; }
    [[nodiscard]] int LoopFrames() const { return stepFrames * Steps(); }

    /// Stereo clip of exactly LoopFrames, loudest sample at `peak`.
    [[nodiscard]] AudioClip Render(std::string name, uint32_t seed, float peak = 0.85f) const;

private:
    int stepsPerBeat, beatsPerBar, bars;
    int stepFrames;
    int echoSteps = 3;
    float echoFeedback = 0.0f, echoWet = 0.0f;
    std::deque<Track> tracks;  // AddTrack hands out references that must stay valid
};

}  // namespace engine::synth
