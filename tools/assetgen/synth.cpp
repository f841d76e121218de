#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>

#include "sound_measure.h"

namespace assetgen::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Pitch, envelope and filter settings move at this rate; audio in between is
// interpolated, which keeps long pieces cheap to render.
constexpr int kBlock = 16;

// Smooths the jump of a naive saw or square so high notes do not alias.
double polyBlep(double t, double dt) {
    // Just after the jump the correction runs from -1 at t = 0 to 0 at t = dt. Just before it, it
    // climbs from 0 to 1, so both sides of a saw's jump meet at zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Phase counts cycles in [0, 1) and carries over between blocks, so pitch can change without a
// click.
struct Osc {
    double phase = 0;
    // Noise is silent until the first draw replaces this zero.
    float held = 0;
    double sample(Wave w, double dt, double duty, Rng& rng) {
        double v = 0;
        switch (w) {
            case Wave::Sine:
                v = std::sin(2 * kPi * phase);
                break;
            case Wave::Saw:
                v = 2 * phase - 1 - polyBlep(phase, dt);
                break;
            case Wave::Square: {
                // Position measured from the falling edge, so the same correction serves both
                // edges: at duty 0.25 and phase 0.25, t2 wraps to 0.
                double t2 = phase + 1 - duty;
                t2 -= std::floor(t2);
                v = (phase < duty ? 1 : -1) + polyBlep(phase, dt) - polyBlep(t2, dt);
                // The pulse averages 2 * duty - 1. At duty 0.25 the levels become 1.5 and -0.5,
                // which average zero over a cycle.
                v -= 2 * duty - 1;  // no DC for narrow duties
                break;
            }
            case Wave::Triangle:
                v = 1 - 4 * std::fabs(phase - 0.5);
                break;
            case Wave::Noise:
                v = held;
                break;
        }
        phase += dt;
        if (phase >= 1) {
            phase -= std::floor(phase);
            // One new value per cycle, so a noise tone's frequency is the rate of its random
            // steps.
            if (w == Wave::Noise) held = rng.uniform();
        }
        if (w == Wave::Noise && dt >= 0.5) held = rng.uniform();
        return v;
    }
};

// Topology-preserving state-variable low-pass: stable at any cutoff.
struct Svf {
    double ic1 = 0, ic2 = 0, a1 = 1, a2 = 0, a3 = 0;
    // Changes only the coefficients. The state in ic1 and ic2 is kept, which lets a cutoff sweep
    // while sound passes through.
    void set(double hz, double q) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff stops
        // at 0.45 of it.
        hz = std::clamp(hz, 20.0, kRate * 0.45);
        double g = std::tan(kPi * hz / kRate), k = 1 / std::max(q, 0.1);
        a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    }
    double run(double v0) {
        double v3 = v0 - ic2, v1 = a1 * ic1 + a2 * v3, v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1, ic2 = 2 * v2 - ic2;
        return v2;
    }
};

// Runs `fx` over the buffer as if it had just looped: the last `memory`
// seconds play first to warm the state up, so the tails that leave the end
// arrive at the start.
template <class Fx>
void asLoop(Buffer& b, double memory, Fx fx) {
    // A buffer shorter than `memory` is played once in full as the warm-up. A 1 s loop with 0.3 s
    // of memory renders 1.3 s and keeps the last 1 s.
    size_t n = b.size(), warm = std::min(n, static_cast<size_t>(frames(memory)));
    Buffer run(warm + n);
    std::copy(b.end() - static_cast<long>(warm), b.end(), run.begin());
    std::copy(b.begin(), b.end(), run.begin() + static_cast<long>(warm));
    // `fx` must keep the length of `run`, because everything after the warm-up is copied back over
    // `b`.
    fx(run);
    std::copy(run.begin() + static_cast<long>(warm), run.end(), b.begin());
}

}  // namespace

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
int frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

double Adsr::at(double t, double hold) const {
    auto held = [this](double u) {
        if (u < attack) return u / attack;
        // The decay closes in on the sustain level exponentially, with about 1% of the distance
        // left after `decay` seconds.
        return sustain + (1 - sustain) * std::exp(-(u - attack) * 4.6 / std::max(decay, 1e-4));
    };
    if (t < 0) return 0;
    if (t < hold) return held(t);
    double x = (t - hold) / std::max(release, 1e-4);
    if (x >= 1) return 0;
    // The release starts from the level actually reached, so a note let go during its attack does
    // not jump: attack 0.02 and hold 0.01 release from 0.5. Halfway through, a quarter of that
    // level is left.
    return held(hold) * (1 - x) * (1 - x);
}

Tone note(Wave wave, int midi, double hold, double gain) {
    Tone t;
    t.wave = wave, t.freq = midiHz(midi), t.hold = hold, t.gain = gain;
    return t;
}

// Sums into what is already there, so tones may overlap and be added in any order. `start` must
// not be negative, since it becomes an index.
void addTone(Buffer& out, double start, const Tone& t) {
    int first = frames(start), count = frames(t.length());
    if (count <= 0) return;
    if (out.size() < static_cast<size_t>(first + count)) out.resize(static_cast<size_t>(first + count), 0.0f);
    // Each call seeds its own generator, so adding a noise tone does not shift the random sequence
    // of another.
    Rng rng(t.seed);
    Osc a, b;
    b.phase = 0.37;  // unison partner starts apart so the pair does not cancel
    Svf filter;
    // Without a sweep time, the pitch glides over the whole tone, release included.
    double sweep = t.sweepTime > 0 ? t.sweepTime : t.length();
    double detune = std::pow(2.0, t.detuneCents / 1200.0);
    double unison = t.detuneCents != 0 ? 0.6 : 1.0;
    double env0 = 0, env1 = 0, dt = 0;
    for (int i = 0; i < count; ++i) {
        if (i % kBlock == 0) {
            double sec = i / kRate, secNext = (i + kBlock) / kRate;
            double f = t.freq;
            // The glide is even in pitch, not in hertz: 200 to 800 Hz passes 400 Hz halfway. The
            // cap holds the end pitch once the sweep is over.
            if (t.freqEnd > 0) f *= std::pow(t.freqEnd / t.freq, std::min(sec / sweep, 1.0));
            if (t.vibratoSemis != 0 && sec > t.vibratoDelay) {
                // Vibrato swells in over 0.08 s after its delay, so the pitch does not jump when
                // it starts.
                double ramp = std::min((sec - t.vibratoDelay) / 0.08, 1.0);
                f *= std::pow(2.0, ramp * t.vibratoSemis / 12 * std::sin(2 * kPi * t.vibratoHz * sec));
            }
            dt = f / kRate;
            // The end value of this block is the start value of the next, so the interpolated gain
            // has no steps.
            env0 = t.env.at(sec, t.hold), env1 = t.env.at(secNext, t.hold);
            if (t.tremoloDepth != 0) {
                // Tremolo only ever lowers the gain, starting from full: a depth of 0.6 swings
                // between 1 and 0.4.
                env0 *= 1 - t.tremoloDepth * 0.5 * (1 - std::cos(2 * kPi * t.tremoloHz * sec));
                env1 *= 1 - t.tremoloDepth * 0.5 * (1 - std::cos(2 * kPi * t.tremoloHz * secNext));
            }
            if (t.cutoff > 0) {
                double c = t.cutoff;
                if (t.cutoffEnd > 0) c *= std::pow(t.cutoffEnd / t.cutoff, std::min(sec / t.length(), 1.0));
                filter.set(c, t.resonance);
            }
        }
        double v = a.sample(t.wave, dt, t.duty, rng);
        if (t.detuneCents != 0) v = unison * (v + b.sample(t.wave, dt * detune, t.duty, rng));
        if (t.cutoff > 0) v = filter.run(v);
        double e = env0 + (env1 - env0) * (i % kBlock) / kBlock;
        out[static_cast<size_t>(first + i)] += static_cast<float>(v * e * t.gain);
    }
}

// With `wrap` the length of `dst` is fixed and samples past its end continue at its start: 20
// samples placed at 90 of 100 put the last ten at 0 to 9. Without it `dst` grows to fit.
void mixInto(Buffer& dst, const Buffer& src, double start, double gain, bool wrap) {
    size_t at = static_cast<size_t>(std::max(frames(start), 0));
    if (!wrap && dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    // The modulo below would divide by zero on an empty buffer.
    if (dst.empty()) return;
    size_t j = at % dst.size();
    float g = static_cast<float>(gain);
    for (float s : src) {
        dst[j] += s * g;
        if (++j == dst.size()) j = 0;
    }
}

void lowPass(Buffer& b, double hz, bool circular) {
    float k = static_cast<float>(1 - std::exp(-2 * kPi * hz / kRate));
    auto run = [k](Buffer& x) {
        float y = 0;
        for (float& s : x) s = y += k * (s - y);
    };
    if (circular)
        asLoop(b, 5 / hz, run);
    else
        run(b);
}

void highPass(Buffer& b, double hz, bool circular) {
    float k = static_cast<float>(1 - std::exp(-2 * kPi * hz / kRate));
    auto run = [k](Buffer& x) {
        float low = 0;
        // `low` has to take in the original sample before that sample is overwritten; what remains
        // is the input minus its low-passed part.
        for (float& s : x) low += k * (s - low), s -= low;
    };
    if (circular)
        asLoop(b, 5 / hz, run);
    else
        run(b);
}

// The first repeat is heard at `mix`, and each later one is `feedback` times the one before.
void echo(Buffer& b, double delay, double feedback, double mix, bool circular) {
    size_t d = static_cast<size_t>(std::max(frames(delay), 1));
    auto run = [d, feedback, mix](Buffer& x) {
        Buffer line(d, 0.0f);
        size_t at = 0;
        for (float& s : x) {
            float wet = line[at];
            // The line stores the dry sample plus the fed-back repeat, before `mix` is applied, so
            // the mix level does not affect how fast the repeats die.
            line[at] = static_cast<float>(s + wet * feedback);
            s += static_cast<float>(wet * mix);
            if (++at == d) at = 0;
        }
    };
    // Counts the repeats until they fall to 0.002. Feedback 0.3 gives 6, so the buffer grows by 7
    // delays. The clamp keeps the logarithm finite and away from zero.
    double repeats = std::ceil(std::log(0.002) / std::log(std::clamp(feedback, 0.01, 0.95)));
    if (circular) return asLoop(b, delay * (repeats + 1), run);
    b.resize(b.size() + d * static_cast<size_t>(repeats + 1), 0.0f);
    run(b);
}

// Four feedback delays run side by side and are summed, then four all-pass delays in series blur
// their repeats into a smooth tail.
void reverb(Buffer& b, double decay, double mix, bool circular) {
    auto run = [decay, mix](Buffer& x) {
        // Delays tuned at 22.05 kHz, kept in time at any rate.
        static constexpr int kComb22[] = {557, 593, 641, 677}, kAll22[] = {277, 219, 169, 113};
        int kComb[4], kAll[4];
        std::vector<Buffer> combs, alls;
        float g[4], damp = 0.35f, lp[4] = {0, 0, 0, 0};
        int ci[4] = {0, 0, 0, 0}, ai[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            kComb[i] = static_cast<int>(std::lround(kComb22[i] * kRate / 22050));
            kAll[i] = static_cast<int>(std::lround(kAll22[i] * kRate / 22050));
            combs.emplace_back(static_cast<size_t>(kComb[i]), 0.0f);
            alls.emplace_back(static_cast<size_t>(kAll[i]), 0.0f);
            // Sets each comb's loss per pass so that all fall by 60 dB in `decay` seconds,
            // whatever their length. A 25.3 ms delay with a decay of 0.5 s gets about 0.7.
            g[i] = static_cast<float>(std::pow(10.0, -3.0 * kComb[i] / (decay * kRate)));
        }
        // Taken once the vectors are full, since adding an element could move the earlier ones.
        float* comb[4] = {combs[0].data(), combs[1].data(), combs[2].data(), combs[3].data()};
        float* all[4] = {alls[0].data(), alls[1].data(), alls[2].data(), alls[3].data()};
        float m = static_cast<float>(mix);
        for (float& s : x) {
            float in = s * 0.25f, wet = 0;
            for (int i = 0; i < 4; ++i) {
                float& cell = comb[i][ci[i]];
                float y = cell;
                // A low-pass inside the feedback path makes high frequencies die away sooner than
                // low ones.
                lp[i] = y + damp * (lp[i] - y);
                cell = in + g[i] * lp[i];
                wet += y;
                if (++ci[i] == kComb[i]) ci[i] = 0;
            }
            for (int i = 0; i < 4; ++i) {
                float& cell = all[i][ai[i]];
                float y = cell;
                // The cell is written first because the output below uses its new value.
                cell = wet + 0.5f * y;
                wet = y - 0.5f * cell;
                if (++ai[i] == kAll[i]) ai[i] = 0;
            }
            s += wet * m;
        }
    };
    if (circular) return asLoop(b, decay * 1.5, run);
    b.resize(b.size() + static_cast<size_t>(frames(decay)), 0.0f);
    run(b);
}

// The very first and last samples become exactly zero. Fades longer than the buffer are cut to its
// length, and a fade of no frames changes nothing.
void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    size_t in = std::min(b.size(), static_cast<size_t>(frames(inSeconds)));
    size_t out = std::min(b.size(), static_cast<size_t>(frames(outSeconds)));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void softLimit(Buffer& b, double knee) {
    float k = static_cast<float>(knee), room = 1 - k;
    for (float& s : b) {
        float m = std::fabs(s);
        // Leaves the knee with a slope of 1 and bends towards full scale: with knee 0.8, a sample
        // of 1.2 becomes about 0.99.
        if (m > k) s = std::copysign(k + room * std::tanh((m - k) / room), s);
    }
}

void saturate(Buffer& b, double drive) {
    float top = 0;
    for (float v : b) top = std::max(top, std::fabs(v));
    if (top <= 0) return;
    // Driving relative to the peak makes the effect independent of level, and `back` restores that
    // peak. At drive 2.5 a sample at half the peak rises to about 0.86 of it. `drive` must not be
    // zero.
    float d = static_cast<float>(drive) / top, back = top / std::tanh(static_cast<float>(drive));
    for (float& v : b) v = std::tanh(v * d) * back;
}

void addHarmonics(Buffer& b, double hz, double amount) {
    Buffer low = b;
    lowPass(low, hz);
    lowPass(low, hz);
    float top = measure::peak(low);
    if (top <= 0) return;
    // tanh makes the odd harmonics, its square the even ones (the octave
    // first); the square's offset goes with the band below `hz`.
    float d = 3.0f / top;
    for (float& v : low) {
        float y = std::tanh(v * d);
        v = (y + 0.6f * y * y) * top;
    }
    for (int i = 0; i < 3; ++i) highPass(low, hz);
    float a = static_cast<float>(amount);
    for (size_t i = 0; i < b.size(); ++i) b[i] += a * low[i];
}

void normalize(Buffer& b, double peak) {
    float top = 0;
    for (float s : b) top = std::max(top, std::fabs(s));
    if (top <= 0) return;
    float g = static_cast<float>(peak) / top;
    for (float& s : b) s *= g;
}

// Keeps samples under `ceiling` by turning the gain down ahead of each peak, which avoids clipping
// the waveform.
void limit(Buffer& b, double ceiling, double release, bool circular) {
    if (circular && !b.empty()) {
        // Runs over the loop with its end before it and its start after it.
        size_t n = b.size(), before = std::min(n, static_cast<size_t>(frames(release * 8))),
               after = std::min(n, static_cast<size_t>(frames(0.01)));
        Buffer run;
        run.reserve(before + n + after);
        run.insert(run.end(), b.end() - static_cast<long>(before), b.end());
        run.insert(run.end(), b.begin(), b.end());
        run.insert(run.end(), b.begin(), b.begin() + static_cast<long>(after));
        limit(run, ceiling, release, false);
        std::copy(run.begin() + static_cast<long>(before), run.begin() + static_cast<long>(before + n), b.begin());
        return;
    }
    size_t n = b.size(), ahead = static_cast<size_t>(std::max(frames(0.0015), 1));
    std::vector<float> need(n);
    float c = static_cast<float>(ceiling);
    for (size_t i = 0; i < n; ++i) need[i] = std::fabs(b[i]) > c ? c / std::fabs(b[i]) : 1.0f;
    // The least gain any sample up to `ahead` later needs (a sliding minimum)...
    std::vector<float> held(n);
    std::deque<size_t> window;
    // Walking backwards, the window keeps its needs in rising order with the least at the front.
    // Each index enters and leaves at most once, so the cost stays linear.
    for (size_t i = n; i-- > 0;) {
        while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
        window.push_back(i);
        while (window.front() > i + ahead) window.pop_front();
        held[i] = need[window.front()];
    }
    // ...let go slowly after the peak...
    float k = static_cast<float>(1 - std::exp(-1 / (release * kRate))), g = 1;
    // The gain drops at once but recovers exponentially, and never rises above what the look-ahead
    // allows.
    for (size_t i = 0; i < n; ++i) held[i] = g = std::min(held[i], g + (1 - g) * k);
    // ...and averaged over the look-ahead, so the gain ramps down in time
    // for each peak instead of stepping.
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += held[i];
        if (i > ahead) sum -= held[i - ahead - 1];
        // Each gain in the average already allows for this sample's peak, so their mean does too.
        // The first samples divide by the number summed so far.
        b[i] *= static_cast<float>(sum / static_cast<double>(std::min(i + 1, ahead + 1)));
    }
}

// Cuts only the end, relative to the buffer's own peak. An all-zero buffer keeps its length, as
// nothing is below a threshold of zero.
void trimSilence(Buffer& b, float threshold) {
    float top = 0;
    for (float s : b) top = std::max(top, std::fabs(s));
    size_t n = b.size();
    while (n > 0 && std::fabs(b[n - 1]) < threshold * top) --n;
    b.resize(n);
}

double loudness(const Buffer& b) { return measure::integratedLoudness(b, kRate); }

void levelTo(Buffer& b, double lufs, double ceiling, bool circular) {
    auto scale = [&b](double db) {
        float g = static_cast<float>(std::pow(10.0, db / 20));
        for (float& v : b) v *= g;
    };
    // Limiting lowers the loudness a little, so gain and limit take turns.
    for (int pass = 0; pass < 12; ++pass) {
        double now = loudness(b);
        // Silence has no usable loudness to scale from, so it is left as it is.
        if (now <= measure::kSilence) return;
        scale(lufs - now);
        if (measure::peak(b) <= ceiling) return;
        // A loop's limiter lets go slowly enough not to pump under the beat;
        // an effect's quickly, so its body keeps up with its attack.
        limit(b, ceiling * 0.97, circular ? 0.05 : 0.02, circular);
    }
    float top = measure::peak(b);
    // If the passes run out, the ceiling wins over the loudness target.
    if (top > ceiling) scale(20 * std::log10(ceiling / top));
}

const Level* roleLevel(const std::string& role) {
    // Battle music plays at half volume, so its -18 sits about 5 LU under the
    // battle's effects; on the menus (0.8) the taps sit a little under it.
    // The peak ceilings set how hard each role's limiter works; they moved
    // up with the set's last 3 dB (k3dB), so every sound kept its shape. The
    // mixer's bus gain, not the ceilings, keeps the busiest mixes (a word,
    // its attack, the explosions, the music) under full scale; the asset
    // tests apply it. A power-up has more room. A blip too short to reach
    // its level under its ceiling stays a little quieter.
    constexpr double k3dB = 1.4125375446227544;
    static const std::map<std::string, Level> kLevels = {
        {"music", {-18, 0.25 * k3dB}},     {"jingle", {-17, 0.2 * k3dB}},       {"heroAttack", {-19, 0.17 * k3dB}},
        {"explosion", {-19, 0.17 * k3dB}}, {"enemyAttack", {-19, 0.17 * k3dB}}, {"hurt", {-19, 0.17 * k3dB}},
        {"verdict", {-19, 0.17 * k3dB}},   {"teleport", {-18, 0.2 * k3dB}},     {"powerup", {-18, 0.28 * k3dB}},
        {"coin", {-20, 0.15 * k3dB}},      {"alert", {-19, 0.15 * k3dB}},       {"charge", {-23, 0.12 * k3dB}},
        {"tap", {-23, 0.2 * k3dB}},        {"tile", {-23, 0.2 * k3dB}},         {"typing", {-28, 0.2 * k3dB}},
    };
    auto it = kLevels.find(role);
    return it == kLevels.end() ? nullptr : &it->second;
}

Buffer levelled(Buffer b, const SoundSpec& spec, double offset, double room) {
    const Level* level = roleLevel(spec.role);
    if (!level) {
        std::fprintf(stderr, "%s: no level for the role \"%s\"\n", spec.path.c_str(), spec.role.c_str());
        return {};
    }
    levelTo(b, level->lufs + offset, level->ceiling * room, spec.loop);
    return b;
}

Buffer finish(Buffer b, const SoundSpec& spec, double fadeIn, double fadeOut, double offset, double room) {
    trimSilence(b, 2e-3f);  // about -54 dB below the peak: reverb tails end here
    b = levelled(std::move(b), spec, offset, room);
    fadeEdges(b, fadeIn, fadeOut);
    return b;
}

}  // namespace assetgen::synth
