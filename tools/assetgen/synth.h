#pragma once
// A small synth for the game's effects and music: band-limited chip
// oscillators, envelopes, sweeps, a filter, echo and reverb, a limiter, and
// the loudness every sound is levelled to by its role.
// Everything is mono float at kSampleRate and deterministic (noise is seeded).
#include <cstdint>
#include <string>
#include <vector>

#include "registry.h"

namespace assetgen::synth {

using Buffer = std::vector<float>;
constexpr double kRate = kSampleRate;

double midiHz(double note);  // 69 = A4 = 440 Hz
int frames(double seconds);

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack and decay to a sustain level, held until the note's `hold` time,
// then released. Linear attack, exponential-looking decay and release.
struct Adsr {
    double attack = 0.004, decay = 0.08, sustain = 0.7, release = 0.06;
    double at(double t, double hold) const;
};

struct Tone {
    Wave wave = Wave::Square;
    double freq = 440;     // start pitch, Hz (noise: sample-and-hold rate; above ~11 kHz it is white)
    double freqEnd = 0;    // 0: no sweep; otherwise an exponential glide to this pitch
    double sweepTime = 0;  // 0: the sweep takes the whole note
    double duty = 0.5;     // square only
    double gain = 0.5;
    double hold = 0.1;  // seconds from start to release
    Adsr env;
    double vibratoHz = 0, vibratoSemis = 0, vibratoDelay = 0;
    double tremoloHz = 0, tremoloDepth = 0;
    double detuneCents = 0;                             // adds a second, detuned oscillator (unison)
    double cutoff = 0, cutoffEnd = 0, resonance = 0.7;  // 0: no low-pass; the cutoff may sweep
    uint32_t seed = 1;
    double length() const { return hold + env.release; }
};

// Adds the tone into `out` starting at `start` seconds, growing `out` as needed.
void addTone(Buffer& out, double start, const Tone& tone);
Tone note(Wave wave, int midi, double hold, double gain);

// Mixes `src` into `dst` at `start` seconds; with `wrap` the part past the end
// of `dst` folds back to its beginning (for loops).
void mixInto(Buffer& dst, const Buffer& src, double start, double gain = 1, bool wrap = false);

// Filters and effects on a whole buffer. `circular` treats the buffer as a loop:
// the state at the start is the state the end leaves, so tails wrap around.
void lowPass(Buffer& b, double hz, bool circular = false);
void highPass(Buffer& b, double hz, bool circular = false);
// Feedback delay; without `circular` the buffer grows by the echo tail.
void echo(Buffer& b, double delay, double feedback, double mix, bool circular = false);
// Small room reverb (parallel combs into allpasses).
void reverb(Buffer& b, double decay, double mix, bool circular = false);

void fadeEdges(Buffer& b, double inSeconds, double outSeconds);
// A smooth knee above `knee`; output never exceeds 1.
void softLimit(Buffer& b, double knee = 0.6);
// Rounds the waveform off with tanh: `drive` 1 is gentle, 4 is a fuzz. Gives
// a low thump the harmonics a small speaker can play. Keeps the peak.
void saturate(Buffer& b, double drive);
// Overtones for what sits below `hz`, added above it: the ear hears a low
// note in its harmonics, so a phone speaker that cannot play the note still
// carries it. The part below `hz` is driven through a curve that makes odd
// and even harmonics, its own band taken out again, and `amount` of the rest
// mixed in.
void addHarmonics(Buffer& b, double hz, double amount);
// Scales so the largest magnitude is `peak` (0.89 is about -1 dBFS).
void normalize(Buffer& b, double peak);
// A look-ahead limiter: the gain dips ahead of each peak above `ceiling` and
// recovers over `release` seconds, so the peaks come down without the
// distortion a clipper adds. `circular`: the buffer is a loop, and the gain
// at its start follows on from its end.
void limit(Buffer& b, double ceiling, double release = 0.05, bool circular = false);
// Drops the tail that stays below `threshold` times the peak.
void trimSilence(Buffer& b, float threshold = 1e-4f);

// Integrated loudness (LUFS, EBU R128) of a mono buffer at kRate.
double loudness(const Buffer& b);
// Sets the integrated loudness to `lufs`, holding the peaks under `ceiling`
// with the limiter where the gain alone would take them over.
void levelTo(Buffer& b, double lufs, double ceiling, bool circular = false);

// How loud a role plays, and the peak it may reach so that the sounds the
// game can play together stay under full scale when the mixer sums them.
struct Level {
    double lufs;
    double ceiling;
};
// nullptr for a role the table does not know.
const Level* roleLevel(const std::string& role);

// The finishing pass every effect gets: no clicks at either end, and the
// loudness of its role (`offset` LU away from it), its peaks under the role's
// ceiling times `room` (more for a sound that never plays in the mixes the
// ceiling is set by). Empty, with a message, when the role is unknown, so
// the build fails rather than guess a level.
Buffer finish(Buffer b, const SoundSpec& spec, double fadeIn = 0.003, double fadeOut = 0.01, double offset = 0,
              double room = 1);
// The same level for a buffer that must keep its length and ends: a loop,
// limited as one.
Buffer levelled(Buffer b, const SoundSpec& spec, double offset = 0, double room = 1);

struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    uint32_t next() {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        return s;
    }
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 8388608.0f) - 1.0f; }  // -1..1
};

}  // namespace assetgen::synth
