// The generated sound set, measured as the mixer will play it: every file at
// the mixer's 44.1 kHz; each role's sounds equally loud by EBU R128; every
// mix the battle can make under full scale once the mixer's gain rule has
// scaled its overlaps; the battle's
// sounds audible on a phone speaker, and each role as level there; and the
// pairs players mixed up told apart. The meter itself is checked first against signals of known loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "decoded_sound.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/mix_bus.h"
#include "engine/resources.h"
#include "engine/storage.h"
#include "tools/assetgen/sound_measure.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;
namespace measure = assetgen::measure;

constexpr double kPi = 3.14159265358979323846;

std::vector<float> tone(double hz, double amplitude, double seconds, double rate) {
    std::vector<float> s(static_cast<size_t>(std::lround(seconds * rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(amplitude * std::sin(2 * kPi * hz * i / rate));
    return s;
}

std::vector<float> joined(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The K-weighting designed from its prototypes lands on the coefficients the
// standard tabulates for 48 kHz.
TEST(LoudnessMeter, KWeightingMatchesTheStandardsTableAt48kHz) {
    measure::Biquad shelf = measure::kShelf(48000), pass = measure::kHighPass(48000);
    EXPECT_NEAR(shelf.b0, 1.53512485958697, 1e-8);
    EXPECT_NEAR(shelf.b1, -2.69169618940638, 1e-8);
    EXPECT_NEAR(shelf.b2, 1.19839281085285, 1e-8);
    EXPECT_NEAR(shelf.a1, -1.69065929318241, 1e-8);
    EXPECT_NEAR(shelf.a2, 0.73248077421585, 1e-8);
    EXPECT_NEAR(pass.a1, -1.99004745483398, 1e-8);
    EXPECT_NEAR(pass.a2, 0.99007225036621, 1e-8);
}

TEST(LoudnessMeter, ReadsSignalsOfKnownLoudness) {
    const double r = 44100;
    // A full-scale 1 kHz sine on one channel reads -3.01 LUFS; the rest follow from the gates.
    const struct {
        const char* name;
        std::vector<float> signal;
        double lufs;
    } kCases[] = {
        {"1 kHz at 0 dBFS", tone(1000, 1.0, 2, r), -3.01},
        {"1 kHz at -20 dBFS", tone(1000, 0.1, 2, r), -23.01},
        // The three blocks over the tone's end count, partly filled: 18.5 blocks' worth in 20.
        {"silence after the tone is gated out", joined(tone(1000, 0.1, 2, r), std::vector<float>(size_t(10 * r))),
         -23.35},
        {"a part 20 dB down is gated out", joined(tone(1000, 0.1, 10, r), tone(1000, 0.01, 10, r)), -23.08},
        {"a part 6 dB down counts", joined(tone(1000, 0.1, 10, r), tone(1000, 0.05, 10, r)), -25.05},
        {"a 100 ms burst is one block of 400 ms", tone(1000, 0.1, 0.1, r), -29.03},
        {"20 Hz is 13 dB down", tone(20, 0.1, 2, r), -37.0},
    };
    for (const auto& c : kCases) EXPECT_NEAR(measure::integratedLoudness(c.signal, r), c.lufs, 0.1) << c.name;
    EXPECT_EQ(measure::integratedLoudness(std::vector<float>(44100), r), measure::kSilence);
}

TEST(LoudnessMeter, SplitsEnergyAtAFrequency) {
    const double r = 44100;
    std::vector<float> both = tone(100, 0.5, 1, r), high = tone(1000, 0.5, 1, r);
    for (size_t i = 0; i < both.size(); ++i) both[i] += high[i];
    EXPECT_NEAR(measure::energyBelow(tone(100, 0.5, 1, r), r, 200), 1.0, 0.01);
    EXPECT_NEAR(measure::energyBelow(high, r, 200), 0.0, 0.01);
    EXPECT_NEAR(measure::energyBelow(both, r, 200), 0.5, 0.01);
}

// The phone speaker's high-pass: two poles at 400 Hz keep 1 kHz, halve the
// power at 400 Hz and take 24 dB (two octaves at 12 dB each) off 100 Hz.
TEST(LoudnessMeter, HighPassesLikeAPhoneSpeaker) {
    const double r = 44100;
    const struct { double hz, drop; } kCases[] = {{1000, 0.1}, {400, 3.0}, {100, 24.1}};
    for (const auto& c : kCases) {
        auto t = tone(c.hz, 0.1, 2, r);
        double drop =
            measure::integratedLoudness(t, r) - measure::integratedLoudness(measure::highPassed(t, r, 400), r);
        EXPECT_NEAR(drop, c.drop, 0.2) << c.hz << " Hz";
    }
}

// ---- the set ----

fs::path sourceRoot() { return fs::path(VZ_SOURCE_DATA_DIR).parent_path(); }

struct SetSound {
    std::string key, role, path;
    bool music = false;
    Decoded d;
};

// Every sound and music entry of the manifest, decoded, by key.
const std::map<std::string, SetSound>& soundSet() {
    static const std::map<std::string, SetSound> set = [] {
        std::map<std::string, SetSound> out;
        auto text = readTextFile(sourceRoot() / "tools" / "assetgen" / "manifest.json");
        auto json = text ? parseJson(*text) : std::nullopt;
        if (!json || !json->is_object()) return out;
        Resources res(std::make_shared<Log>());
        res.addRoot(VZ_ASSET_DIR);
        for (const char* group : {"sounds", "music"}) {
            for (const auto& e : (*json)[group]) {
                SetSound s{
                    e.value("key", ""), e.value("role", ""), e.value("path", ""), std::string(group) == "music", {}};
                if (auto file = res.findSound(s.path)) s.d = decodeSound(*file);
                out[s.key] = std::move(s);
            }
        }
        return out;
    }();
    return set;
}

const std::vector<float>& samples(const std::string& key) {
    static const std::vector<float> none;
    auto it = soundSet().find(key);
    return it == soundSet().end() ? none : it->second.d.samples;
}

TEST(SoundSet, EveryFileIsMonoAtTheMixersRate) {
    ASSERT_EQ(soundSet().size(), 36u);
    for (const auto& [key, s] : soundSet()) {
        ASSERT_TRUE(s.d.ok) << s.path << " does not decode";
        EXPECT_EQ(s.d.rate, 44100) << s.path << " would be resampled when loaded";
        EXPECT_EQ(s.d.channels, 1) << s.path;
    }
}

// Within a role the sounds are equally loud, and a mistake never sounds
// louder than a success.
TEST(SoundSet, EachRoleIsLevelWithinTwoLu) {
    std::map<std::string, std::vector<std::pair<double, std::string>>> roles;
    for (const auto& [key, s] : soundSet()) {
        ASSERT_FALSE(s.role.empty()) << key << " has no role in the manifest";
        roles[s.role].push_back({measure::integratedLoudness(s.d.samples, 44100), key});
    }
    EXPECT_GE(roles.size(), 10u);
    for (auto& [role, levels] : roles) {
        std::sort(levels.begin(), levels.end());
        std::ostringstream all;
        for (const auto& [lufs, key] : levels) all << " " << key << " " << lufs;
        EXPECT_LE(levels.back().first - levels.front().first, 2.0) << role << ":" << all.str();
    }
    double correct = measure::integratedLoudness(samples("correct"), 44100);
    double incorrect = measure::integratedLoudness(samples("incorrect"), 44100);
    EXPECT_LE(incorrect, correct) << "incorrect " << incorrect << " LUFS, correct " << correct;
}

// Through a phone's speaker (a 400 Hz high-pass) a role's sounds stay about
// as level as on headphones: none of them lives in a bass the phone drops.
TEST(SoundSet, EachRoleStaysLevelOnAPhoneSpeaker) {
    std::map<std::string, std::vector<std::pair<double, std::string>>> roles;
    for (const auto& [key, s] : soundSet())
        roles[s.role].push_back(
            {measure::integratedLoudness(measure::highPassed(s.d.samples, 44100, 400), 44100), key});
    for (auto& [role, levels] : roles) {
        std::sort(levels.begin(), levels.end());
        std::ostringstream all;
        for (const auto& [lufs, key] : levels) all << " " << key << " " << lufs;
        EXPECT_LE(levels.back().first - levels.front().first, 2.0) << role << " through 400 Hz:" << all.str();
    }
}

// ---- headroom ----

// One mix the battle (or a menu) can make: groups of sounds started in the
// same moment by one handler, sounds started at any time apart (each counted
// at its peak, since any delay is possible), and the music at its volume.
struct Mix {
    const char* name;
    std::vector<std::vector<std::string>> together;
    std::vector<std::string> apart;
    std::vector<std::string> repeated;  // apart, and asked for again while playing
    std::vector<std::string> music;     // the loudest of these plays under it
    double musicVolume;
};

const std::vector<std::string> kBattleMusic = {"backgroundMusic", "bossroomMusic"};
const std::vector<std::string> kMenuMusic = {"menuMusic", "levelSelectSounds"};

// The mixes, from the moments the game plays its sounds: a valid word plays
// "correct" and starts the hero's attack in one handler (the kick and the
// combo sound at their start, the shots when they land); a critical word adds
// its flourish at once; each kick, slash and shot event explodes on the enemy
// (twice at a kill, which the mixer plays once); an invalid or a defence word
// releases the enemy's blow at once (the melee kinds sound as they start,
// the shooters later); a boss's shot lands with the knock-back and the hurt
// sound together; a kill of the guardian sounds the victory or the mini-boss
// as it explodes, while the reward orbs chime in one by one.
const Mix kMixes[] = {
    {"a critical word", {{"correct", "critical"}}, {"heroCharge", "buttonTap"}, {}, kBattleMusic, 0.5},
    {"a kick lands", {{"correct", "attack1"}}, {}, {"enemyExplode"}, kBattleMusic, 0.5},
    {"a shot lands", {{"attack3", "enemyExplode"}}, {"correct"}, {"enemyExplode"}, kBattleMusic, 0.5},
    {"the combo lands", {}, {"attack2", "critical"}, {"enemyExplode"}, kBattleMusic, 0.5},
    {"a melee blow after a defence", {{"correct", "enemyMelee"}}, {"playerHit"}, {}, kBattleMusic, 0.5},
    {"a melee blow after a mistake", {{"incorrect", "enemyMelee"}}, {"playerHit"}, {}, kBattleMusic, 0.5},
    {"a boss's shot after a word",
     {{"playerHit", "heroKnockback"}},
     {"correct", "enemyProjectile"},
     {},
     kBattleMusic,
     0.5},
    {"typing a defence under the alert",
     {},
     {"enemyAlert", "heroCharge", "correct"},
     {"selectLetter"},
     kBattleMusic,
     0.5},
    {"charging while typing", {}, {"introCharge", "heroCharge", "cancelInput"}, {"selectLetter"}, kBattleMusic, 0.5},
    {"a power-up under the alert", {}, {"buttonTap", "powerupShield", "enemyAlert"}, {}, kBattleMusic, 0.5},
    {"a mini-boss beaten", {{"enemyExplode", "defeatBoss"}}, {"attack2"}, {"getCoin"}, kBattleMusic, 0.5},
    {"the mini-boss arrives", {{"enemyExplode", "minibossIntro"}}, {"attack3"}, {"getCoin"}, kBattleMusic, 0.5},
    {"a boss arrives", {}, {"bossIntro"}, {"getCoin"}, kBattleMusic, 0.5},
    {"the loot box opens", {}, {"defeatBoss", "enemyExplode"}, {"getCoin"}, kBattleMusic, 0.5},
    {"the hero falls", {{"playerHit", "heroKnockback"}}, {"gameOver", "enemyProjectile"}, {}, kBattleMusic, 0.5},
    {"the hero teleports out", {}, {"teleportOut", "buttonTap"}, {}, kBattleMusic, 0.5},
    {"buying on a menu", {}, {"buttonTap", "buyItem"}, {"getCoin"}, kMenuMusic, 0.8},
    {"the tutorial types", {}, {"buttonTap"}, {"tutorialText"}, kMenuMusic, 0.8},
};

// The mixer counts each playing sound at its peak times its channel volume
// (the volume as the mixer holds it, in 128ths) and scales every channel down
// together while those sum above full scale: whatever the delays between
// them, the mix's peak stays under the ceiling. Played through the audio
// fake's gain rule, with the peaks the engine reads from the decoded sounds,
// each mix is held under full scale at every moment, several ways timed;
// and where it fits, as for any one sound over its music, it plays untouched.
struct Voice {
    std::string key;
    double atMs;
    bool again = false;  // asked for again while playing: the earlier play fades out beside it
};

std::vector<Voice> voicesOf(const Mix& mix, double apartMs, const std::string& powerup) {
    std::vector<Voice> out;
    for (const auto& group : mix.together)
        for (const auto& k : group) out.push_back({k, 0});
    double at = 0;
    for (const auto& k : mix.apart) out.push_back({k.rfind("powerup", 0) == 0 ? powerup : k, at += apartMs});
    for (const auto& k : mix.repeated) {
        out.push_back({k, at += apartMs});
        out.push_back({k, at + 50, true});
    }
    std::stable_sort(out.begin(), out.end(), [](const Voice& a, const Voice& b) { return a.atMs < b.atMs; });
    return out;
}

double mixerVolume(double v) { return std::lround(v * 128) / 128.0; }

double peakOf(const std::string& key) { return vz::peakOf(samples(key).data(), samples(key).size()); }

// The scene played on the fake: the loudest its peaks reach, and its lowest gain.
struct Played {
    double load = 0, gain = 1;
};

Played playMix(const Mix& mix, const std::string& music, const std::vector<Voice>& voices) {
    RecordingAudio audio;
    auto sound = [&audio](const std::string& key) {
        SoundId id = audio.load(key);
        audio.describe(id, peakOf(key), samples(key).size() / 44100.0);
        return id;
    };
    audio.setVolume(kMusicChannel, static_cast<float>(mixerVolume(mix.musicVolume)));
    audio.play(sound(music), kMusicChannel, -1);
    audio.advance(1.0);
    Played p;
    size_t next = 0;
    int channel = 2;
    std::map<std::string, int> on;  // where each sound plays now
    for (double ms = 0; ms < 4000; ms += 1) {
        for (; next < voices.size() && voices[next].atMs <= ms; ++next) {
            const Voice& v = voices[next];
            if (v.again) audio.stop(on[v.key]);
            audio.play(sound(v.key), on[v.key] = ++channel);
            p.load = std::max(p.load, audio.mixLoad());
        }
        p.load = std::max(p.load, audio.mixLoad());
        p.gain = std::min(p.gain, audio.mixGain(kMusicChannel));
        audio.advance(0.001);
    }
    return p;
}

TEST(SoundSet, NoMixTheGameMakesClips) {
    // Every power-up is used the same way; the mix takes the loudest.
    std::string powerup;
    for (const char* k : {"powerupCure", "powerupFreeze", "powerupHeal", "powerupMultiplier", "powerupShield"})
        if (powerup.empty() || peakOf(k) > peakOf(powerup)) powerup = k;
    for (const Mix& mix : kMixes) {
        std::string music = mix.music.front();
        for (const auto& k : mix.music)
            if (peakOf(k) > peakOf(music)) music = k;
        double musicLevel = mixerVolume(mix.musicVolume) * peakOf(music);
        // Without the rule: every sound's peak, and the music's, meeting.
        std::ostringstream parts;
        double nominal = musicLevel;
        for (const Voice& v : voicesOf(mix, 0, powerup)) {
            nominal += peakOf(v.key);
            parts << " " << v.key << " " << peakOf(v.key);
            EXPECT_LT(musicLevel + peakOf(v.key), MixBus::kCeiling)
                << mix.name << ": " << v.key << " alone over the music would be scaled down";
        }
        for (double apartMs : {0.0, 5.0, 20.0, 45.0, 120.0}) {
            Played p = playMix(mix, music, voicesOf(mix, apartMs, powerup));
            EXPECT_LE(p.load, MixBus::kCeiling + 1e-9) << mix.name << ", " << apartMs << " ms apart: peak " << p.load
                                                       << " =" << parts.str() << " music " << musicLevel;
            // Never scaled further than all its peaks meeting would need.
            EXPECT_GE(p.gain, MixBus::gainFor(nominal) - 1e-9) << mix.name << ", " << apartMs << " ms apart";
        }
    }
}

// ---- on a phone speaker ----

// A phone's speaker plays little below 200 Hz: what the battle plays keeps
// most of its energy above it.
TEST(SoundSet, TheBattlesSoundsHaveABodyAbove200Hz) {
    const std::set<std::string> kBattleRoles = {"heroAttack", "enemyAttack", "hurt",  "explosion", "charge",
                                                "jingle",     "verdict",     "alert", "powerup",   "teleport"};
    for (const auto& [key, s] : soundSet()) {
        bool battle = kBattleRoles.count(s.role) || key == "backgroundMusic" || key == "bossroomMusic";
        if (!battle) continue;
        EXPECT_LE(measure::energyBelow(s.d.samples, 44100, 200), 0.5) << key << " is mostly below 200 Hz";
    }
}

// ---- told apart ----

// The Hann-windowed spectrum's power of `win` samples from `at` (zeros past the end).
std::vector<double> spectrum(const std::vector<float>& s, size_t at, size_t win) {
    std::vector<std::complex<double>> x(win);
    for (size_t i = 0; i < win; ++i)
        x[i] = (at + i < s.size() ? s[at + i] : 0.0f) * (0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(win)));
    measure::fft(x);
    std::vector<double> p(win / 2);
    for (size_t k = 0; k < win / 2; ++k) p[k] = std::norm(x[k]);
    return p;
}

// How bright the sound is around `at` seconds from its first audible sample:
// the spectral centroid in Hz.
double brightness(const std::vector<float>& s, double at) {
    float top = measure::peak(s);
    size_t onset = 0;
    while (onset < s.size() && std::fabs(s[onset]) < 0.05f * top) ++onset;
    auto p = spectrum(s, onset + static_cast<size_t>(at * 44100), 1024);
    double sum = 0, weighted = 0;
    for (size_t k = 1; k < p.size(); ++k) sum += p[k], weighted += p[k] * double(k) * 44100 / 1024;
    return sum > 0 ? weighted / sum : 0;
}

// The notes (MIDI numbers) the sound rings: the strongest pitch above 300 Hz
// in each 10 ms step that carries at least a hundredth of the loudest step's energy.
std::set<int> notes(const std::vector<float>& s) {
    const size_t win = 2048, hop = 441;
    std::vector<std::pair<double, int>> steps;
    double loudest = 0;
    for (size_t at = 0; at < s.size(); at += hop) {
        auto p = spectrum(s, at, win);
        double energy = 0, best = 0;
        size_t bin = 0;
        for (size_t k = 1; k < p.size(); ++k) {
            energy += p[k];
            if (double(k) * 44100 / win >= 300 && p[k] > best) best = p[k], bin = k;
        }
        int midi = static_cast<int>(std::lround(69 + 12 * std::log2(double(bin) * 44100 / win / 440)));
        steps.push_back({energy, midi});
        loudest = std::max(loudest, energy);
    }
    std::set<int> out;
    for (const auto& [energy, midi] : steps)
        if (energy >= loudest / 100) out.insert(midi);
    return out;
}

// The hero's kick swings up through the air; the enemy's blow comes down.
TEST(SoundSet, TheKickAndTheEnemysBlowSwingOppositeWays) {
    auto octaves = [](const std::string& key) {
        return std::log2(brightness(samples(key), 0.03) / brightness(samples(key), 0.0));
    };
    double kick = octaves("attack1"), blow = octaves("enemyMelee");
    EXPECT_GE(kick, 0.25) << "the kick's swing should brighten";
    EXPECT_LE(blow, -0.25) << "the enemy's swing should darken";
}

// Earning a coin and spending one ring different notes.
TEST(SoundSet, EarningAndSpendingRingDifferentNotes) {
    std::set<int> earn = notes(samples("getCoin")), spend = notes(samples("buyItem")), shared;
    std::set_intersection(earn.begin(), earn.end(), spend.begin(), spend.end(), std::inserter(shared, shared.end()));
    EXPECT_FALSE(earn.empty());
    EXPECT_FALSE(spend.empty());
    EXPECT_TRUE(shared.empty()) << shared.size() << " notes in common, the first " << *shared.begin();
}

}  // namespace
}  // namespace vz::test
