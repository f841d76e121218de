#pragma once
// The browser page's query, read as the desktop's flags: "?level=3" as
// --level 3 and "?resume" as --resume. Plain splitting on '&' and '=', in
// C++ where it is tested with the rest of the game.
#include <string_view>

namespace vz::app {

struct PageQuery {
    // 0: no "level" of digits alone; a number past the levels is the caller's to refuse.
    int level = 0;
    bool resume = false;
};

// `search` is the page's location.search, with or without its leading '?'.
// The first "level" of digits alone counts; "resume" counts with a value or
// without.
inline PageQuery parsePageQuery(std::string_view search) {
    PageQuery q;
    bool levelFound = false;
    if (!search.empty() && search.front() == '?') search.remove_prefix(1);
    while (!search.empty()) {
        const size_t amp = search.find('&');
        const std::string_view part = search.substr(0, amp);
        search.remove_prefix(amp == std::string_view::npos ? search.size() : amp + 1);
        const size_t eq = part.find('=');
        const std::string_view name = part.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
        bool digits = !value.empty();
        for (char c : value) digits = digits && c >= '0' && c <= '9';
        if (name == "resume") {
            q.resume = true;
        } else if (name == "level" && digits && !levelFound) {
            levelFound = true;
            // Longer than any level number: out of range, never a wrapped int.
            q.level = -1;
            if (value.size() <= 6) {
                q.level = 0;
                for (char c : value) q.level = q.level * 10 + (c - '0');
            }
        }
    }
    return q;
}

}  // namespace vz::app
