// The daily battle's run log: read, written back and read again to the same
// log, then replayed against a small word list, so the rules meet every
// action a log can hold.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_common.h"
#include "rules/run_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const vz::WordChecker words = [] {
        vz::WordChecker w;
        w.loadText(R"(["an","at","be","do","go","he","in","it","no","on","so","to","up","we","and","are","art",)"
                   R"("ate","ear","eat","net","not","one","ran","rat","sat","sea","set","tan","tea","ten","toe"])");
        return w;
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<vz::daily::RunLog> log = vz::daily::readRunLog(text, &why);
    VZ_FUZZ_CHECK(log.has_value() == why.empty());
    if (!log) return 0;
    const std::optional<vz::daily::RunLog> again = vz::daily::readRunLog(vz::daily::writeRunLog(*log), &why);
    VZ_FUZZ_CHECK(again && *again == *log);
    const vz::daily::Replay r = vz::daily::replay(*log, words);
    VZ_FUZZ_CHECK(r.ok == r.reason.empty());
    VZ_FUZZ_CHECK(!r.refusedAt || *r.refusedAt < log->actions.size());
    // A log refused whole (another rule version) reaches no enemy at all.
    VZ_FUZZ_CHECK(r.result.heroHealth >= 0 && r.result.enemy >= 0 && r.result.enemy <= 5);
    VZ_FUZZ_CHECK(r.result.enemyHealth >= 0 && r.result.score >= 0);
    (void)vz::daily::replayLine(&*log, r);
    return 0;
}
