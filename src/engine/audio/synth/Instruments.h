#pragma once
// A few ready instruments for music loops and effects; each adds one note into a buffer.
#include <cstdint>

#include "engine/audio/synth/SampleBuffer.h"

namespace engine::synth {

enum class Instrument : uint8_t { Bass, Lead, Pad, Pluck, Bell, Kick, Snare, Hat, OpenHat, Clap };

struct NoteSpec {
    float frequency = 440.0f;  // Hz; drums ignore it
    float seconds = 0.25f;     // gate: how long the note is held
    float velocity = 1.0f;
    float pan = 0.0f;
};

/// Adds the note starting at `startFrame`; parts past the buffer's end are dropped.
/// `seed` drives the noise and detuning, so the same call gives the same samples.
void RenderNote(Instrument instrument, SampleBuffer& out, int startFrame, const NoteSpec& note,
                uint32_t seed);

/// Upper bound of a note's length in seconds, release included.
float NoteTailSeconds(Instrument instrument, float gateSeconds);

}  // namespace engine::synth
