// The four music loops: short, cheerful, a whole number of bars so they repeat without a seam.
#include <span>
#include <string_view>

#include "engine/audio/synth/Sequencer.h"
#include "game/content/SoundRecipes.h"

namespace game::recipes {

using namespace engine::synth;
using engine::AudioClip;

namespace {

// Must match the length of the pattern strings below, which are written as one bar of sixteen
// characters.
constexpr int kStepsPerBar = 16;

// Major and minor differ only in the third, 4 or 3 semitones above the root; the fifth is 7 in
// both.
struct Chord {
    float root;  // MIDI, kept between 50 and 61 so pads sit in the middle
    bool isMinor;
};

/// Per-bar step patterns; an empty pattern leaves that part out.
struct Groove {
    // The scores fill this with designated initialisers, which must follow the declaration order;
    // members left out keep the defaults below.
    std::string_view kick, snare, clap, hat, openHat;
    std::string_view bass;  // 'r' root, 'f' fifth, 'o' octave
    std::string_view arp;   // '1' root, '3' third, '5' fifth, '8' octave
    Instrument arpInstrument = Instrument::Pluck;
    float padVolume = 0.22f, arpVolume = 0.3f, bassVolume = 0.55f, drumVolume = 0.8f;
};

// Semitones above the chord's root. The root letters 'r' and '1' fall to the default, as does an
// unknown letter, so a typing slip sounds as the root instead of falling silent. Callers skip '.'
// before asking.
float Interval(char c, const Chord& chord) {
    switch (c) {
        case '3':
            return chord.isMinor ? 3.0f : 4.0f;
        case '5':
        case 'f':
            return 7.0f;
        case '8':
        case 'o':
            return 12.0f;
        default:
            return 0.0f;
    }
}

// Lays the same one-bar groove over the whole loop, changing only the chord from bar to bar. The
// chord list must not be empty, since its size is used as a divisor.
void AddGroove(Sequencer& seq, std::span<const Chord> chords, const Groove& g) {
    // Whole bars only: steps left over after the last full bar get no accompaniment.
    const int bars = seq.Steps() / kStepsPerBar;
    // These references are held while further tracks are added, so the sequencer has to keep
    // existing tracks in place. The drums scale from one volume: at 0.8 the snare gets 0.48 and
    // the hat 0.28.
    Track& kick = seq.AddTrack(Instrument::Kick, g.drumVolume);
    Track& snare = seq.AddTrack(Instrument::Snare, g.drumVolume * 0.6f, 0.1f);
    Track& clap = seq.AddTrack(Instrument::Clap, g.drumVolume * 0.5f, -0.1f);
    Track& hat = seq.AddTrack(Instrument::Hat, g.drumVolume * 0.35f, 0.3f);
    Track& openHat = seq.AddTrack(Instrument::OpenHat, g.drumVolume * 0.25f, -0.3f);
    Track& bass = seq.AddTrack(Instrument::Bass, g.bassVolume);
    Track& pad = seq.AddTrack(Instrument::Pad, g.padVolume, 0.0f, true);
    Track& arp = seq.AddTrack(g.arpInstrument, g.arpVolume, 0.25f, true);
    for (int bar = 0; bar < bars; ++bar) {
        const int at = bar * kStepsPerBar;
        // Chords wrap round when the loop has more bars than the list: with four chords, bar 4
        // takes the first again.
        const Chord& chord = chords[static_cast<size_t>(bar) % chords.size()];
        kick.Pattern(g.kick, 36.0f, at);
        snare.Pattern(g.snare, 60.0f, at);
        clap.Pattern(g.clap, 60.0f, at);
        hat.Pattern(g.hat, 60.0f, at);
        openHat.Pattern(g.openHat, 60.0f, at);
        // Bass notes sit two octaves below the chord root: for root 60, 'r' gives 36, 'f' 43 and
        // 'o' 48. The loop follows the string's length, so a longer pattern would spill into the
        // next bar.
        for (size_t i = 0; i < g.bass.size(); ++i)
            if (g.bass[i] != '.')
                bass.Note(at + static_cast<int>(i), chord.root - 24.0f + Interval(g.bass[i], chord), 1.6f,
                          0.9f);
        // The pad is held for 15.5 of the 16 steps, ending just before the next chord enters.
        pad.Chord(at, {chord.root, chord.root + Interval('3', chord), chord.root + 7.0f}, kStepsPerBar - 0.5f,
                  0.8f);
        // Arpeggio notes last 1.5 steps, so neighbours on adjacent steps overlap by half a step.
        // They lie an octave above the pad's root.
        for (size_t i = 0; i < g.arp.size(); ++i)
            if (g.arp[i] != '.')
                arp.Note(at + static_cast<int>(i), chord.root + 12.0f + Interval(g.arp[i], chord), 1.5f,
                         0.8f);
    }
}

// Melody notes carry steps counted from the start of the loop, not of a bar, and are appended as
// given, with no check against the loop's length.
void AddMelody(Sequencer& seq, std::span<const StepNote> notes, Instrument instrument, float volume) {
    Track& lead = seq.AddTrack(instrument, volume, -0.15f, true);
    for (const StepNote& n : notes) lead.notes.push_back(n);
}

}  // namespace

static Sequencer MenuMusicScore() {
    Sequencer seq(120.0f, 4, 4, 4);
    seq.SetEcho(3, 0.3f, 0.25f);
    constexpr Chord chords[] = {{60, false}, {55, false}, {57, true}, {53, false}};
    AddGroove(seq, chords,
              {.kick = "X.......X.......",
               .snare = "",
               .clap = "....x.......x...",
               .hat = "..x...x...x...x.",
               .openHat = "",
               .bass = "r.r.o.r.r.r.o.f.",
               .arp = "1.3.5.8.5.3.1.3."});
    // Bar n covers steps 16n to 16n + 15 and leans on that bar's chord: the last bar's 77, 81 and
    // 84 are root, third and fifth of the chord on 53, two octaves up. The final note ends at step
    // 64, the end of the fourth bar.
    constexpr StepNote melody[] = {{0, 2, 76},  {2, 2, 79},  {4, 4, 84},  {10, 2, 79}, {12, 4, 76},
                                   {16, 2, 74}, {18, 2, 79}, {20, 4, 83}, {26, 2, 81}, {28, 4, 79},
                                   {32, 2, 76}, {34, 2, 81}, {36, 4, 84}, {42, 2, 83}, {44, 4, 81},
                                   {48, 2, 77}, {50, 2, 81}, {52, 3, 84}, {56, 2, 81}, {58, 2, 79},
                                   {60, 2, 77}, {62, 2, 76}};
    AddMelody(seq, melody, Instrument::Lead, 0.4f);
    return seq;
}

// The clip and the frame count below are taken from the same score function, so an edit to the
// score reaches both.
AudioClip MenuMusic() { return MenuMusicScore().Render("menuMusic", 1001); }
int MenuMusicFrames() { return MenuMusicScore().LoopFrames(); }

static Sequencer MatchMusicScore() {
    Sequencer seq(128.0f, 4, 4, 8);
    seq.SetEcho(3, 0.25f, 0.2f);
    constexpr Chord chords[] = {{57, true}, {53, false}, {60, false}, {55, false}};
    AddGroove(seq, chords,
              {.kick = "X...X...X...X...",
               .snare = "",
               .clap = "....X.......X...",
               .hat = "o.x.o.x.o.x.o.xo",
               .openHat = "..............x.",
               .bass = "r.o.r.o.r.o.r.o.",
               .arp = "1358358135813583",
               .arpVolume = 0.22f});
    // The tune enters at step 64, leaving the first four bars to the groove alone. Bar 4 is back
    // on the first chord, so the opening 76 is the fifth of 57, an octave up (57 + 7 + 12).
    constexpr StepNote melody[] = {
        {64, 3, 76},  {67, 1, 76},  {68, 2, 79},  {70, 2, 81},  {72, 2, 79},  {74, 2, 76},  {76, 4, 72},
        {80, 3, 77},  {83, 1, 77},  {84, 2, 81},  {86, 2, 84},  {88, 4, 81},  {92, 4, 77},  {96, 3, 79},
        {99, 1, 79},  {100, 2, 84}, {102, 2, 83}, {104, 4, 79}, {108, 4, 76}, {112, 2, 74}, {114, 2, 79},
        {116, 2, 83}, {118, 2, 86}, {120, 4, 83}, {124, 2, 79}, {126, 2, 74}};
    AddMelody(seq, melody, Instrument::Lead, 0.38f);
    return seq;
}

AudioClip MatchMusic() { return MatchMusicScore().Render("matchMusic", 1002); }
int MatchMusicFrames() { return MatchMusicScore().LoopFrames(); }

static Sequencer CinematicMusicScore() {
    Sequencer seq(96.0f, 4, 4, 4);
    seq.SetEcho(6, 0.35f, 0.3f);
    constexpr Chord chords[] = {{53, false}, {60, false}, {50, true}, {58, false}};
    // The drum volume of 0.55 lowers the whole kit together, the snare to 0.33, while the pad is
    // raised above its default.
    AddGroove(seq, chords,
              {.kick = "X.....x.X.......",
               .snare = "........o.......",
               .clap = "",
               .hat = "o.o.o.o.o.o.o.o.",
               .openHat = "",
               .bass = "r.......f...r...",
               .arp = "1.5.8.5.3.5.8.5.",
               .arpInstrument = Instrument::Bell,
               .padVolume = 0.35f,
               .arpVolume = 0.18f,
               .drumVolume = 0.55f});
    // Long notes follow the chords: 72 at step 0 is the fifth of 53 an octave up, and 82 at step
    // 48 is the root 58 two octaves up.
    constexpr StepNote melody[] = {{0, 6, 72},  {6, 2, 74},  {8, 8, 76},  {16, 6, 79}, {22, 2, 76},
                                   {24, 8, 72}, {32, 6, 74}, {38, 2, 77}, {40, 8, 81}, {48, 4, 82},
                                   {52, 4, 81}, {56, 4, 77}, {60, 4, 74}};
    AddMelody(seq, melody, Instrument::Lead, 0.3f);
    return seq;
}

AudioClip CinematicMusic() { return CinematicMusicScore().Render("cinematicMusic", 1003); }
int CinematicMusicFrames() { return CinematicMusicScore().LoopFrames(); }

static Sequencer TrainingMusicScore() {
    Sequencer seq(116.0f, 4, 4, 4);
    seq.SetEcho(3, 0.25f, 0.2f);
    // The last chord is major on purpose of the tune: its third, 50 + 4 + 24 = 78, is the note at
    // step 48. Marked minor, the pad would play 53 against it, a semitone off in pitch class.
    constexpr Chord chords[] = {{55, false}, {52, true}, {60, false}, {50, false}};
    // The empty arpeggio leaves the plucked sound to the melody, which uses that instrument here.
    AddGroove(seq, chords,
              {.kick = "X.....x...X..x..",
               .snare = "....X.......X...",
               .clap = "",
               .hat = "xoxoxoxoxoxoxoxo",
               .openHat = "",
               .bass = "r..r..o...r.f.o.",
               .arp = "",
               .padVolume = 0.18f});
    constexpr StepNote melody[] = {{0, 1, 79},  {2, 1, 79},  {3, 1, 76},  {4, 2, 74},  {8, 1, 71},
                                   {10, 2, 74}, {16, 1, 76}, {18, 1, 76}, {19, 1, 74}, {20, 2, 71},
                                   {24, 1, 67}, {26, 2, 71}, {32, 1, 72}, {34, 1, 72}, {35, 1, 74},
                                   {36, 2, 76}, {40, 1, 79}, {42, 2, 76}, {48, 1, 78}, {50, 1, 78},
                                   {51, 1, 79}, {52, 2, 81}, {56, 2, 78}, {60, 4, 74}};
    AddMelody(seq, melody, Instrument::Pluck, 0.5f);
    return seq;
}

AudioClip TrainingMusic() { return TrainingMusicScore().Render("trainingMusic", 1004); }
int TrainingMusicFrames() { return TrainingMusicScore().LoopFrames(); }

}  // namespace game::recipes
