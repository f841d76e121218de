// The sound effects: short chip-style blips, zaps and phrases, each cut to the
// gap the game leaves for it (the tutorial tick repeats every 50 ms, a coin
// lands every 100 ms, the alert and the charge hum are played as loops).
// Each ends at the loudness of its role in the manifest (finish), with its
// peaks held down so that what the battle plays together stays under full
// scale. A phone speaker plays little below 400 Hz: the sounds whose pitch
// sits lower carry it in overtones above, so each role is as level there.
#include <cmath>
#include <initializer_list>

#include "synth.h"

namespace assetgen {
namespace {

using namespace synth;

constexpr double kTwoPi = 6.28318530717958647692;

Tone tone(Wave w, double freq, double hold, double gain, Adsr env = {}) {
    Tone t;
    t.wave = w, t.freq = freq, t.hold = hold, t.gain = gain, t.env = env;
    return t;
}
Tone sweep(Wave w, double from, double to, double hold, double gain, Adsr env = {}) {
    Tone t = tone(w, from, hold, gain, env);
    t.freqEnd = to;
    return t;
}
Tone noise(double rate, double hold, double gain, Adsr env = {}, uint32_t seed = 1) {
    Tone t = tone(Wave::Noise, rate, hold, gain, env);
    t.seed = seed;
    return t;
}
Tone filtered(Tone t, double cutoff, double cutoffEnd = 0, double q = 0.7) {
    t.cutoff = cutoff, t.cutoffEnd = cutoffEnd, t.resonance = q;
    return t;
}
Tone duty(Tone t, double d) {
    t.duty = d;
    return t;
}

// One tone per note, `step` seconds apart.
void run(Buffer& b, double start, double step, std::initializer_list<int> midis, Tone proto) {
    double at = start;
    for (int m : midis) {
        proto.freq = midiHz(m);
        addTone(b, at, proto);
        at += step;
    }
}

// A little low thump under impacts.
void thump(Buffer& b, double at, double from, double to, double hold, double gain) {
    addTone(b, at, sweep(Wave::Sine, from, to, hold, gain, {0.002, 0.1, 0.6, hold * 1.5}));
}

// A thump with a body: the sine sweep a big speaker feels, driven into the
// harmonics a phone speaker can play.
void punch(Buffer& b, double at, double from, double to, double hold, double gain, double drive = 2.5) {
    Buffer t;
    thump(t, 0, from, to, hold, gain);
    saturate(t, drive);
    mixInto(b, t, at);
}

// Takes out the sub-bass that a phone cannot play and that only eats headroom.
void cutLows(Buffer& b, double hz) {
    highPass(b, hz);
    highPass(b, hz);
}

Buffer padTo(Buffer b, double seconds) {
    b.resize(static_cast<size_t>(frames(seconds)), 0.0f);
    return b;
}

// ---- interface ----

Buffer buttonTap(const SoundSpec& spec) {
    Buffer b;
    addTone(b, 0, duty(sweep(Wave::Square, 1400, 900, 0.02, 0.4, {0.001, 0.02, 0.3, 0.03}), 0.25));
    addTone(b, 0, filtered(noise(22050, 0.004, 0.3, {0.0005, 0.003, 0.3, 0.004}, 3), 5000));
    return finish(b, spec);
}

Buffer tutorialText(const SoundSpec& spec) {
    // Typing plays this every 50 ms: a soft tick that is over in half that.
    Buffer b;
    addTone(b, 0, tone(Wave::Triangle, 1760, 0.003, 0.5, {0.001, 0.01, 0.4, 0.016}));
    addTone(b, 0, filtered(noise(22050, 0.002, 0.15, {0.0005, 0.002, 0.3, 0.003}, 5), 3000));
    return finish(b, spec, 0.001, 0.004);
}

Buffer selectLetter(const SoundSpec& spec) {
    Buffer b;
    addTone(b, 0, sweep(Wave::Triangle, 880, 620, 0.02, 0.6, {0.001, 0.03, 0.4, 0.06}));
    addTone(b, 0, tone(Wave::Sine, 1760, 0.01, 0.25, {0.001, 0.01, 0.3, 0.03}));
    addTone(b, 0, filtered(noise(22050, 0.004, 0.3, {0.0005, 0.004, 0.2, 0.006}, 7), 2500));
    return finish(b, spec);
}

Buffer cancelInput(const SoundSpec& spec) {
    Buffer b;
    Tone blip = filtered(tone(Wave::Square, 0, 0.035, 0.4, {0.002, 0.03, 0.6, 0.03}), 3000);
    run(b, 0, 0.05, {79, 72}, blip);
    return finish(b, spec);
}

Buffer slideInput(const SoundSpec& spec) {
    Buffer b;
    addTone(b, 0, filtered(noise(22050, 0.16, 0.7, {0.08, 0.1, 0.8, 0.1}, 11), 500, 3500, 1.8));
    addTone(b, 0.02, sweep(Wave::Triangle, 300, 620, 0.16, 0.15, {0.06, 0.1, 0.7, 0.08}));
    return finish(b, spec);
}

Buffer correct(const SoundSpec& spec) {
    Buffer b;
    Tone n = tone(Wave::Square, 0, 0.05, 0.35, {0.002, 0.05, 0.6, 0.05});
    run(b, 0, 0.06, {72, 76, 79}, n);
    n.hold = 0.16, n.env.release = 0.18;
    run(b, 0.18, 0, {84}, n);
    run(b, 0.18, 0, {79}, duty(n, 0.25));
    echo(b, 0.09, 0.3, 0.3);
    return finish(b, spec);
}

Buffer incorrect(const SoundSpec& spec) {
    // A low buzzer: its pitch is below what a phone speaker plays, so the
    // buzz lives in the overtones, which the phone carries.
    Buffer b;
    Tone buzz = filtered(duty(tone(Wave::Square, 311, 0.12, 0.45, {0.003, 0.05, 0.8, 0.04}), 0.4), 6000);
    buzz.detuneCents = 35;
    addTone(b, 0, buzz);
    buzz.freq = 247, buzz.freqEnd = 220, buzz.hold = 0.2, buzz.env.release = 0.08;
    addTone(b, 0.17, buzz);
    cutLows(b, 450);
    // A mistake is not louder than a success. The buzzer sounds only with the
    // enemy's blow, far from the busiest mixes, so its peaks may go higher.
    return finish(b, spec, 0.003, 0.01, -1, 1.6);
}

// ---- battle ----

Buffer enemyExplode(const SoundSpec& spec) {
    Buffer b;
    // Crackling noise whose colour falls as the blast spreads...
    Tone n = filtered(noise(9000, 0.06, 0.9, {0.001, 0.22, 0.2, 0.35}, 13), 5000, 700, 0.9);
    n.freqEnd = 1500;
    addTone(b, 0, n);
    // ...over a crunchy boom and the thump.
    addTone(b, 0, filtered(sweep(Wave::Square, 240, 80, 0.08, 0.35, {0.001, 0.08, 0.4, 0.16}), 2200, 500));
    punch(b, 0, 180, 55, 0.1, 0.5, 3);
    cutLows(b, 110);
    reverb(b, 0.4, 0.15);
    return finish(b, spec);
}

Buffer attack1(const SoundSpec& spec) {
    // The hero's kick: a short whip rising through the air, then a bright
    // chip "pow" snapping down, and a crack. (The enemy's blow falls and clangs.)
    Buffer b;
    addTone(b, 0, filtered(noise(22050, 0.06, 0.5, {0.045, 0.02, 0.8, 0.015}, 17), 1500, 7000, 1.2));
    addTone(b, 0.06, filtered(sweep(Wave::Square, 900, 140, 0.06, 0.45, {0.001, 0.06, 0.5, 0.07}), 4500, 1200));
    addTone(b, 0.06, filtered(noise(22050, 0.012, 0.6, {0.0005, 0.02, 0.2, 0.03}, 19), 8000));
    punch(b, 0.06, 210, 80, 0.04, 0.7);
    cutLows(b, 100);
    reverb(b, 0.25, 0.2);
    return finish(b, spec);
}

Buffer attack2(const SoundSpec& spec) {
    // The combo: two of the kick's whips and blows, the second the harder,
    // and the ring of a blade.
    Buffer b;
    auto blow = [&b](double at, double from, double gain, uint32_t seed) {
        addTone(b, at, filtered(noise(22050, 0.05, 0.45, {0.035, 0.015, 0.8, 0.015}, seed), 1500, 7000, 1.2));
        addTone(b, at + 0.05,
                filtered(sweep(Wave::Square, from, from / 6, 0.04, gain, {0.001, 0.05, 0.5, 0.05}), 4500, 1200));
        punch(b, at + 0.05, 200, 75, 0.035, gain * 1.5);
    };
    blow(0, 760, 0.3, 23);
    blow(0.14, 950, 0.42, 29);
    addTone(b, 0.19, filtered(noise(22050, 0.03, 0.5, {0.001, 0.04, 0.2, 0.08}, 31), 9000));
    addTone(b, 0.19, duty(tone(Wave::Square, 1250, 0.02, 0.14, {0.001, 0.05, 0.2, 0.16}), 0.25));
    addTone(b, 0.19, tone(Wave::Sine, 2637, 0.01, 0.08, {0.001, 0.1, 0.3, 0.2}));
    cutLows(b, 100);
    return finish(b, spec);
}

Buffer attack3(const SoundSpec& spec) {
    Buffer b;
    addTone(b, 0, duty(sweep(Wave::Square, 1700, 160, 0.12, 0.45, {0.002, 0.1, 0.5, 0.1}), 0.25));
    addTone(b, 0, sweep(Wave::Saw, 850, 110, 0.1, 0.3, {0.002, 0.1, 0.5, 0.1}));
    addTone(b, 0.01, filtered(noise(22050, 0.05, 0.6, {0.002, 0.06, 0.3, 0.12}, 37), 3000, 500));
    punch(b, 0.01, 180, 60, 0.05, 0.5);
    cutLows(b, 100);
    echo(b, 0.07, 0.3, 0.3);
    return finish(b, spec);
}

// The hum under a held charge. It is played twice in a row, so it loops by
// construction: every partial and wobble fits a whole number of cycles into
// the loop and starts at a zero crossing. Its upper partials carry it on a
// small speaker; the mixer ramps its first and last samples.
Buffer heroCharge(const SoundSpec& spec) {
    constexpr double kLoop = 1.2;  // 110 Hz: 132 cycles; 5 Hz wobble: 6
    int n = frames(kLoop);
    Buffer b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t = i / kRate;
        double wobble = std::sin(kTwoPi * 5 * t);
        double v = 0.2 * std::sin(kTwoPi * 110 * t + 0.6 * wobble) + 0.2 * std::sin(kTwoPi * 220 * t) +
                   0.2 * std::sin(kTwoPi * 330 * t + 0.4 * wobble) + 0.2 * std::sin(kTwoPi * 440 * t + 0.3 * wobble) +
                   0.18 * std::sin(kTwoPi * 550 * t + 0.5 * wobble) + 0.16 * std::sin(kTwoPi * 660 * t) +
                   0.12 * std::sin(kTwoPi * 880 * t + 0.8 * wobble) + 0.09 * std::sin(kTwoPi * 1100 * t) +
                   0.1 * (0.6 + 0.4 * std::sin(kTwoPi * 10 * t)) * std::sin(kTwoPi * 1320 * t + 1.5 * wobble) +
                   0.05 * std::sin(kTwoPi * 1760 * t + 1.2 * wobble);
        b[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    return levelled(b, spec);
}

Buffer introCharge(const SoundSpec& spec) {
    // Rises for the second before the hum starts and ends on its third partial.
    Buffer b;
    Tone rise = filtered(sweep(Wave::Saw, 82, 330, 0.85, 0.45, {0.5, 0.2, 1.0, 0.12}), 300, 4000, 1.4);
    rise.detuneCents = 12, rise.tremoloHz = 14, rise.tremoloDepth = 0.3;
    addTone(b, 0, rise);
    addTone(b, 0, sweep(Wave::Sine, 164, 660, 0.85, 0.3, {0.4, 0.2, 1.0, 0.12}));
    addHarmonics(b, 400, 2.5);
    return finish(b, spec, 0.01, 0.03);
}

Buffer enemyAlert(const SoundSpec& spec) {
    // Played four times in a row: a two-tone klaxon with a breath of silence so
    // the repeats stay apart and start cleanly.
    Buffer b;
    Tone k = filtered(tone(Wave::Square, 988, 0.17, 0.45, {0.005, 0.05, 0.85, 0.03}), 2600);
    k.detuneCents = 10;
    addTone(b, 0, k);
    k.freq = 740;
    addTone(b, 0.22, k);
    return padTo(finish(b, spec, 0.004, 0.01), 0.5);
}

Buffer teleportIn(const SoundSpec& spec) {
    // The beam climbs as the hero materialises, and lands with a chime.
    Buffer b;
    Tone beam = duty(sweep(Wave::Square, 250, 2200, 0.5, 0.35, {0.02, 0.2, 0.9, 0.08}), 0.25);
    beam.tremoloHz = 30, beam.tremoloDepth = 0.6;
    addTone(b, 0, beam);
    addTone(b, 0, sweep(Wave::Sine, 180, 1400, 0.5, 0.3, {0.02, 0.2, 0.9, 0.08}));
    addTone(b, 0.05, filtered(noise(22050, 0.4, 0.12, {0.2, 0.2, 0.8, 0.1}, 41), 1500, 6000));
    thump(b, 0.52, 200, 70, 0.06, 0.8);
    addTone(b, 0.52, tone(Wave::Sine, midiHz(88), 0.02, 0.25, {0.001, 0.1, 0.3, 0.3}));
    addTone(b, 0.52, tone(Wave::Sine, midiHz(95), 0.02, 0.12, {0.001, 0.1, 0.3, 0.25}));
    echo(b, 0.08, 0.25, 0.25);
    return finish(b, spec);
}

Buffer teleportOut(const SoundSpec& spec) {
    // The reverse: the beam drains downwards and thins out to nothing.
    Buffer b;
    Tone beam = duty(sweep(Wave::Square, 2200, 220, 0.55, 0.35, {0.01, 0.2, 0.9, 0.25}), 0.25);
    beam.tremoloHz = 26, beam.tremoloDepth = 0.6;
    addTone(b, 0, beam);
    addTone(b, 0, sweep(Wave::Sine, 1400, 150, 0.55, 0.3, {0.01, 0.2, 0.9, 0.25}));
    addTone(b, 0, filtered(noise(22050, 0.45, 0.15, {0.01, 0.2, 0.8, 0.25}, 43), 6000, 1200));
    echo(b, 0.08, 0.25, 0.25);
    return finish(b, spec);
}

// Struck metal: inharmonic partials ringing briefly.
void clank(Buffer& b, double at, double base, double gain, double ring) {
    double ratios[] = {1, 1.77, 2.79, 3.85, 5.27};
    for (int i = 0; i < 5; ++i)
        addTone(
            b, at,
            tone(Wave::Sine, base * ratios[i], 0.004, gain / (1 + i * 0.4), {0.001, 0.05, 0.4, ring * (1 - i * 0.12)}));
}

Buffer heroKnockback(const SoundSpec& spec) {
    // A heavy metal impact: the robot's body rings as it is thrown back.
    Buffer b;
    punch(b, 0, 220, 60, 0.12, 0.5, 3);
    addTone(b, 0, filtered(noise(22050, 0.08, 0.7, {0.001, 0.1, 0.3, 0.3}, 43), 4000, 500));
    addTone(b, 0.01, filtered(sweep(Wave::Square, 420, 110, 0.2, 0.35, {0.002, 0.1, 0.6, 0.15}), 2400));
    clank(b, 0, 260, 0.5, 0.45);
    cutLows(b, 110);
    addHarmonics(b, 400, 2.5);
    reverb(b, 0.5, 0.15);
    return finish(b, spec);
}

Buffer playerHit(const SoundSpec& spec) {
    Buffer b;
    addTone(b, 0, filtered(sweep(Wave::Square, 460, 120, 0.14, 0.45, {0.002, 0.08, 0.6, 0.1}), 2500));
    addTone(b, 0, filtered(noise(3000, 0.05, 0.45, {0.001, 0.06, 0.3, 0.1}, 47), 4000));
    clank(b, 0, 540, 0.2, 0.15);
    addHarmonics(b, 400, 2.5);
    return finish(b, spec);
}

Buffer enemyMelee(const SoundSpec& spec) {
    // The enemy's blow: a heavy swing falling through the air, and struck
    // metal that rings. (The hero's kick rises and snaps.)
    Buffer b;
    addTone(b, 0, filtered(noise(22050, 0.12, 0.6, {0.05, 0.05, 0.8, 0.04}, 51), 3500, 400, 1.6));
    clank(b, 0.13, 190, 0.45, 0.35);
    addTone(b, 0.13, filtered(noise(5000, 0.03, 0.5, {0.001, 0.06, 0.2, 0.1}, 53), 1600));
    punch(b, 0.13, 120, 55, 0.05, 0.6, 2);
    cutLows(b, 80);
    return finish(b, spec);
}

Buffer enemyProjectile(const SoundSpec& spec) {
    Buffer b;
    Tone shot = filtered(sweep(Wave::Saw, 700, 120, 0.22, 0.4, {0.003, 0.1, 0.7, 0.12}), 2500);
    shot.detuneCents = 20;
    addTone(b, 0, shot);
    addTone(b, 0, sweep(Wave::Square, 350, 60, 0.2, 0.25, {0.003, 0.1, 0.6, 0.1}));
    addTone(b, 0, filtered(noise(22050, 0.02, 0.4, {0.001, 0.02, 0.3, 0.04}, 59), 3000));
    return finish(b, spec);
}

Buffer minibossIntro(const SoundSpec& spec) {
    Buffer b;
    auto stab = [&b](double at, double hold, std::initializer_list<int> midis) {
        for (int m : midis) {
            Tone s = filtered(tone(Wave::Saw, midiHz(m), hold, 0.3, {0.005, 0.3, 0.7, 0.35}), 3500, 1200, 1.2);
            s.detuneCents = 14;
            addTone(b, at, s);
        }
        punch(b, at, 110, 40, 0.15, 0.7, 3);
    };
    stab(0, 0.22, {38, 50, 57, 62});
    stab(0.34, 0.85, {37, 49, 56, 61});
    addTone(b, 0, filtered(noise(22050, 1.0, 0.2, {0.2, 0.4, 0.7, 0.3}, 61), 500));
    cutLows(b, 60);
    addHarmonics(b, 400, 3.5);
    reverb(b, 1.0, 0.25);
    return finish(b, spec);
}

Buffer bossIntro(const SoundSpec& spec) {
    // A drone that climbs, then three stabs falling by a half step: the boss theme's key.
    Buffer b;
    Tone drone = filtered(sweep(Wave::Saw, midiHz(48), midiHz(60), 0.7, 0.35, {0.3, 0.2, 1.0, 0.15}), 400, 3000, 2.0);
    drone.detuneCents = 18;
    addTone(b, 0, drone);
    double at[] = {0.8, 1.06, 1.32};
    int roots[] = {36, 37, 36};
    for (int i = 0; i < 3; ++i) {
        double hold = i == 2 ? 0.7 : 0.16;
        for (int iv : {12, 19, 24, 27, 31}) {
            Tone s =
                filtered(tone(Wave::Saw, midiHz(roots[i] + iv), hold, 0.22, {0.004, 0.25, 0.75, 0.4}), 3500, 700, 1.2);
            s.detuneCents = 16;
            addTone(b, at[i], s);
        }
        punch(b, at[i], 130, 45, 0.15, 0.5, 3);
        addTone(b, at[i], filtered(noise(22050, 0.05, 0.35, {0.001, 0.2, 0.2, 0.3}, 67 + i), 3500, 700));
    }
    cutLows(b, 100);
    addHarmonics(b, 400, 2.5);
    reverb(b, 1.2, 0.3);
    return finish(b, spec);
}

Buffer critical(const SoundSpec& spec) {
    // The five-letter flourish while the overlay slides in and holds.
    Buffer b;
    Tone r = duty(tone(Wave::Square, 0, 0.03, 0.3, {0.002, 0.03, 0.6, 0.04}), 0.25);
    run(b, 0, 0.035, {72, 74, 76, 79, 81, 84, 86, 88, 91}, r);
    addTone(b, 0, filtered(noise(22050, 0.26, 0.35, {0.22, 0.05, 0.9, 0.06}, 69), 600, 6000, 1.5));
    for (int m : {84, 88, 91}) {
        Tone c = filtered(tone(Wave::Saw, midiHz(m), 0.45, 0.22, {0.004, 0.2, 0.7, 0.35}), 5000, 1500);
        c.detuneCents = 12, c.vibratoHz = 6, c.vibratoSemis = 0.15, c.vibratoDelay = 0.15;
        addTone(b, 0.32, c);
    }
    addTone(b, 0.32, tone(Wave::Triangle, midiHz(48), 0.45, 0.4, {0.004, 0.2, 0.7, 0.35}));
    addTone(b, 0.32, filtered(noise(22050, 0.05, 0.3, {0.001, 0.3, 0.1, 0.4}, 71), 7000, 2000));
    thump(b, 0.32, 140, 45, 0.08, 0.7);
    echo(b, 0.15, 0.2, 0.2);
    return finish(b, spec);
}

// ---- power-ups ----

Buffer powerupCure(const SoundSpec& spec) {
    // Cleansing: a sparkling pentatonic climb over a soft wash.
    Buffer b;
    Tone s = tone(Wave::Sine, 0, 0.06, 0.3, {0.003, 0.08, 0.5, 0.2});
    run(b, 0, 0.05, {79, 81, 84, 86, 88, 91, 93}, s);
    run(b, 0.025, 0.05, {91, 93, 96, 98, 100},
        duty(tone(Wave::Square, 0, 0.015, 0.08, {0.002, 0.03, 0.3, 0.08}), 0.125));
    addTone(b, 0, filtered(noise(22050, 0.25, 0.2, {0.1, 0.2, 0.6, 0.2}, 73), 2000, 7000));
    echo(b, 0.12, 0.35, 0.3);
    return finish(b, spec);
}

Buffer powerupFreeze(const SoundSpec& spec) {
    // Ice: glassy bell partials scattered high, and a hiss that settles down.
    Buffer b;
    Rng rng(79);
    for (int i = 0; i < 8; ++i) {
        double at = i * 0.045 + 0.01 * rng.uniform() + 0.01;
        double f = midiHz(96 - (i % 4) * 3 + (i / 4) * 2);
        for (double ratio : {1.0, 2.76, 5.4})
            addTone(b, at, tone(Wave::Sine, f * ratio / 2, 0.003, 0.16 / ratio, {0.001, 0.1, 0.3, 0.35 / ratio}));
    }
    addTone(b, 0, filtered(noise(22050, 0.3, 0.25, {0.01, 0.2, 0.6, 0.3}, 83), 7000, 1500));
    addTone(b, 0, duty(sweep(Wave::Square, 1760, 880, 0.3, 0.06, {0.01, 0.2, 0.6, 0.2}), 0.125));
    for (int i = 0; i < 14; ++i) {  // the crackle of ice forming
        double at = 0.02 + 0.4 * (0.5 + 0.5 * rng.uniform());
        addTone(b, at, filtered(noise(22050, 0.002, 0.25, {0.0005, 0.003, 0.2, 0.004}, 200 + i), 9000));
    }
    reverb(b, 0.7, 0.25);
    return finish(b, spec);
}

Buffer powerupHeal(const SoundSpec& spec) {
    // Warm: a major chord that builds note by note.
    Buffer b;
    int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Tone t = tone(Wave::Triangle, midiHz(notes[i]), 0.5 - i * 0.1, 0.3, {0.01, 0.2, 0.8, 0.3});
        t.vibratoHz = 6, t.vibratoSemis = 0.12, t.vibratoDelay = 0.1;
        addTone(b, i * 0.1, t);
    }
    addTone(b, 0, tone(Wave::Sine, midiHz(60), 0.5, 0.3, {0.05, 0.2, 0.8, 0.3}));
    reverb(b, 0.8, 0.25);
    return finish(b, spec);
}

Buffer powerupMultiplier(const SoundSpec& spec) {
    // Doubling: a fast octave-leaping climb and two top pings.
    Buffer b;
    Tone n = duty(tone(Wave::Square, 0, 0.02, 0.3, {0.001, 0.03, 0.6, 0.03}), 0.125);
    run(b, 0, 0.03, {60, 72, 64, 76, 67, 79, 72, 84}, n);
    Tone ping = duty(tone(Wave::Square, midiHz(96), 0.04, 0.3, {0.001, 0.05, 0.5, 0.12}), 0.5);
    addTone(b, 0.26, ping);
    addTone(b, 0.34, ping);
    echo(b, 0.08, 0.25, 0.2);
    return finish(b, spec);
}

Buffer powerupShield(const SoundSpec& spec) {
    // A force field powering up: a resonant sweep opening into a steady ring.
    Buffer b;
    Tone field = filtered(sweep(Wave::Saw, 110, 220, 0.45, 0.45, {0.02, 0.2, 0.9, 0.3}), 300, 3500, 3.0);
    field.detuneCents = 15;
    addTone(b, 0, field);
    Tone ring = tone(Wave::Sine, 440, 0.45, 0.25, {0.15, 0.2, 0.9, 0.3});
    ring.tremoloHz = 16, ring.tremoloDepth = 0.5;
    addTone(b, 0.05, ring);
    addTone(b, 0.1, tone(Wave::Sine, 1320, 0.35, 0.08, {0.1, 0.2, 0.8, 0.3}));
    addHarmonics(b, 400, 4);
    return finish(b, spec);
}

// ---- coins and rewards ----

Buffer getCoin(const SoundSpec& spec) {
    Buffer b;
    addTone(b, 0, tone(Wave::Square, midiHz(83), 0.05, 0.35, {0.001, 0.05, 0.8, 0.01}));
    addTone(b, 0.055, tone(Wave::Square, midiHz(88), 0.06, 0.35, {0.001, 0.06, 0.6, 0.09}));
    return finish(b, spec);
}

Buffer buyItem(const SoundSpec& spec) {
    // Spending: the register's drawer clicks and two coins drop, falling
    // (earning a coin rises, B5 to E6), then the bell of the till.
    Buffer b;
    addTone(b, 0, filtered(noise(22050, 0.01, 0.5, {0.001, 0.01, 0.3, 0.02}, 89), 3500));
    addTone(b, 0.012, filtered(tone(Wave::Triangle, 330, 0.01, 0.35, {0.001, 0.03, 0.2, 0.04}), 2000));
    addTone(b, 0.04, duty(tone(Wave::Square, midiHz(91), 0.045, 0.28, {0.001, 0.05, 0.7, 0.02}), 0.25));
    addTone(b, 0.09, duty(tone(Wave::Square, midiHz(86), 0.08, 0.28, {0.001, 0.08, 0.6, 0.1}), 0.25));
    for (double ratio : {1.0, 2.76, 5.4})
        addTone(b, 0.15, tone(Wave::Sine, 2349 * ratio / 2, 0.005, 0.22 / ratio, {0.001, 0.1, 0.3, 0.4 / ratio}));
    return finish(b, spec);
}

Buffer defeatBoss(const SoundSpec& spec) {
    // Victory: a triplet pickup, a leap, and a held major chord over a bass.
    Buffer b;
    Tone lead = tone(Wave::Square, 0, 0.08, 0.3, {0.003, 0.06, 0.7, 0.03});
    Tone harm = duty(lead, 0.25);
    harm.gain = 0.18;
    run(b, 0, 0.1, {67, 72, 76}, lead);
    lead.hold = 0.28, harm.hold = 0.28;
    run(b, 0.3, 0, {79}, lead);
    run(b, 0.3, 0, {76}, harm);
    lead.hold = 0.12, harm.hold = 0.12;
    run(b, 0.65, 0.15, {76, 79}, lead);
    run(b, 0.65, 0.15, {72, 76}, harm);
    Tone last = lead;
    last.hold = 0.8, last.env = {0.004, 0.3, 0.75, 0.35}, last.vibratoHz = 5.5, last.vibratoSemis = 0.15,
    last.vibratoDelay = 0.2;
    run(b, 0.95, 0, {84}, last);
    last.gain = 0.18, last.duty = 0.25;
    run(b, 0.95, 0, {79}, last);
    run(b, 0.95, 0, {76}, last);
    Tone bass = tone(Wave::Triangle, 0, 0.25, 0.45, {0.004, 0.1, 0.8, 0.05});
    run(b, 0, 0.3, {48, 55, 53}, bass);
    bass.hold = 0.8, bass.env.release = 0.35;
    run(b, 0.95, 0, {48}, bass);
    addTone(b, 0.95, filtered(noise(22050, 0.05, 0.25, {0.001, 0.4, 0.1, 0.6}, 97), 8000, 3000));
    reverb(b, 0.8, 0.2);
    return finish(b, spec);
}

Buffer gameOver(const SoundSpec& spec) {
    // A falling phrase whose last note powers down like a robot running out.
    Buffer b;
    // The lead sits around G4, under what a phone plays well: a narrow pulse
    // with its fundamental thinned carries it in its overtones.
    Tone n = duty(tone(Wave::Square, 0, 0.2, 0.35, {0.004, 0.1, 0.7, 0.04}), 0.3);
    n.vibratoHz = 5, n.vibratoSemis = 0.12, n.vibratoDelay = 0.08;
    run(b, 0, 0.25, {67, 66, 65}, n);
    Tone last = n;
    last.freq = midiHz(64), last.freqEnd = midiHz(52), last.sweepTime = 1.0, last.hold = 0.7,
    last.env = {0.004, 0.3, 0.8, 0.3}, last.cutoff = 3000, last.cutoffEnd = 1200;
    addTone(b, 0.75, last);
    // The bass is a soft square: its odd harmonics carry it on a phone.
    Tone bass = filtered(tone(Wave::Square, 0, 0.2, 0.3, {0.004, 0.1, 0.8, 0.04}), 1800);
    run(b, 0, 0.25, {55, 54, 53}, bass);
    bass.freq = midiHz(52), bass.freqEnd = midiHz(40), bass.sweepTime = 1.0, bass.hold = 0.7, bass.env.release = 0.3;
    addTone(b, 0.75, bass);
    cutLows(b, 200);
    echo(b, 0.18, 0.25, 0.2);
    // Two squares peak high for their loudness; the hero's fall leaves room.
    return finish(b, spec, 0.003, 0.01, 0, 1.35);
}

const Register kSounds({}, {
                               {"audio/sfx_button_tap.mp3", buttonTap},
                               {"audio/sfx_tutorial_text.mp3", tutorialText},
                               {"audio/sfx_tap_letter_tile.mp3", selectLetter},
                               {"audio/sfx_cancel_letter_tile.mp3", cancelInput},
                               {"audio/sfx_slide_tile.mp3", slideInput},
                               {"audio/sfx_word_correct.mp3", correct},
                               {"audio/sfx_word_incorrect.mp3", incorrect},
                               {"audio/critical.mp3", critical},
                               {"audio/sfx_explode.mp3", enemyExplode},
                               {"audio/sfx_VZM_melee.mp3", attack1},
                               {"audio/sfx_VZM_melee2.mp3", attack2},
                               {"audio/sfx_VZM_shoot.mp3", attack3},
                               {"audio/sfx_vzm_charge.mp3", heroCharge, true},
                               {"audio/sfx_intro_charge.mp3", introCharge},
                               {"audio/sfx_enemyattack_alert.mp3", enemyAlert},
                               {"audio/sfx_begin_level.mp3", teleportIn},
                               {"audio/sfx_teleport_out.mp3", teleportOut},
                               {"audio/sfx_vzm_knockback.mp3", heroKnockback},
                               {"audio/sfx_player_hit.mp3", playerHit},
                               {"audio/sfx_enemyattack_melee.mp3", enemyMelee},
                               {"audio/sfx_enemyattack_proj.mp3", enemyProjectile},
                               {"audio/sfx_miniboss_intro.mp3", minibossIntro},
                               {"audio/sfx_finalboss_intro.mp3", bossIntro},
                               {"audio/sfx_powerup_cure.mp3", powerupCure},
                               {"audio/sfx_powerup_freeze.mp3", powerupFreeze},
                               {"audio/sfx_powerup_heal.mp3", powerupHeal},
                               {"audio/sfx_powerup_multiplier.mp3", powerupMultiplier},
                               {"audio/sfx_powerup_shield.mp3", powerupShield},
                               {"audio/sfx_get_coin.mp3", getCoin},
                               {"audio/sfx_buy_item.mp3", buyItem},
                               {"audio/sfx_beat_final_boss.mp3", defeatBoss},
                               {"audio/sfx_game_over.mp3", gameOver},
                           });

}  // namespace
}  // namespace assetgen
