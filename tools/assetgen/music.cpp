// The four music loops, one chiptune/synthwave palette: detuned saw pads,
// square leads and arpeggios, triangle or saw bass, small synthetic drums.
// Each piece is written as a loop: notes that ring past the last bar fold back
// onto the first and the effects run as if the piece had already played once,
// so the last sample flows into the first.
#include <sstream>
#include <string>

#include "synth.h"

namespace assetgen {
namespace {

using namespace synth;

// Time is counted in bars of four beats from zero and given in seconds; loop() turns the whole
// length into frames. At 160 bpm a beat is 0.375 s and a bar 1.5 s, so at(4) is 6 s and 20 bars
// make a 30 s loop.
struct Song {
    double bpm;
    int bars;
    double beat() const { return 60.0 / bpm; }
    double bar() const { return 4 * beat(); }
    double at(double bar, double beatInBar = 0) const { return bar * this->bar() + beatInBar * beat(); }
    size_t loop() const { return static_cast<size_t>(frames(bars * bar())); }
};

// Reads a letter and an optional accidental and leaves i on the character after them, where midiOf
// goes on to the octave and chords looks for the 'm'. The letter indexes the table directly, so it
// has to be a capital A to G.
int noteName(const std::string& s, size_t& i) {
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    int pc = kSemis[s[i++] - 'A'];
    if (i < s.size() && s[i] == '#')
        pc++, i++;
    else if (i < s.size() && s[i] == 'b')
        pc--, i++;
    // The value is not wrapped to 0..11: Cb gives -1, which lets midiOf place Cb4 at 59, just
    // under C4 at 60. Callers that need a pitch class wrap it themselves.
    return pc;
}

// "C#5" -> 73.
int midiOf(const std::string& s) {
    size_t i = 0;
    int pc = noteName(s, i);
    // Octaves count from -1, hence the + 1: Bb4 is 12 * 5 + 10 = 70. A note without octave digits
    // makes std::stoi throw.
    return 12 * (std::stoi(s.substr(i)) + 1) + pc;
}

// Holds no octave; figure and pads add one through their base. The fifth is 7 semitones for both
// kinds, so the flag just picks a third of 3 or 4.
struct Chord {
    int root;  // pitch class
    bool minor;
};

std::vector<Chord> chords(const std::string& text) {
    std::vector<Chord> out;
    std::istringstream in(text);
    for (std::string tok; in >> tok;) {
        size_t i = 0;
        int pc = noteName(tok, i);
        // Adding 12 first turns the -1 of Cb into 11 instead of a negative remainder. "Bbm" gives
        // root 10 and minor; any suffix that does not begin with 'm' is ignored and the chord
        // counts as major.
        out.push_back({(pc + 12) % 12, i < tok.size() && tok[i] == 'm'});
    }
    return out;
}

// Folds everything past the loop back to its start.
Buffer folded(Buffer b, size_t loop) {
    // A track shorter than the loop is padded with silence, so the result has exactly `loop`
    // frames whatever came in, and folding a second time changes nothing.
    if (b.size() < loop) b.resize(loop, 0.0f);
    // The remainder also handles tails longer than a whole loop: with a loop of 100 frames, frames
    // 105 and 205 are both added to frame 5.
    for (size_t i = loop; i < b.size(); ++i) b[i % loop] += b[i];
    b.resize(loop);
    return b;
}

// Tokens, one per step: a note ("C#5", "Bb4"), "-" holds the note before, "." rests.
void melody(Buffer& b, double start, double step, const std::string& text, Tone proto, double legato = 0.9) {
    std::vector<std::string> toks;
    std::istringstream in(text);
    for (std::string t; in >> t;) toks.push_back(t);
    for (size_t i = 0; i < toks.size(); ++i) {
        // A hold is skipped here because the note before it has already counted it. One that
        // follows a rest or opens the text therefore stays silent.
        if (toks[i] == "-" || toks[i] == ".") continue;
        size_t len = 1;
        while (i + len < toks.size() && toks[i + len] == "-") ++len;
        // The tone came in by value, so setting pitch and length for each note leaves the caller's
        // copy as it was; everything else about the sound is shared by the whole tune.
        proto.freq = midiHz(midiOf(toks[i]));
        // Legato below 1 leaves a gap before the next note. With half-beat steps at 92 bpm, "A4 -"
        // is held for 2 * 0.326 * 0.9 = 0.59 s.
        proto.hold = len * step * legato;
        addTone(b, start + i * step, proto);
    }
}

// A figure over the chord of each bar, one token per step: R root, T third,
// F fifth, O octave, U upper third, V upper fifth, "-" hold, "." rest. The
// root sits in the octave that starts at `base` (a C).
void figure(Buffer& b, const Song& s, const std::vector<Chord>& prog, const std::string& pattern, int base, Tone proto,
            int fromBar = 0, int toBar = -1, double legato = 0.85) {
    std::vector<std::string> toks;
    std::istringstream in(pattern);
    for (std::string t; in >> t;) toks.push_back(t);
    // The pattern always fills one bar, so its token count sets the rhythm: 8 tokens are half-beat
    // steps and 16 are quarter-beat steps. Dropping a token would stretch all the others.
    double step = s.bar() / toks.size();
    // A negative toBar means up to the end of the song. The range is half open, so 0 to 4 plays
    // bars 0, 1, 2 and 3.
    if (toBar < 0) toBar = s.bars;
    for (int bar = fromBar; bar < toBar; ++bar) {
        // The chord is chosen by the bar's number in the song, not by its distance from fromBar,
        // so a figure that enters late still agrees with the other parts.
        const Chord& c = prog[static_cast<size_t>(bar) % prog.size()];
        int third = c.minor ? 3 : 4;
        for (size_t i = 0; i < toks.size(); ++i) {
            int iv;
            switch (toks[i][0]) {
                case 'R':
                    iv = 0;
                    break;
                case 'T':
                    iv = third;
                    break;
                case 'F':
                    iv = 7;
                    break;
                case 'O':
                    iv = 12;
                    break;
                case 'U':
                    iv = 12 + third;
                    break;
                case 'V':
                    iv = 19;
                    break;
                default:
                    // This continues the token loop, not the switch, so holds, rests and unknown
                    // letters add no tone.
                    continue;
            }
            // Holds are counted inside the pattern alone, so a note cannot be tied over into the
            // next bar; a "-" at the start of a pattern is silent.
            size_t len = 1;
            while (i + len < toks.size() && toks[i + len] == "-") ++len;
            // For a bass with base 36 under Am, R is 36 + 9 = 45, T is 48 and F is 52. The root is
            // not folded back, so B sits eleven semitones above C.
            proto.freq = midiHz(base + c.root + iv);
            proto.hold = len * step * legato;
            addTone(b, s.at(bar) + i * step, proto);
        }
    }
}

// Each bar's triad is three separate tones that start together on the downbeat. The progression is
// followed by bar number and starts over if it is shorter than the song.
void pads(Buffer& b, const Song& s, const std::vector<Chord>& prog, int base, Tone proto) {
    for (int bar = 0; bar < s.bars; ++bar) {
        const Chord& c = prog[static_cast<size_t>(bar) % prog.size()];
        // At 92 bpm this holds 2.4 s of a 2.61 s bar. With the long release of padTone the chords
        // run into each other and the last one rings past the loop's end, so callers fold the
        // track before using it.
        proto.hold = s.bar() * 0.92;
        for (int iv : {0, c.minor ? 3 : 4, 7}) {
            // Voice the triad close above `base` so chord changes move little.
            int m = base + (c.root + iv) % 12;
            proto.freq = midiHz(m);
            addTone(b, s.at(bar), proto);
        }
    }
}

// One-shot hits rendered once per piece; drums then mixes the same buffer in at every marked step,
// which keeps all hits of a drum identical apart from their level.
struct Kit {
    Buffer kick, snare, hat, openHat;
};

// Builds each drum from short tones, reusing earlier ones as templates: rattle and tick start as
// copies of click, so a change to click's wave or frequency reaches the snare and both hats.
Kit kit(double kickDrop, double snareTone) {
    Kit k;
    Tone body;
    body.wave = Wave::Sine, body.freq = 160, body.freqEnd = kickDrop, body.sweepTime = 0.09, body.hold = 0.04,
    body.gain = 1, body.env = {0.001, 0.08, 0.5, 0.1};
    addTone(k.kick, 0, body);
    // Saturation comes before the click is added, so it shapes the sine body alone and leaves the
    // noise undistorted.
    saturate(k.kick, 2);  // a knock a small speaker plays, over the boom it cannot
    Tone click;
    click.wave = Wave::Noise, click.freq = 22050, click.hold = 0.002, click.gain = 0.3,
    click.env = {0.0005, 0.002, 0.3, 0.004}, click.cutoff = 3000, click.seed = 101;
    addTone(k.kick, 0, click);

    Tone rattle = click;
    rattle.hold = 0.02, rattle.gain = 0.7, rattle.env = {0.001, 0.05, 0.4, 0.14}, rattle.cutoff = 6500,
    rattle.seed = 103;
    addTone(k.snare, 0, rattle);
    Tone drum;
    // The pitch falls by a fifth of its value: a snareTone of 190 slides to 152.
    drum.wave = Wave::Triangle, drum.freq = snareTone, drum.freqEnd = snareTone * 0.8, drum.hold = 0.02,
    drum.gain = 0.6, drum.env = {0.001, 0.04, 0.5, 0.07};
    addTone(k.snare, 0, drum);

    Tone tick = click;
    tick.hold = 0.004, tick.gain = 0.5, tick.env = {0.0005, 0.01, 0.4, 0.035}, tick.cutoff = 0, tick.seed = 107;
    addTone(k.hat, 0, tick);
    highPass(k.hat, 6000);
    // The open hat keeps the tick's gain and attack but rings four times as long, with a release
    // of 0.14 against 0.035.
    tick.hold = 0.02, tick.env.release = 0.14, tick.seed = 109;
    addTone(k.openHat, 0, tick);
    highPass(k.openHat, 5000);
    return k;
}

// One 16-character line per bar: 'x' hit, 'o' soft hit, anything else rest.
void drums(Buffer& track, const Song& s, const Buffer& hit, const std::string& pattern, double gain, int fromBar = 0,
           int toBar = -1) {
    if (toBar < 0) toBar = s.bars;
    // As in figure, the pattern's length sets the grid; sixteen characters make each one a quarter
    // of a beat. An 'o' plays at half the gain, so 0.25 becomes 0.125.
    double step = s.bar() / pattern.size();
    for (int bar = fromBar; bar < toBar; ++bar)
        for (size_t i = 0; i < pattern.size(); ++i)
            if (pattern[i] == 'x' || pattern[i] == 'o')
                mixInto(track, hit, s.at(bar) + i * step, pattern[i] == 'x' ? gain : gain * 0.5, true);
}

// Collects the finished tracks of one piece. It keeps a reference to the song, which has to
// outlive it, so each piece declares its Song first. The order of use is track(), add() for each
// part, then done() once at the end, because done() moves the master away.
struct Mix {
    const Song& song;
    Buffer master;
    explicit Mix(const Song& s) : song(s), master(s.loop(), 0.0f) {}
    Buffer track() const { return Buffer(song.loop(), 0.0f); }
    // Folding here means a dry part can be added as it is. Parts with echo or reverb are folded
    // earlier by their piece, so the effect already hears the tails at the front of the loop; for
    // them this fold has nothing left to do.
    void add(Buffer t, double gain) { mixInto(master, folded(std::move(t), song.loop()), 0, gain, true); }
    Buffer done(const SoundSpec& spec) {
        // No DC drift under the loop, and no sub-bass a phone cannot play.
        highPass(master, 45, true);
        // The second pass makes the cut below 45 Hz steeper than one pass would.
        highPass(master, 45, true);
        // The peak is brought to 1 before the limiter, so the 0.7 passed next means the same for a
        // loud mix as for a quiet one. Levelling to the spec comes last, since the limiter changes
        // the loudness.
        normalize(master, 1.0);
        softLimit(master, 0.7);
        return levelled(std::move(master), spec);
    }
};

// The shared pad sound, with a slow attack and a long release; pieces vary the cutoff, and the
// boss piece also lowers the gain.
Tone padTone(double cutoff) {
    Tone t;
    t.wave = Wave::Saw, t.gain = 0.12, t.detuneCents = 14, t.env = {0.35, 0.5, 0.8, 0.6}, t.cutoff = cutoff,
    t.resonance = 0.8;
    return t;
}

// ---- title menu: calm, wide, a soaring lead over the second half ----
Buffer menuMusic(const SoundSpec& spec) {
    // Twelve bars at 92 bpm last about 31.3 s. The progression below names one chord per bar; a
    // different count would still play, but would wrap or be cut short.
    Song s{92, 12};
    auto prog = chords("Am F C G Am F C G F G Em Am");
    Kit k = kit(48, 190);
    Mix mix(s);

    Buffer pad = mix.track();
    pads(pad, s, prog, 57, padTone(1100));
    pad = folded(std::move(pad), s.loop());
    reverb(pad, 2.2, 0.4, true);
    mix.add(pad, 1.0);

    Buffer bass = mix.track();
    // A prototype: figure and melody overwrite freq and hold for every note, so what is set here
    // is the timbre and the level.
    Tone tb = note(Wave::Triangle, 0, 0, 0.45);
    tb.env = {0.005, 0.2, 0.7, 0.1};
    figure(bass, s, prog, "R - - R . . F . R - - R . . O .", 36, tb);
    mix.add(bass, 1.0);

    Buffer arp = mix.track();
    Tone ta = note(Wave::Square, 0, 0, 0.1);
    ta.duty = 0.25, ta.env = {0.003, 0.12, 0.3, 0.1}, ta.cutoff = 2600;
    figure(arp, s, prog, "R F O F U F O F", 60, ta, 0, -1, 0.6);
    arp = folded(std::move(arp), s.loop());
    // Three quarters of a beat against half-beat steps puts the first repeat midway between two
    // later notes instead of on top of one.
    echo(arp, s.beat() * 0.75, 0.35, 0.35, true);
    mix.add(arp, 1.0);

    Buffer lead = mix.track();
    Tone tl = note(Wave::Triangle, 0, 0, 0.32);
    tl.env = {0.02, 0.3, 0.75, 0.25}, tl.vibratoHz = 5, tl.vibratoSemis = 0.15, tl.vibratoDelay = 0.25;
    // Half-beat steps make eight tokens a bar. The 64 tokens start at bar 4 and fill bars 4 to 11
    // exactly, so bars 0 to 3 are an introduction without the lead. Each literal but the last ends
    // in a space, or two tokens would join.
    melody(lead, s.at(4), s.beat() / 2,
           "A4 - C5 - E5 - - -  F5 - E5 - C5 - - -  G5 - - - E5 - D5 -  D5 - - - - - . . "
           "C5 - A4 - C5 - F5 -  E5 - D5 - B4 - G4 -  B4 - E5 - G5 - - -  A5 - - - - - . .",
           tl);
    lead = folded(std::move(lead), s.loop());
    echo(lead, s.beat() * 1.5, 0.3, 0.3, true);
    reverb(lead, 1.5, 0.25, true);
    mix.add(lead, 1.0);

    Buffer dr = mix.track();
    drums(dr, s, k.kick, "x.......x.......", 0.55);
    drums(dr, s, k.hat, "..o...o...o...o.", 0.25);
    // The soft snare waits for bar 4, the bar where the lead enters.
    drums(dr, s, k.snare, "........o.......", 0.25, 4);
    mix.add(dr, 1.0);
    return mix.done(spec);
}

// ---- level select: light and bouncy, a bell melody ----
Buffer levelSelect(const SoundSpec& spec) {
    Song s{104, 12};
    auto prog = chords("F C Dm Bb F C Dm Bb Gm Bb C C");
    Kit k = kit(50, 210);
    Mix mix(s);

    Buffer pad = mix.track();
    pads(pad, s, prog, 57, padTone(1400));
    pad = folded(std::move(pad), s.loop());
    reverb(pad, 1.8, 0.35, true);
    mix.add(pad, 0.8);

    Buffer bass = mix.track();
    Tone tb = note(Wave::Triangle, 0, 0, 0.45);
    tb.env = {0.004, 0.1, 0.6, 0.05};
    figure(bass, s, prog, "R . O . R . O . R . O . F . O .", 36, tb, 0, -1, 0.7);
    mix.add(bass, 1.0);

    Buffer pluck = mix.track();
    Tone tp = note(Wave::Square, 0, 0, 0.09);
    tp.env = {0.002, 0.06, 0.15, 0.06}, tp.cutoff = 3000, tp.cutoffEnd = 900;
    figure(pluck, s, prog, "R T F O F T R T F O U O F T F O", 60, tp, 0, -1, 0.5);
    pluck = folded(std::move(pluck), s.loop());
    echo(pluck, s.beat() * 0.75, 0.25, 0.25, true);
    mix.add(pluck, 1.0);

    Buffer bell = mix.track(), shimmer = mix.track();
    Tone tl = note(Wave::Sine, 0, 0, 0.3);
    tl.env = {0.004, 0.25, 0.45, 0.3};
    // 96 tokens at eight a bar cover all twelve bars. The text is kept in one variable because two
    // tones play it, and they have to stay in step.
    const char* tune =
        "C5 - A4 - F4 - A4 C5  E5 - - - C5 - - .  D5 - F5 - A5 - F5 D5  F5 - - - - - . . "
        "C5 - A4 - F4 - A4 C5  G5 - E5 - C5 - E5 G5  A5 - - - F5 - D5 -  D5 - - - - - . . "
        "Bb4 - D5 - G5 - F5 -  F5 - D5 - Bb4 - D5 -  E5 - G5 - C6 - Bb5 -  G5 - - - E5 - - .";
    melody(bell, 0, s.beat() / 2, tune, tl);
    Tone th = tl;  // an octave-and-a-fifth partial gives the sine its bell
    th.gain = 0.06, th.env = {0.002, 0.08, 0.1, 0.12}, th.wave = Wave::Square, th.duty = 0.25;
    melody(shimmer, 0, s.beat() / 2, tune, th);
    bell = folded(std::move(bell), s.loop());
    shimmer = folded(std::move(shimmer), s.loop());
    // Both buffers were just folded to the same length, so one index is valid for both. Summing
    // before the echo and reverb sends the two layers through the same effects.
    for (size_t i = 0; i < bell.size(); ++i) bell[i] += shimmer[i];
    echo(bell, s.beat() * 1.5, 0.3, 0.25, true);
    reverb(bell, 1.2, 0.2, true);
    mix.add(bell, 1.0);

    Buffer dr = mix.track();
    drums(dr, s, k.kick, "x.......x.......", 0.55);
    drums(dr, s, k.snare, "....o.......o...", 0.35);
    drums(dr, s, k.hat, "..o...o...o...o.", 0.3);
    mix.add(dr, 1.0);
    return mix.done(spec);
}

// ---- battle: driving octave bass, four on the floor, square lead ----
Buffer battleMusic(const SoundSpec& spec) {
    Song s{140, 16};
    auto prog = chords("Em C D Bm Em C D B C D Em Em C D B B");
    Kit k = kit(45, 200);
    Mix mix(s);

    Buffer pad = mix.track();
    pads(pad, s, prog, 55, padTone(1600));
    pad = folded(std::move(pad), s.loop());
    reverb(pad, 1.4, 0.3, true);
    mix.add(pad, 0.7);

    Buffer bass = mix.track();
    Tone tb = note(Wave::Saw, 0, 0, 0.32);
    tb.env = {0.003, 0.08, 0.6, 0.04}, tb.cutoff = 1000, tb.cutoffEnd = 500, tb.resonance = 1.2;
    // Eight steps a bar alternate root and octave; at 140 bpm each note is held for 0.161 s of a
    // 0.214 s step, which keeps the repeated notes apart.
    figure(bass, s, prog, "R O R O R O R O", 36, tb, 0, -1, 0.75);
    mix.add(bass, 1.0);

    Buffer arp = mix.track();
    Tone ta = note(Wave::Square, 0, 0, 0.08);
    ta.duty = 0.25, ta.env = {0.002, 0.05, 0.3, 0.04}, ta.cutoff = 3500;
    figure(arp, s, prog, "R F O F U O F O R F O F U V U O", 60, ta, 0, -1, 0.6);
    arp = folded(std::move(arp), s.loop());
    echo(arp, s.beat() * 0.75, 0.25, 0.2, true);
    mix.add(arp, 1.0);

    Buffer lead = mix.track();
    Tone tl = note(Wave::Square, 0, 0, 0.2);
    tl.env = {0.004, 0.15, 0.7, 0.08}, tl.vibratoHz = 6, tl.vibratoSemis = 0.12, tl.vibratoDelay = 0.15,
    tl.cutoff = 4000;
    // 128 tokens fill the sixteen bars from the first. The D# in bars 7, 14 and 15 is the major
    // third of the B chord there and leads back to E when the loop restarts.
    melody(lead, 0, s.beat() / 2,
           "E5 - B4 - E5 - G5 -  G5 - E5 - C5 - E5 -  F#5 - - - A5 - F#5 D5  F#5 - - - - - . . "
           "E5 - B4 - E5 - G5 A5  G5 - E5 - C5 - E5 G5  A5 - F#5 - D5 - A5 -  D#5 - - - F#5 - B5 - "
           "C6 - B5 - G5 - E5 -  D6 - C6 - A5 - F#5 -  G5 - - - B5 - - -  E5 - - - - - . . "
           "E5 G5 C6 G5 E5 G5 C6 G5  F#5 A5 D6 A5 F#5 A5 D6 A5  D#5 F#5 B5 F#5 D#5 F#5 B5 F#5  B5 - - - A5 - F#5 D#5",
           tl);
    lead = folded(std::move(lead), s.loop());
    echo(lead, s.beat() * 0.75, 0.25, 0.25, true);
    mix.add(lead, 1.0);

    Buffer dr = mix.track();
    drums(dr, s, k.kick, "x...x...x...x...", 0.7);
    drums(dr, s, k.snare, "....x.......x...", 0.5);
    drums(dr, s, k.hat, "oox.oox.oox.oox.", 0.25);
    // One bar only: 3 to 4 is bar 3, the fourth heard. The hit lands on a step the closed hat also
    // plays, so the two are layered.
    drums(dr, s, k.openHat, "..............x.", 0.2, 3, 4);
    drums(dr, s, k.openHat, "..............x.", 0.2, 7, 8);
    // A fill in the last bar, added on top of the regular snare; both strike on step 12.
    drums(dr, s, k.snare, "............oxox", 0.4, 15, 16);
    mix.add(dr, 1.0);
    return mix.done(spec);
}

// ---- boss: faster, lower, phrygian half steps, chugging stabs ----
Buffer bossMusic(const SoundSpec& spec) {
    Song s{160, 20};
    auto prog = chords("Cm Db Cm Bb Cm Db Cm Bb Ab Bb Cm Cm Ab Db G G Cm Db Cm G");
    Kit k = kit(50, 240);
    Mix mix(s);

    Buffer pad = mix.track();
    Tone tp = padTone(900);
    // tp is a local copy, so the lower gain stays within this piece.
    tp.gain = 0.1;
    pads(pad, s, prog, 55, tp);
    pad = folded(std::move(pad), s.loop());
    reverb(pad, 1.6, 0.3, true);
    mix.add(pad, 0.8);

    // The chugging bass an octave up from the floor, bright enough to carry.
    Buffer bass = mix.track();
    Tone tb = note(Wave::Saw, 0, 0, 0.3);
    tb.detuneCents = 10, tb.env = {0.002, 0.06, 0.5, 0.03}, tb.cutoff = 1600, tb.cutoffEnd = 600, tb.resonance = 1.5;
    figure(bass, s, prog, "R R O R R R O R R R O R R O R O", 48, tb, 0, -1, 0.7);
    mix.add(bass, 1.0);

    Buffer stabs = mix.track();
    Tone ts = note(Wave::Saw, 0, 0, 0.13);
    ts.detuneCents = 16, ts.env = {0.002, 0.1, 0.4, 0.06}, ts.cutoff = 2400, ts.cutoffEnd = 700, ts.resonance = 1.1;
    // Three passes with the same rhythm stack root, fifth and octave. There is no third, so the
    // stab fits major and minor chords alike; the rhythm has to be edited in all three strings
    // together.
    for (const char* voice :
         {". . R . . R . . . . R . R . . .", ". . F . . F . . . . F . F . . .", ". . O . . O . . . . O . O . . ."})
        figure(stabs, s, prog, voice, 60, ts, 0, -1, 0.6);
    mix.add(stabs, 1.0);

    // The first four bars carry a tense ostinato instead of the lead.
    Buffer arp = mix.track();
    Tone ta = note(Wave::Square, 0, 0, 0.12);
    ta.duty = 0.125, ta.env = {0.002, 0.05, 0.3, 0.04}, ta.cutoff = 3000;
    // Full quarter-beat steps for bars 0 to 3. From bar 4 the next line thins the figure to every
    // other step, leaving room for the lead that enters there.
    figure(arp, s, prog, "R T F T O T F T R T F T O F T F", 60, ta, 0, 4, 0.6);
    figure(arp, s, prog, "R . F . O . F . R . F . O . F .", 60, ta, 4, -1, 0.5);
    arp = folded(std::move(arp), s.loop());
    echo(arp, s.beat() * 0.75, 0.3, 0.2, true);
    mix.add(arp, 1.0);

    Buffer lead = mix.track();
    Tone tl = note(Wave::Saw, 0, 0, 0.2);
    tl.detuneCents = 8, tl.env = {0.004, 0.2, 0.7, 0.08}, tl.vibratoHz = 6.5, tl.vibratoSemis = 0.18,
    tl.vibratoDelay = 0.12, tl.cutoff = 2800, tl.resonance = 1.0;
    // 128 tokens from bar 4 fill bars 4 to 19. The closing B4 is the third of the last G chord and
    // leads up to the C of the first bar.
    melody(lead, s.at(4), s.beat() / 2,
           "C5 - - - G4 - C5 Eb5  Db5 - - - C5 - Ab4 -  G4 - - - C5 - Eb5 G5  F5 - - - D5 - Bb4 - "
           "C5 - Eb5 - Ab5 - G5 -  F5 - D5 - Bb4 - D5 F5  G5 - - - - - Eb5 -  C5 - - - - - . . "
           "Ab5 - G5 - Eb5 - C5 -  Db5 - F5 - Ab5 - F5 -  G5 - - - B4 - D5 F5  Ab5 - G5 - F5 - D5 B4 "
           "C6 - - - G5 - Eb5 -  Db6 - - - Ab5 - F5 -  Eb5 - G5 - C6 - G5 -  D5 - F5 - G5 - B4 -",
           tl);
    lead = folded(std::move(lead), s.loop());
    echo(lead, s.beat() * 0.75, 0.25, 0.22, true);
    reverb(lead, 1.0, 0.15, true);
    mix.add(lead, 1.0);

    Buffer dr = mix.track();
    // Six kicks a bar instead of the two or four in the other pieces, at a lower gain.
    drums(dr, s, k.kick, "x.x...x.x.x...x.", 0.42);
    drums(dr, s, k.snare, "....x.......x...", 0.55);
    drums(dr, s, k.hat, "x.x.x.x.x.x.x.x.", 0.22);
    drums(dr, s, k.openHat, "..............x.", 0.2, 3, 4);
    drums(dr, s, k.snare, "........oooxoxxx", 0.45, 19, 20);
    mix.add(dr, 1.0);
    return mix.done(spec);
}

// The constructor runs at static initialisation, so the pieces are enrolled without a call from
// this file. The first list, which holds pictures in the portraits' registration, is empty here.
// Each path is paired with its function, and the file name need not resemble the function's name.
const Register kMusic({}, {
                              {"audio/music_menu.mp3", menuMusic},
                              {"audio/music_level_select.mp3", levelSelect},
                              {"audio/BGM3Default.mp3", battleMusic},
                              {"audio/BossTheme.mp3", bossMusic},
                          });

}  // namespace
}  // namespace assetgen
