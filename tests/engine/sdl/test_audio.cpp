// Sounds on SDL_mixer (the dummy audio driver): a sound is decoded when it is
// first played, not when start-up names it, and a bad file stays silent with
// one warning. What the mixer outputs is read back through its post-mix hook:
// stops, music changes and loops ramp instead of cutting, a channel that is
// still fading out takes a new sound at once, and a sound asked for again
// replaces its earlier play. Overlaps that would clip are scaled down
// together and recover.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/sdl/sdl_audio.h"
#include "sdl_fixture.h"

namespace vz::test {
namespace {

const std::filesystem::path kAudio = std::filesystem::path(VZ_ASSET_DIR) / "audio";

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        log->setEcho(false);
        std::string why;
        audio = SdlAudio::open(log, true, &why);
        ASSERT_NE(audio, nullptr) << why;
    }
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(AudioTest, ASoundIsDecodedWhenFirstPlayed) {
    SoundId tap = audio->load((kAudio / "sfx_button_tap.wav").string());
    SoundId music = audio->load((kAudio / "music_menu.ogg").string());
    EXPECT_EQ(audio->load((kAudio / "sfx_button_tap.wav").string()), tap) << "one id per path";
    EXPECT_FALSE(audio->decoded(tap));
    EXPECT_FALSE(audio->decoded(music));

    EXPECT_GE(audio->play(tap), 2) << "free-channel plays never take the music channel";
    EXPECT_TRUE(audio->decoded(tap));
    EXPECT_FALSE(audio->decoded(music));
    EXPECT_EQ(audio->play(music, kMusicChannel, -1), kMusicChannel);
    EXPECT_TRUE(audio->isPlaying(kMusicChannel));
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(AudioTest, AFileThatWillNotDecodeIsSilentWithOneWarning) {
    SoundId gone = audio->load((kAudio / "no_such_sound.wav").string());
    EXPECT_NE(gone, 0) << "the game keeps an id for it";
    EXPECT_TRUE(log->lines().empty()) << "naming a sound reads nothing";
    EXPECT_EQ(audio->play(gone), 0);
    EXPECT_EQ(audio->play(gone), 0);
    ASSERT_EQ(log->lines().size(), 1u);
    EXPECT_NE(log->lines()[0].find("no_such_sound.wav"), std::string::npos);
    EXPECT_EQ(audio->play(SoundId{999}), 0) << "an id never handed out";
}

// A mono 16-bit WAV of a sine at 44.1 kHz, starting at its crest so that a
// play without a ramp starts with a jump.
void writeSine(const std::filesystem::path& file, int period, int frames, double amplitude) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(frames) * 2;
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
    out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    for (int i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(
            static_cast<int16_t>(std::lround(32767 * amplitude * std::cos(6.283185307179586 * i / period)))));
}

// The browser's later packages: a sound played before its file lands is
// silent then, and sounds once the file is there.
TEST_F(AudioTest, ASoundWhoseFileLandsLaterPlaysOnceItIsThere) {
    auto dir = std::filesystem::temp_directory_path() / "vz-audio-landing";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SoundId late = audio->load((dir / "late.wav").string());
    EXPECT_EQ(audio->play(late), 0);
    EXPECT_EQ(audio->play(late, kMusicChannel, -1), 0);
    EXPECT_FALSE(audio->decoded(late));
    EXPECT_EQ(log->lines().size(), 1u) << "one warning, not one a play";
    writeSine(dir / "late.wav", 100, 4410, 0.5);
    EXPECT_EQ(audio->play(late, kMusicChannel, -1), kMusicChannel);
    EXPECT_TRUE(audio->isPlaying(kMusicChannel));
    EXPECT_EQ(log->lines().size(), 1u);
    audio->stop(kMusicChannel);
    std::filesystem::remove_all(dir);
}

// The mixer's output, first channel, full scale 1.
class Capture {
public:
    void start() {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
        ASSERT_EQ(format, AUDIO_S16SYS);
        channels_ = channels;
        Mix_SetPostMix(&Capture::take, this);
    }
    // Detaching waits for a running mix to finish, so the samples are whole.
    std::vector<float> stop() {
        Mix_SetPostMix(nullptr, nullptr);
        std::lock_guard<std::mutex> lock(m_);
        return samples_;
    }

private:
    static void take(void* self, Uint8* stream, int len) {
        auto* c = static_cast<Capture*>(self);
        std::lock_guard<std::mutex> lock(c->m_);
        const auto* s = reinterpret_cast<const Sint16*>(stream);
        for (int i = 0; i + c->channels_ <= len / 2; i += c->channels_) c->samples_.push_back(s[i] / 32768.0f);
    }
    std::mutex m_;
    int channels_ = 2;
    std::vector<float> samples_;
};

// Where a captured sound begins and ends, and how it moves from sample to sample.
struct Shape {
    size_t onset = 0, end = 0;  // first sample above the floor, one past the last
    float steady = 0;           // its peak
    float largestStep = 0;
    bool found = false;
};

Shape shapeOf(const std::vector<float>& s, float floor = 0.002f) {
    Shape r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (std::fabs(s[i]) <= floor) continue;
        if (!r.found) r.onset = i, r.found = true;
        r.end = i + 1;
        r.steady = std::max(r.steady, std::fabs(s[i]));
    }
    for (size_t i = 1; i < s.size(); ++i) r.largestStep = std::max(r.largestStep, std::fabs(s[i] - s[i - 1]));
    return r;
}

float peakIn(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// The largest step of a sine of this amplitude and period.
float sineStep(double amplitude, int period) { return static_cast<float>(amplitude * 6.283185307179586 / period); }

constexpr size_t kMs = 44;  // frames per millisecond at 44.1 kHz, rounded down

class AudioMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        log->setEcho(false);
        std::string why;
        audio = SdlAudio::open(log, false, &why);
        ASSERT_NE(audio, nullptr) << why;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        if (rate != 44100) GTEST_SKIP() << "the ramps are checked in 44.1 kHz frames; this device runs at " << rate;
        dir = sdlTempDir("audio");
        writeSine(dir / "low.wav", 100, 44100, 0.5);   // 441 Hz, one second of whole cycles
        writeSine(dir / "high.wav", 80, 44000, 0.5);   // 551.25 Hz
        writeSine(dir / "short.wav", 100, 8800, 0.5);  // 88 cycles, about 200 ms
        low = audio->load((dir / "low.wav").string());
        high = audio->load((dir / "high.wav").string());
        shortLoop = audio->load((dir / "short.wav").string());
    }
    void TearDown() override { audio.reset(); }

    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::unique_ptr<SdlAudio> audio;
    std::filesystem::path dir;
    SoundId low = 0, high = 0, shortLoop = 0;
    Capture capture;
};

TEST_F(AudioMixTest, StoppingAChannelRampsItsSoundDownInsteadOfCuttingIt) {
    capture.start();
    ASSERT_EQ(audio->play(low, 5, -1), 5);
    SDL_Delay(150);
    audio->stop(5);
    EXPECT_FALSE(audio->isPlaying(5)) << "a fading channel is silent to the game";
    SDL_Delay(250);
    std::vector<float> out = capture.stop();
    Shape s = shapeOf(out);
    ASSERT_TRUE(s.found);
    EXPECT_NEAR(s.steady, 0.5f, 0.02f);
    EXPECT_LE(s.largestStep, 1.5f * sineStep(0.5, 100)) << "the sound jumps somewhere: a click";
    // From the last moment at full level to silence takes most of the fade.
    size_t full = s.onset;
    for (size_t i = s.onset; i + 2 * kMs < s.end; ++i)
        if (std::fabs(out[i]) >= 0.45f) full = i;
    EXPECT_GE(s.end - full, static_cast<size_t>(SdlAudio::kFadeMs * 0.6) * kMs);
    EXPECT_LT(peakIn(out, s.end - 2 * kMs, s.end), 0.1f);
    EXPECT_FALSE(Mix_Playing(-1)) << "the faded channel is let go";
}

TEST_F(AudioMixTest, ANewPieceOnTheMusicChannelTakesOverWithoutAJump) {
    capture.start();
    audio->setVolume(kMusicChannel, 0.8f);
    ASSERT_EQ(audio->play(low, kMusicChannel, -1), kMusicChannel);
    SDL_Delay(150);
    // What the game does to change the music.
    audio->stop(kMusicChannel);
    audio->setVolume(kMusicChannel, 0.5f);
    ASSERT_EQ(audio->play(high, kMusicChannel, -1), kMusicChannel);
    EXPECT_TRUE(audio->isPlaying(kMusicChannel));
    EXPECT_FLOAT_EQ(audio->volume(kMusicChannel), 0.5f);
    SDL_Delay(250);
    std::vector<float> out = capture.stop();
    Shape s = shapeOf(out);
    ASSERT_TRUE(s.found);
    EXPECT_LE(s.largestStep, 1.5f * sineStep(0.4, 100)) << "the change jumps: a click";
    // No gap between the pieces (once the first has ramped in), and the new
    // one settles at its own volume.
    for (size_t i = s.onset + 20 * kMs; i + 2 * kMs < out.size(); i += kMs)
        ASSERT_GT(peakIn(out, i, i + 2 * kMs), 0.1f) << "a gap at " << i / kMs << " ms";
    EXPECT_NEAR(peakIn(out, out.size() - 20 * kMs, out.size()), 0.25f, 0.02f);
}

TEST_F(AudioMixTest, AChannelStillFadingOutStartsTheNextSoundAtOnce) {
    capture.start();
    ASSERT_EQ(audio->play(low, 5, -1), 5);
    SDL_Delay(100);
    audio->stop(5);
    ASSERT_EQ(audio->play(high, 5, -1), 5);
    EXPECT_TRUE(audio->isPlaying(5));
    SDL_Delay(250);  // well past the end of the first sound's fade
    EXPECT_TRUE(audio->isPlaying(5)) << "the stop of the first sound ended the second";
    std::vector<float> out = capture.stop();
    EXPECT_NEAR(peakIn(out, out.size() - 50 * kMs, out.size()), 0.5f, 0.02f) << "the new sound is not at full level";
}

TEST_F(AudioMixTest, FreeChannelPlaysAreNotLostToChannelsFadingOut) {
    for (int c = 2; c <= SdlAudio::kChannels; ++c) ASSERT_EQ(audio->play(low, c, -1), c);
    EXPECT_EQ(audio->play(shortLoop), 0) << "every channel sounds: none is free";
    audio->stop(0);
    EXPECT_FALSE(audio->isPlaying(0));
    int c = audio->play(shortLoop);
    EXPECT_GE(c, 2);
    EXPECT_TRUE(audio->isPlaying(c));
    EXPECT_FALSE(audio->isPlaying(kMusicChannel));
}

TEST_F(AudioMixTest, ASoundAskedForAgainReplacesItsEarlierPlay) {
    int first = audio->play(low);
    ASSERT_GE(first, 2);
    EXPECT_EQ(audio->play(low), first) << "asked twice in one moment, it plays once";
    EXPECT_EQ(Mix_Playing(-1), 1);
    SDL_Delay(3 * SdlAudio::kSameMomentMs);
    int second = audio->play(low);
    ASSERT_GE(second, 2);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio->isPlaying(first)) << "the earlier play fades out";
    EXPECT_TRUE(audio->isPlaying(second));
    int other = audio->play(high);
    EXPECT_NE(other, second);
    EXPECT_TRUE(audio->isPlaying(second)) << "another sound leaves it alone";
    EXPECT_EQ(audio->play(low, 7), 7);
    EXPECT_TRUE(audio->isPlaying(second)) << "a play on a given channel is the caller's own";
}

TEST_F(AudioMixTest, ALoopRampsInAtItsFirstSampleAndOutAtItsLast) {
    capture.start();
    ASSERT_GE(audio->play(shortLoop, 0, 1), 2);
    SDL_Delay(600);
    std::vector<float> out = capture.stop();
    Shape s = shapeOf(out, 0.0005f);
    ASSERT_TRUE(s.found);
    EXPECT_NEAR(static_cast<double>(s.end - s.onset), 2 * 8800.0, 2.0) << "two plays of the loop";
    EXPECT_LT(peakIn(out, s.onset, s.onset + kMs), 0.25f * s.steady) << "the loop starts with a jump";
    EXPECT_LT(peakIn(out, s.end - kMs, s.end), 0.25f * s.steady) << "the loop stops with a jump";
    EXPECT_GT(peakIn(out, s.onset + 8800 - 2 * kMs, s.onset + 8800 + 2 * kMs), 0.95f * s.steady)
        << "the repeat dips where the loop joins";
    EXPECT_LE(s.largestStep, 1.5f * sineStep(0.5, 100));
}

// Three sines of 0.45 would sum to 1.35 and clip in the mixer's sum; the bus
// scales them to fit, without a click, while one alone plays untouched, and
// the one left after the others stop comes back to its own level.
TEST_F(AudioMixTest, AnOverlapThatWouldClipIsScaledDownTogetherAndRecovers) {
    writeSine(dir / "loud.wav", 100, 44100, 0.45);
    SoundId loud = audio->load((dir / "loud.wav").string());
    capture.start();
    // Looped, so they ramp in: what steps is the bus, not a sound's start.
    ASSERT_EQ(audio->play(loud, 5, -1), 5);
    EXPECT_NEAR(audio->peak(loud), 0.45, 0.001) << "the peak is read when the sound is decoded";
    SDL_Delay(100);
    EXPECT_DOUBLE_EQ(audio->mixGain(5), 1.0) << "a lone sound keeps its level";
    ASSERT_EQ(audio->play(loud, 6, -1), 6);
    ASSERT_EQ(audio->play(loud, 7, -1), 7);
    SDL_Delay(150);
    EXPECT_NEAR(audio->mixGain(5), MixBus::kCeiling / 1.35, 0.01);
    EXPECT_NEAR(audio->mixGain(7), MixBus::kCeiling / 1.35, 0.01);
    audio->stop(6);
    audio->stop(7);
    SDL_Delay(300);
    EXPECT_DOUBLE_EQ(audio->mixGain(5), 1.0) << "the overlap is over";
    std::vector<float> out = capture.stop();
    Shape s = shapeOf(out);
    ASSERT_TRUE(s.found);
    EXPECT_LE(s.steady, MixBus::kCeiling + 1.0f / 32768) << "the overlap clips";
    EXPECT_GT(s.steady, 0.6f) << "the overlap is not heard at all";
    EXPECT_LE(s.largestStep, 1.5f * sineStep(1.0, 100)) << "the gain jumps: a click";
    EXPECT_NEAR(peakIn(out, 0, 80 * kMs), 0.45f, 0.01f) << "the lone sound is scaled";
    EXPECT_NEAR(peakIn(out, out.size() - 50 * kMs, out.size()), 0.45f, 0.01f)
        << "the sound left is not back at its level";
}

// The set's busiest scene as the battle plays it: a shot landing with its
// explosion on a word, the explosion again as the enemy falls, over the boss
// music at its battle volume. The peaks read from the decoded Ogg and WAV
// files could meet above full scale, so the bus scales the scene down, and
// what the mixer sums stays under it.
TEST_F(AudioMixTest, TheSetsBusiestSceneIsScaledToFitAsItPlays) {
    auto sound = [this](const char* file) { return audio->load((kAudio / file).string()); };
    SoundId music = sound("BossTheme.ogg"), shot = sound("sfx_VZM_shoot.wav"), explode = sound("sfx_explode.wav"),
            correct = sound("sfx_word_correct.ogg");
    capture.start();
    audio->setVolume(kMusicChannel, 0.5f);
    ASSERT_EQ(audio->play(music, kMusicChannel, -1), kMusicChannel);
    SDL_Delay(100);
    ASSERT_GE(audio->play(correct), 2);
    ASSERT_GE(audio->play(shot), 2);
    ASSERT_GE(audio->play(explode), 2);
    SDL_Delay(80);
    ASSERT_GE(audio->play(explode), 2);
    SDL_Delay(50);
    EXPECT_LT(audio->mixGain(kMusicChannel), 0.95) << "the scene's peaks fit: it proves nothing";
    SDL_Delay(700);
    std::vector<float> out = capture.stop();
    Shape s = shapeOf(out);
    ASSERT_TRUE(s.found);
    EXPECT_LE(s.steady, MixBus::kCeiling + 1.0f / 32768) << "the scene clips";
    EXPECT_GT(s.steady, 0.5f);
}

}  // namespace
}  // namespace vz::test
