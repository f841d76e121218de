// The SDL clipboard under the offscreen driver, which keeps SDL's own copy of
// the text: what a copy hands over is what the system would paste.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/sdl/clipboard.h"

namespace vz::test {
namespace {

TEST(SdlClipboard, HandsTheWholeTextToTheSystemClipboard) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    auto log = std::make_shared<Log>();
    log->setEcho(false);
    SdlClipboard clipboard(log);
    const std::string text =
        "Vorrik daily 2027-01-04: 5/5, 142 pts, best QUIXOTE 21\n🟩🟩🟩🟩🟩 ❤️ 12/20";
    ASSERT_TRUE(clipboard.copy(text));
    char* got = SDL_GetClipboardText();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::string(got), text) << "the grid's emoji and the line break survive";
    SDL_free(got);
    ASSERT_TRUE(clipboard.copy("again"));
    got = SDL_GetClipboardText();
    EXPECT_STREQ(got, "again") << "a later copy replaces the earlier one";
    SDL_free(got);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace vz::test
