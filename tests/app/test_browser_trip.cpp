// A desktop window's focus going to the browser and back as the app's
// suspend and resume: only after a page was opened, once per page, and never
// doubling the Suspend and Resume of a minimised window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/browser_trip.h"

namespace vz::test {
namespace {

// One focus change, with the pages opened so far and whether the window is
// minimised; what the app should post, and whether the game is then away.
struct Step {
    bool lost;
    uint64_t followed;
    bool minimised;
    std::optional<SystemEvent> posts;
    bool away;
};

TEST(BrowserTrip, FocusChangesAfterAPageOpenedAreTheTripThereAndBack) {
    const auto S = SystemEvent::Suspend, R = SystemEvent::Resume;
    const std::optional<SystemEvent> none;
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"no page opened: focus changes are only focus changes",
         {{true, 0, false, none, false}, {false, 0, false, none, false}}},
        {"a page opened, away and back", {{true, 1, false, S, true}, {false, 1, false, R, false}}},
        {"the same page does not count twice",
         {{true, 1, false, S, true},
          {false, 1, false, R, false},
          {true, 1, false, none, false},
          {false, 1, false, none, false}}},
        {"a second page is a second trip",
         {{true, 1, false, S, true},
          {false, 1, false, R, false},
          {true, 2, false, S, true},
          {false, 2, false, R, false}}},
        {"a repeated loss while away posts nothing more",
         {{true, 1, false, S, true}, {true, 2, false, none, true}, {false, 2, false, R, false}}},
        {"minimised already: its own Suspend stands", {{true, 1, true, none, false}, {false, 1, false, none, false}}},
        {"minimised while away: restoring answers both", {{true, 1, false, S, true}, {false, 1, true, none, false}}},
        {"focus back without a trip", {{false, 3, false, none, false}}},
    };
    for (const Case& c : cases) {
        app::BrowserTrip trip;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            auto posted = s.lost ? trip.focusLost(s.followed, s.minimised) : trip.focusGained(s.minimised);
            EXPECT_EQ(posted, s.posts) << c.what << ", step " << i + 1;
            EXPECT_EQ(trip.away(), s.away) << c.what << ", step " << i + 1;
        }
    }
}

}  // namespace
}  // namespace vz::test
