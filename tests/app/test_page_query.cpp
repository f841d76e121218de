// The browser page's query as the desktop's --level and --resume: what
// each address opens, including the ones a pattern got wrong.
#include <gtest/gtest.h>

#include <string>

#include "app/page_query.h"

namespace vz::test {
namespace {

TEST(PageQuery, AddressesReadAsTheDesktopsFlags) {
    struct Case {
        const char* search;
        int level;
        bool resume;
    };
    const Case cases[] = {
        {"", 0, false},
        {"?", 0, false},
        {"?resume", 0, true},
        {"resume", 0, true},
        {"?resume=1", 0, true},
        {"?resume=", 0, true},
        {"?x=1&resume", 0, true},
        {"?resume&x=1", 0, true},
        {"?level=3", 3, false},
        {"?level=20&resume", 20, true},
        {"?x=2&level=12", 12, false},
        {"?level=abc&level=4", 4, false},  // the first of digits alone
        {"?level=4&level=5", 4, false},
        {"?level=", 0, false},
        {"?level", 0, false},
        {"?level=3x", 0, false},
        {"?level=-3", 0, false},
        {"?level=99999999999999999999", -1, false},  // out of range, not wrapped into it
        {"?resumed", 0, false},
        {"?noresume=1", 0, false},
        {"?xlevel=3", 0, false},
        {"?levels=3", 0, false},
        {"?&&resume&&", 0, true},
    };
    for (const Case& c : cases) {
        app::PageQuery q = app::parsePageQuery(c.search);
        EXPECT_EQ(q.level, c.level) << c.search;
        EXPECT_EQ(q.resume, c.resume) << c.search;
    }
}

}  // namespace
}  // namespace vz::test
