/*
 * Turns tracks of step notes into a seamless stereo loop. Render draws each distinct note once in
 * mono, then mixes copies into a dry or an echo-send buffer that has room for the longest tail.
 * Both are folded to the loop length before the echo is computed around the ring. The sum is then
 * soft-clipped and normalised. Tracks and echo settings have to be in place before Render is
 * called.
 */
#include "engine/audio/synth/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SampleBuffer.h"

namespace engine::synth {

Track& Track::Pattern(std::string_view steps, float midi, int fromStep) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const char c = steps[i];
        const float velocity = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'o' ? 0.45f : 0.0f;
        if (velocity > 0.0f) Note(fromStep + static_cast<int>(i), midi, 1.0f, velocity);
    }
    return *this;
}

Track& Track::Note(int step, float midi, float lengthSteps, float velocity) {
    // StepNote stores the length before the pitch, unlike this method's parameter order.
    notes.push_back({step, lengthSteps, midi, velocity});
    return *this;
}

Track& Track::Chord(int step, std::initializer_list<float> midis, float lengthSteps, float velocity) {
    for (float m : midis) Note(step, m, lengthSteps, velocity);
    return *this;
}

// At 120 bpm, 4 steps per beat and 44100 Hz, a step is 60 * 44100 / 480 = 5512.5, rounded to 5513
// frames. The divisor uses the already clamped stepsPerBeat, which is why that member comes first.
Sequencer::Sequencer(float bpm, int perBeat, int perBar, int barCount)
    : stepsPerBeat(std::max(1, perBeat)),
      beatsPerBar(std::max(1, perBar)),
      bars(std::max(1, barCount)),
      stepFrames(static_cast<int>(
          std::lround(60.0 * AudioClip::kSampleRate / (std::max(1.0f, bpm) * stepsPerBeat)))) {}

Track& Sequencer::AddTrack(Instrument instrument, float volume, float pan, bool hasEcho) {
    tracks.push_back({instrument, volume, pan, hasEcho, {}});
    return tracks.back();
}

void Sequencer::SetEcho(int delaySteps, float feedback, float wet) {
    echoSteps = std::max(1, delaySteps);
    // Staying below 1 makes each repeat quieter than the last.
    echoFeedback = std::clamp(feedback, 0.0f, 0.9f);
    echoWet = std::max(0.0f, wet);
}

AudioClip Sequencer::Render(std::string name, uint32_t seed, float peak) const {
    const int loop = LoopFrames();
    float longest = 0.0f;
    for (const Track& t : tracks)
        for (const StepNote& n : t.notes)
            longest = std::max(
                longest, NoteTailSeconds(t.instrument, n.lengthSteps * stepFrames / AudioClip::kSampleRate));
    // The extra frame covers the fraction lost when the length is cut to an integer.
    const int tail = static_cast<int>(longest * AudioClip::kSampleRate) + 1;
    SampleBuffer dry(2, loop + tail), send(2, loop + tail);
    // a note heard again (same instrument, pitch and length) reuses its first rendering: loops repeat a lot
    std::map<std::tuple<Instrument, float, float>, SampleBuffer> rendered;
    for (const Track& t : tracks) {
        // With the echo off, tracks that ask for it go straight to dry, because send is mixed in
        // only when echoWet is above 0.
        SampleBuffer& target = t.hasEcho && echoWet > 0.0f ? send : dry;
        for (const StepNote& n : t.notes) {
            const float gate = n.lengthSteps * static_cast<float>(stepFrames) / AudioClip::kSampleRate;
            // Velocity, volume and pan stay out of the key: notes are rendered at velocity 1 and
            // centred, and those are applied while mixing.
            auto key = std::make_tuple(t.instrument, n.midi, n.lengthSteps);
            auto it = rendered.find(key);
            if (it == rendered.end()) {
                SampleBuffer note(
                    1, static_cast<int>(NoteTailSeconds(t.instrument, gate) * AudioClip::kSampleRate) + 1);
                // The cache size numbers the distinct notes, giving each its own noise seed. The
                // result repeats for the same tracks and seed, but reordering notes can change it.
                const auto noteSeed =
                    seed * 2654435761u + static_cast<uint32_t>(rendered.size()) * 0x9e3779b9u + 1u;
                RenderNote(t.instrument, note, 0, {MidiToFrequency(n.midi), gate, 1.0f, 0.0f}, noteSeed);
                it = rendered.emplace(key, std::move(note)).first;
            }
            // The double modulo wraps negative steps too: with 16 steps, -1 becomes 15 and 17
            // becomes 1.
            const int start = ((n.step % Steps()) + Steps()) % Steps() * stepFrames;
            target.AddPannedBuffer(it->second, start, n.velocity * t.volume, t.pan);
        }
    }
    // Folding has to precede the echo, which reads both buffers as rings of exactly loop frames.
    dry.FoldTail(loop);
    send.FoldTail(loop);
    if (echoWet > 0.0f) {
        // the steady state of a feedback delay on a repeating signal: a few passes around the ring;
        // left and right swap each repeat for a ping-pong spread
        SampleBuffer wet(2, loop);
        const int delay = std::min(loop - 1, echoSteps * stepFrames);
        for (int pass = 0; pass < 4; ++pass)
            for (int f = 0; f < loop; ++f) {
                // Reads one delay back around the ring: loop 100, delay 30 and f = 10 give frame
                // 80. In the first pass wet is still zero at such wrapped positions; later passes
                // find the values written before.
                const int from = f >= delay ? f - delay : f - delay + loop;
                wet.At(f, 0) = send.At(from, 1) + echoFeedback * wet.At(from, 1);
                wet.At(f, 1) = send.At(from, 0) + echoFeedback * wet.At(from, 0);
            }
        // The unechoed sound of the echo tracks joins the mix only here.
        dry.AddBuffer(send, 0);
        dry.AddBuffer(wet, 0, echoWet);
    }
    // Clipping changes the loudest sample, so normalising has to come last for the clip to meet
    // the requested peak.
    dry.SoftClip(1.2f);
    dry.Normalize(peak);
    return dry.ToClip(std::move(name));
}

}  // namespace engine::synth
