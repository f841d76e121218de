// The words' meanings file: read, then asked for the words it lists and for
// near misses, as the word book and --define ask.
#include <cstdint>
#include <string>
#include <string_view>

#include "board/meanings.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    vz::Meanings meanings;
    bool loaded = meanings.loadText(text);
    VZ_FUZZ_CHECK(loaded == meanings.error().empty());
    VZ_FUZZ_CHECK(loaded || meanings.wordCount() == 0);
    // Each line's first field, as a word to look up.
    size_t pos = 0;
    for (int n = 0; n < 64 && pos < text.size(); ++n) {
        size_t eol = text.find('\n', pos);
        std::string_view line = std::string_view(text).substr(pos, eol == std::string::npos ? eol : eol - pos);
        std::string word(line.substr(0, line.find('\t')));
        for (const auto& m : meanings.lookup(word)) {
            VZ_FUZZ_CHECK(!m.lemma.empty() && !m.partOfSpeech.empty() && !m.glosses.empty());
            for (const auto& g : m.glosses) VZ_FUZZ_CHECK(!g.empty());
        }
        (void)meanings.lookup(word + "s");
        if (!word.empty()) (void)meanings.lookup(word.substr(0, word.size() - 1));
        if (eol == std::string::npos) break;
        pos = eol + 1;
    }
    return 0;
}
