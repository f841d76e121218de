// The word list and the blocked list: loaded, then asked what the game asks
// of them (lookups, a swap's random word of each length, the list in order).
#include <cstdint>
#include <string>
#include <string_view>

#include "board/word_checker.h"
#include "engine/random.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    vz::WordChecker words;
    words.loadBlockedText(text);
    bool loaded = words.loadText(text);
    VZ_FUZZ_CHECK(loaded == words.loadError().empty());
    vz::Random rng(size);
    for (int length = 0; length <= 12; ++length) {
        std::string w = words.getWord(length, rng);
        VZ_FUZZ_CHECK(w.empty() || static_cast<int>(w.size()) == length);
        VZ_FUZZ_CHECK(w.empty() || !words.offensive(w));
    }
    for (size_t i = 0; i < words.size() && i < 64; ++i) {
        std::string_view w = words.wordAt(i);
        if (!w.empty() && w[0] >= 'a' && w[0] <= 'z') VZ_FUZZ_CHECK(words.compare(w));
        (void)words.offensive(w);
    }
    (void)words.compare(text.substr(0, 8));
    return 0;
}
