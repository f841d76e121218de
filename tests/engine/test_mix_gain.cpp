// The mixer's gain rule on the audio fake's virtual clock: what fits under
// full scale plays untouched; an overlap that would not fit is scaled down
// together, never in a step, with the peaks' sum under the ceiling at every
// frame of the ramp; the music counts at its channel volume; and the gain
// recovers once the overlap ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace vz::test {
namespace {

constexpr double kFrame = 1.0 / 44100;
constexpr double kRampSeconds = 0.040;

struct Cue {
    double atMs;  // from the first play
    double peak, seconds;
    int channel;
    int loops = 0;
};

struct Case {
    const char* name;
    std::vector<Cue> cues;
    float musicVolume;  // of channel 1, where a looping cue there plays
    double gain;        // every voice's gain once the last cue's ramp is over
};

// Plays the cues frame by frame; the loudest the mix's peaks reach, and the
// largest change of any channel's gain from one frame to the next.
struct Played {
    double load = 0, step = 0;
};

Played play(RecordingAudio& audio, const std::vector<Cue>& cues, double untilMs) {
    std::vector<SoundId> ids;
    for (size_t i = 0; i < cues.size(); ++i) {
        ids.push_back(audio.load("cue" + std::to_string(i)));
        audio.describe(ids.back(), cues[i].peak, cues[i].seconds);
    }
    Played r;
    std::vector<double> last(8, 1.0);
    std::vector<bool> started(8, false), was(8, false);
    size_t next = 0;
    for (double ms = 0; ms <= untilMs; ms += 1000 * kFrame) {
        for (; next < cues.size() && cues[next].atMs <= ms; ++next) {
            audio.play(ids[next], cues[next].channel, cues[next].loops);
            started[static_cast<size_t>(cues[next].channel)] = true;
        }
        r.load = std::max(r.load, audio.mixLoad());
        for (size_t c = 1; c < 8; ++c) {
            double g = audio.mixGain(static_cast<int>(c));
            // A channel's first frame may start below 1: that is its start, not a step.
            if (was[c]) r.step = std::max(r.step, std::fabs(g - last[c]));
            last[c] = g;
            was[c] = started[c];
        }
        audio.advance(kFrame);
    }
    return r;
}

TEST(MixGain, ScalesAnOverlapThatWouldClipAndLeavesTheRestAlone) {
    const double c = MixBus::kCeiling;
    const Case kCases[] = {
        {"one cue", {{0, 0.6, 0.5, 3}}, 1.0f, 1.0},
        {"two cues that fit", {{0, 0.45, 0.5, 3}, {10, 0.45, 0.5, 4}}, 1.0f, 1.0},
        {"three cues that do not", {{0, 0.45, 0.5, 3}, {10, 0.45, 0.5, 4}, {20, 0.45, 0.5, 5}}, 1.0f, c / 1.35},
        {"three in one moment", {{0, 0.45, 0.5, 3}, {0, 0.45, 0.5, 4}, {0, 0.45, 0.5, 5}}, 1.0f, c / 1.35},
        // Music of peak 0.8 at volume 0.5 counts 0.4: with the two cues, 1.3.
        {"music and two cues", {{0, 0.8, 30, kMusicChannel, -1}, {5, 0.45, 0.5, 3}, {15, 0.45, 0.5, 4}}, 0.5f, c / 1.3},
        {"music that fits beside a cue", {{0, 0.8, 30, kMusicChannel, -1}, {5, 0.5, 0.5, 3}}, 0.5f, 1.0},
        // A cue joining a mix already at the ceiling, while its ramp runs.
        {"a fourth cue mid-ramp",
         {{0, 0.45, 0.5, 3}, {0, 0.45, 0.5, 4}, {0, 0.45, 0.5, 5}, {20, 0.45, 0.5, 6}},
         1.0f,
         c / 1.8},
    };
    for (const Case& k : kCases) {
        RecordingAudio audio;
        audio.setVolume(kMusicChannel, k.musicVolume);
        double lastMs = k.cues.back().atMs;
        Played r = play(audio, k.cues, lastMs + 1000 * kRampSeconds + 5);
        EXPECT_LE(r.load, c + 1e-9) << k.name << ": the peaks meet over the ceiling";
        EXPECT_NEAR(audio.mixTarget(), k.gain, 1e-6) << k.name;
        for (const Cue& cue : k.cues) EXPECT_NEAR(audio.mixGain(cue.channel), k.gain, 1e-6) << k.name;
        // A full swing takes the whole ramp: never more than its share a frame.
        EXPECT_LE(r.step, kFrame / kRampSeconds + 1e-9) << k.name << ": the gain steps";
    }
}

TEST(MixGain, ALoneCuePlaysAtFullLevelFromItsFirstFrame) {
    RecordingAudio audio;
    SoundId cue = audio.load("cue");
    audio.describe(cue, 0.9, 0.3);
    audio.play(cue, 3);
    EXPECT_DOUBLE_EQ(audio.mixGain(3), 1.0);
    EXPECT_NEAR(audio.mixLoad(), 0.9, 1e-9);
}

TEST(MixGain, TheGainRecoversOnceTheOverlapEnds) {
    RecordingAudio audio;
    audio.setVolume(kMusicChannel, 0.5f);
    // Three 200 ms cues over the music; one is stopped at 60 ms.
    std::vector<Cue> cues = {{0, 0.8, 30, kMusicChannel, -1}, {0, 0.45, 0.2, 3}, {0, 0.45, 0.2, 4}, {0, 0.45, 0.2, 5}};
    Played during = play(audio, cues, 60);
    EXPECT_LE(during.load, MixBus::kCeiling + 1e-9);
    double low = audio.mixGain(kMusicChannel);
    EXPECT_NEAR(low, MixBus::kCeiling / 1.75, 1e-6);
    audio.stop(5);  // fades out over 40 ms, then leaves the bus
    audio.advance(0.020);
    EXPECT_NEAR(audio.mixGain(kMusicChannel), low, 1e-9) << "a sound fading out still counts";
    // At 100 ms the stopped cue is gone: up to what the two others leave
    // room for; at 200 ms they end, and 40 ms on the music is back at 1.
    std::vector<double> gains;
    for (int ms = 80; ms < 260; ++ms) {
        audio.advance(0.001);
        gains.push_back(audio.mixGain(kMusicChannel));
        EXPECT_LE(audio.mixLoad(), MixBus::kCeiling + 1e-9) << ms << " ms";
    }
    EXPECT_NEAR(gains[100 - 80 + 45], MixBus::kCeiling / 1.3, 1e-6) << "two cues and the music, after the first";
    EXPECT_DOUBLE_EQ(gains.back(), 1.0) << "the music stays ducked after the overlap";
    for (size_t i = 1; i < gains.size(); ++i) {
        EXPECT_GE(gains[i], gains[i - 1]) << "the recovery dips at " << 80 + i << " ms";
        EXPECT_LE(gains[i] - gains[i - 1], 0.001 / kRampSeconds + 1e-9) << "the recovery steps at " << 80 + i;
    }
}

// A louder channel volume is made room for before it sounds.
TEST(MixGain, RaisingAChannelsVolumeKeepsTheMixUnderTheCeiling) {
    RecordingAudio audio;
    audio.setVolume(kMusicChannel, 0.5f);
    std::vector<Cue> cues = {{0, 0.8, 30, kMusicChannel, -1}, {0, 0.5, 1, 3}};
    play(audio, cues, 50);
    EXPECT_DOUBLE_EQ(audio.mixGain(3), 1.0) << "0.4 and 0.5 fit";
    audio.setVolume(kMusicChannel, 1.0f);
    EXPECT_LE(audio.mixLoad(), MixBus::kCeiling + 1e-9);
    audio.advance(kRampSeconds);
    EXPECT_NEAR(audio.mixTarget(), MixBus::kCeiling / 1.3, 1e-6);
    EXPECT_LE(audio.mixLoad(), MixBus::kCeiling + 1e-9);
}

}  // namespace
}  // namespace vz::test
