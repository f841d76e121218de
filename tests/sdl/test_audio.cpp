// Sounds on SDL_mixer (the dummy audio driver): a sound is decoded when it is
// first played, not when start-up names it, and a bad file stays silent with
// one warning.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sdl/sdl_audio.h"

namespace vz::test {
namespace {

const std::filesystem::path kAudio = std::filesystem::path(VZ_ASSET_DIR) / "audio";

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        log->setEcho(false);
        std::string why;
        // The log is shared with the audio object, so the tests can count its warnings. On failure
        // open() gives null and the reason goes into why.
        audio = SdlAudio::open(log, true, &why);
        ASSERT_NE(audio, nullptr) << why;
    }
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(AudioTest, ASoundIsDecodedWhenFirstPlayed) {
    SoundId tap = audio->load((kAudio / "sfx_button_tap.wav").string());
    SoundId music = audio->load((kAudio / "music_menu.ogg").string());
    // Loading the same path again returns the first id, so a sound named in several places is not
    // registered twice.
    EXPECT_EQ(audio->load((kAudio / "sfx_button_tap.wav").string()), tap) << "one id per path";
    EXPECT_FALSE(audio->decoded(tap));
    EXPECT_FALSE(audio->decoded(music));

    EXPECT_GE(audio->play(tap), 2) << "free-channel plays never take the music channel";
    // Playing one sound decodes that sound alone; the music is still untouched until its own play
    // call.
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
    // Channel 0 means that nothing is playing. The file is tried by two plays but the log must
    // hold one line, so a missing sound that is used often cannot flood it.
    EXPECT_EQ(audio->play(gone), 0);
    EXPECT_EQ(audio->play(gone), 0);
    ASSERT_EQ(log->lines().size(), 1u);
    EXPECT_NE(log->lines()[0].find("no_such_sound.wav"), std::string::npos);
    EXPECT_EQ(audio->play(SoundId{999}), 0) << "an id never handed out";
}

}  // namespace
}  // namespace vz::test
